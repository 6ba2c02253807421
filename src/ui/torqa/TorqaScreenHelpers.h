#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Checks the Torqa screens share on the objects a template may leave out or a scene may destroy.
namespace torqaui {

template <class T>
bool Alive(const engine::Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

/// Shows or hides `object` when it is there and not already so.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
    if (Alive(object) && object->ActiveSelf() != show) object->SetActive(show);
}

} // namespace torqaui
