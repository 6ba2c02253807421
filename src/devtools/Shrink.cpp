/*
 * Starts the animations from key presses and chains them by passing each starter as the other's
 * completion. With DURATION at 0.3, a shrink takes 0.45 s and a growth 0.6 s, so a full round
 * lasts about 1.05 s.
 */
#include "devtools/Shrink.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Engine.h"
#include "engine/device/Input.h"
#include "devtools/AnimationObjectManager.h"

void Shrink::Update() {
    const engine::Input& input = engine::Engine::Current()->GetInput();
    if (input.GetKeyDown(engine::KeyCode::A)) StartShrink();
    if (input.GetKeyDown(engine::KeyCode::B)) StartGrowth();
}

void Shrink::StartShrink() {
    Anim::AnimationObjectManager::Shrinked(engine::Ref<engine::Transform>(GetTransform()), DURATION,
                                           engine::Action<>(*this, &Shrink::StartGrowth));
}

void Shrink::StartGrowth() {
    Anim::AnimationObjectManager::Growth(engine::Ref<engine::Transform>(GetTransform()), glm::vec3(5.0f), DURATION,
                                         engine::Action<>(*this, &Shrink::StartShrink));
}
#endif
