/*
 * Scales an object's direct children away or into view, each driven by its own ScaleSequence
 * component added to that child. The static starters prepare colliders, bodies and scale, fill in
 * the sequence and call Begin; tween completions then lead through SecondStep to Finished. The
 * sequences share no counter: each one, on finishing, searches the root's children for others
 * still running, and the one that finds none ends the animation for the whole object.
 */
#include "devtools/AnimationObjectManager.h"
#if VEXMAR_DEV_TOOLS
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Anim {
namespace {

void SetColliders(engine::GameObject& go, bool on) {
    for (const engine::Ref<engine::Collider>& collider : go.GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(on);
}

void SetBodies(engine::GameObject& go, engine::RigidbodyConstraints constraints) {
    for (const engine::Ref<engine::Rigidbody>& body : go.GetComponentsInChildren<engine::Rigidbody>(true))
        body->constraints = constraints;
}

// Returns a snapshot, so callers do not index the live child list while they change the children.
std::vector<engine::Ref<engine::Transform>> Children(const engine::Transform& parent) {
    std::vector<engine::Ref<engine::Transform>> children;
    for (int i = 0; i < parent.ChildCount(); ++i) children.push_back(parent.GetChild(i));
    return children;
}

} // namespace

void AnimationObjectManager::Shrinked(engine::Ref<engine::Transform> transform, float duration,
                                      engine::Action<> onComplete) {
    if (!transform) return;
    // Without children the object stays active and onComplete is not called, because a finishing
    // sequence is what does both.
    for (const engine::Ref<engine::Transform>& child : Children(*transform)) {
        const glm::vec3 scale = child->localScale;
        SetColliders(child->GetGameObject(), false);
        // The fields are filled in before Begin because the later steps read them from the
        // component once the first tween has ended.
        engine::Ref<ScaleSequence> sequence = child->GetGameObject().AddComponent<ScaleSequence>();
        sequence->kind = ScaleSequence::Kind::SHRINK;
        sequence->root = transform;
        sequence->finalScale = glm::vec3(0.0f);
        sequence->secondDuration = duration;
        sequence->onComplete = onComplete;
        // With a duration of 0.3, a child at scale 1.0 rises to 1.15 in 0.15 s and then falls to
        // zero in 0.3 s.
        sequence->Begin(scale + glm::vec3(OVERSHOOT), duration / 2.0f);
    }
}

void AnimationObjectManager::Growth(engine::Ref<engine::Transform> transform, glm::vec3 targetSize, float duration,
                                    engine::Action<> onComplete) {
    if (!transform) return;
    transform->GetGameObject().SetActive(true);
    for (const engine::Ref<engine::Transform>& child : Children(*transform)) {
        engine::GameObject& go = child->GetGameObject();
        go.SetActive(true);
        child->localScale = glm::vec3(0.0f);
        SetBodies(go, engine::RigidbodyConstraints::FREEZE_ALL);
        SetColliders(go, false);
        engine::Ref<ScaleSequence> sequence = go.AddComponent<ScaleSequence>();
        sequence->kind = ScaleSequence::Kind::GROW;
        sequence->root = transform;
        sequence->finalScale = targetSize;
        sequence->secondDuration = duration;
        sequence->onComplete = onComplete;
        sequence->Begin(targetSize + glm::vec3(OVERSHOOT), duration);
    }
}

void ScaleSequence::Begin(glm::vec3 overshootScale, float firstDuration) {
    engine::Tweens::Scale(engine::Ref<engine::Transform>(GetTransform()), overshootScale, firstDuration)
        .OnComplete(engine::Action<>(*this, &ScaleSequence::SecondStep));
}

void ScaleSequence::SecondStep() {
    engine::Tweens::Scale(engine::Ref<engine::Transform>(GetTransform()), finalScale, secondDuration)
        .OnComplete(engine::Action<>(*this, &ScaleSequence::Finished));
}

void ScaleSequence::Finished() {
    engine::GameObject& go = GetGameObject();
    // A shrink leaves the colliders off; a growth turns them on at its end. Bodies end with no
    // constraints, whatever they had before the growth froze them.
    if (kind == Kind::GROW) {
        SetBodies(go, engine::RigidbodyConstraints::NONE);
        SetColliders(go, true);
    }
    engine::Destroy(*this);
    // With three children, the first two to finish find another still running and stop here; the
    // third goes on.
    if (!root || OthersRunning()) return;
    // The last child to finish ends the whole animation. The object goes before the completion
    // runs, so a completion that grows it again (the demo's ping-pong) is not undone.
    const engine::Action<> done = onComplete;
    if (kind == Kind::SHRINK) root->GetGameObject().SetActive(false);
    if (done) done();
}

// Kind and root must both match, so a growth does not hold back the end of a shrink. Sequences
// already destroyed have finished and do not count.
bool ScaleSequence::OthersRunning() const {
    for (const engine::Ref<engine::Transform>& child : Children(*root))
        for (const engine::Ref<ScaleSequence>& other : child->GetGameObject().GetComponents<ScaleSequence>())
            if (other.Get() != this && !other->IsDestroyed() && other->kind == kind && other->root == root) return true;
    return false;
}

} // namespace Anim
#endif
