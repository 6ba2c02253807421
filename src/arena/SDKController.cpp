#include "arena/SDKController.h"

#include "arena/CPVideo_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace arena {

engine::Ref<SDKController> SDKController::Instance() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return {};
    engine::RefId& slot = engine->SingletonSlot(typeid(SDKController));
    engine::Ref<SDKController> held = engine::Ref<SDKController>::FromId(slot);
    if (held && !held->IsDestroyed()) return held;
    held = engine::FindObjectOfType<SDKController>();
    if (!held) held = engine::GameObject::Create(OBJECT_NAME)->AddComponent<SDKController>();
    slot = held.Id();
    return held;
}

void SDKController::HideCPVideo() {
    if (cpVideo) cpVideo->Stop();
}

} // namespace arena
