#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace arena {

// The plain show and hide of an arena screen: its object activated or deactivated, when it is not
// so already.
inline void ShowScreen(engine::Component& screen) {
    if (!screen.GetGameObject().ActiveSelf()) screen.GetGameObject().SetActive(true);
}
inline void HideScreen(engine::Component& screen) {
    if (screen.GetGameObject().ActiveSelf()) screen.GetGameObject().SetActive(false);
}

} // namespace arena
