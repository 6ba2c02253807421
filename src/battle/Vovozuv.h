#pragma once
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "data/B_Vovozuv.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class ParticleSystem;
}
struct P_Skill;

/// The companion robot that flies beside a top in battle: it follows its owner, faces the owner's
/// opponent, and casts its one skill when the player drags the companion's joystick. The spawner
/// makes it when play begins and hands it its owner, the owner's battle index and its level row.
class Vovozuv : public engine::Component {
public:
    static constexpr const char* CLIP_SKILL = "ClipVovozuvSkill";
    /// Where the companion flies, from its owner's position.
    static constexpr glm::vec3 FOLLOW_OFFSET{0.0f, 0.75f, 1.0f};

    int index = 0;
    engine::OptRef<engine::Transform> actor;
    /// The top it was spawned against; the companion faces the owner's current opponent instead.
    engine::OptRef<engine::Transform> target;
    std::string detailId;
    /// The level row; none when the tables lack it.
    std::optional<B_VovozuvDetail> bVovozuv;
    /// A private copy of the companion's skill, ready after `SetData`; null without one.
    std::shared_ptr<P_Skill> pSkill;
    int level = 1;
    /// Each frame the companion closes `speed` x frame time of the way to its place.
    float speed = 1.0f;
    engine::OptRef<engine::Animator> animatorTorqa;
    /// The trail particles, living 2 x level seconds from level 2 up (none at level 1).
    engine::OptRef<engine::ParticleSystem> fxVovozuv;

    /// Called by the spawner once the companion is made: the level row and a ready copy of its
    /// skill. Without the row or its skill the companion only follows.
    void SetData(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                 std::string detailId);
    /// Casts the skill when it is ready: reported through the battle's `onGameplaySkill`, the cast
    /// animation plays, and the HUD's companion button greys for the player's companion. Nothing
    /// until `SkillReady`.
    void UseSkill();
    /// The server reported the skill ready again.
    void SkillReady();
    std::shared_ptr<P_Skill> GetPSkill() const { return pSkill; }

    /// While in play and the owner lives: towards the owner, facing the owner's opponent.
    void Update() override;
};
ENGINE_FIELDS(Vovozuv, speed, animatorTorqa, fxVovozuv)
