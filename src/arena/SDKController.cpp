#include "arena/SDKController.h"

#include "arena/CPVideo_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/SceneSingleton.h"

namespace arena {

engine::Ref<SDKController> SDKController::Instance() {
    if (const engine::Ref<SDKController> found = FindSingleton<SDKController>()) return found;
    if (!engine::Engine::Current()) return {};
    // Made for the scene that asks, so it goes with that scene; the next look-up finds and caches it.
    return engine::GameObject::Create(OBJECT_NAME)->AddComponent<SDKController>();
}

void SDKController::HideCPVideo() {
    if (cpVideo) cpVideo->Stop();
}

} // namespace arena
