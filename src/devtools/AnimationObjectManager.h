#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include <glm/vec3.hpp>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Anim {

/// Shrink-away and grow-in animations of an object's direct children, by tweens of their scale
/// with a small overshoot (0.15 on each axis).
class AnimationObjectManager {
public:
    static constexpr float OVERSHOOT = 0.15f;

    /// Each child: colliders off, scale to its own scale plus the overshoot in `duration` / 2,
    /// then to zero in `duration`; then `transform`'s object is deactivated and `onComplete` runs
    /// once.
    static void Shrinked(engine::Ref<engine::Transform> transform, float duration, engine::Action<> onComplete);
    /// Activates `transform`'s object; each child: activated, scale zero, bodies frozen, colliders
    /// off, scale to `targetSize` plus the overshoot in `duration`, then to `targetSize` in
    /// `duration`; then bodies released, colliders on and `onComplete` once. Without children
    /// only the activation happens.
    static void Growth(engine::Ref<engine::Transform> transform, glm::vec3 targetSize, float duration,
                       engine::Action<> onComplete);
};

/// One child's two scale steps of a shrink or a growth; removes itself when done.
class ScaleSequence : public engine::Component {
public:
    enum class Kind { SHRINK, GROW };

    Kind kind = Kind::SHRINK;
    engine::Ref<engine::Transform> root;   // the object whose children move
    glm::vec3 finalScale{0.0f};
    float secondDuration = 0.0f;
    engine::Action<> onComplete;   // run by the last child to finish

    void Begin(glm::vec3 overshootScale, float firstDuration);
    void SecondStep();
    void Finished();

private:
    bool OthersRunning() const;
};

} // namespace Anim
#endif
