#pragma once
#include <memory>
#include <optional>
#include <string>

#include "data/B_Vovozuv.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

struct P_Skill;

/// The companion robot that rides with a top in battle. This part holds what the spawner hands
/// it (its owner, the opponent it faces, the owner's battle index and its level row) and its one
/// skill, which it casts when the player drags the companion's joystick; following its owner,
/// the cast animation and the trail particles come with the companion's behaviour.
class Vovozuv : public engine::Component {
public:
    int index = 0;
    engine::OptRef<engine::Transform> actor;
    engine::OptRef<engine::Transform> target;
    std::string detailId;
    /// The level row; none when the tables lack it.
    std::optional<B_VovozuvDetail> bVovozuv;
    /// A private copy of the companion's skill, ready after `SetData`; null without one.
    std::shared_ptr<P_Skill> pSkill;
    int level = 1;

    /// Called by the spawner once the companion is made: the level row and a ready copy of its
    /// skill.
    void SetData(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                 std::string detailId);
    /// Casts the skill when it is ready: reported through the battle's `onGameplaySkill`, and the
    /// HUD's companion button greys for the player's companion. Nothing until `SkillReady`.
    void UseSkill();
    /// The server reported the skill ready again.
    void SkillReady();
    std::shared_ptr<P_Skill> GetPSkill() const { return pSkill; }
};
