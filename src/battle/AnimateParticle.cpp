/*
 * Runs an effect's chosen motions as tweens and routines. Enabling it starts Animate, which waits
 * briefly and then launches each motion whose flag is set; the timed switch-off and the two
 * growths run as routines of their own beside it. The growths test play and their target again
 * after each wait, since either can change meanwhile.
 */
#include "battle/AnimateParticle.h"

#include "battle/GameplayManager.h"
#include "engine/anim/Tween.h"
#include "engine/physics/SphereCollider.h"

namespace {

bool InPlay() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay && gameplay->IsGameplay();
}

// A reference may be set and still point at a destroyed object, so both are tested.
template <class T>
bool Alive(const engine::Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

} // namespace

void AnimateParticle::OnEnable() { StartRoutine(Animate()); }

engine::Routine AnimateParticle::Animate() {
    if (!InPlay()) co_return;
    co_await engine::WaitForSeconds(START_DELAY);
    engine::Transform& self = GetTransform();
    if (isRotate) {
        // Back to no rotation first, so an effect enabled again does not spin on from where its
        // last turn stopped.
        self.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        engine::Tweens::RotateAround(engine::Ref<engine::Transform>(self), glm::vec3(0.0f, 1.0f, 0.0f), SPIN_DEGREES, speed)
            .SetEase(engine::Ease::IN_QUAD);
    }
    const glm::vec3 out(0.0f, 0.0f, targetDestination);
    // Minus one loops without end: the child takes `speed` seconds to go out and as many to
    // return.
    if (isBoomerang && Alive(child))
        engine::Tweens::MoveLocal(engine::Ref<engine::Transform>(child->GetTransform()), out, speed)
            .From(glm::vec3(0.0f))
            .SetEase(engine::Ease::IN_QUAD)
            .SetLoops(-1, engine::LoopType::PING_PONG);
    if (isMoveCollider && Alive(child))
        engine::Tweens::MoveLocal(engine::Ref<engine::Transform>(child->GetTransform()), out, speed)
            .From(glm::vec3(0.0f))
            .SetEase(engine::Ease::IN_QUAD);
    if (disableAfterAnimate) StartRoutine(DisableLater());
    if (isEnlarged && Alive(colliderFx)) StartRoutine(Enlarge());
    if (isEnlargeRadius && Alive(theCollider)) StartRoutine(EnlargeRadius());
}

engine::Routine AnimateParticle::DisableLater() {
    co_await engine::WaitForSeconds(disableTimer);
    if (InPlay()) GetGameObject().SetActive(false);
}

engine::Routine AnimateParticle::Enlarge() {
    y = 0.0f;
    z = 0.0f;
    scaleCollider = glm::vec3(1.0f, 0.0f, 0.0f);
    colliderFx->localScale = scaleCollider;
    // Each step adds 0.5, so y reaches 6.0 on the twelfth step, after at least 0.06 seconds, and
    // the scale drops back to zero at once.
    while (InPlay()) {
        co_await engine::WaitForSeconds(STEP_SECONDS);
        if (!InPlay() || !Alive(colliderFx)) co_return;
        y += GROWTH;
        z += GROWTH;
        scaleCollider = glm::vec3(1.0f, y, z);
        colliderFx->localScale = scaleCollider;
        if (y >= LARGEST) {
            scaleCollider = glm::vec3(1.0f, 0.0f, 0.0f);
            colliderFx->localScale = scaleCollider;
            co_return;
        }
    }
}

engine::Routine AnimateParticle::EnlargeRadius() {
    theCollider->radius = START_RADIUS;
    while (InPlay() && Alive(theCollider) && theCollider->radius < targetEnlarged) {
        co_await engine::WaitForSeconds(STEP_SECONDS);
        if (!InPlay() || !Alive(theCollider)) co_return;
        // At speed 1 a step adds 9, taking the radius from 0.1 to 9.1, so the last step can
        // overshoot `targetEnlarged`. A target of 0.1 or less leaves the starting radius.
        theCollider->radius += speed * RADIUS_STEP_FACTOR;
    }
}
