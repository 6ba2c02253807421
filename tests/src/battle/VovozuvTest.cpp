/*
 * Checks how a companion robot follows its owner, faces the owner's opponent and casts its skill,
 * and how fast a top's model spins. SetUp starts a battle, silences the enemy's own machine and
 * records casts in a list shared by the tests. Companions normally come from the spawner through
 * Spawn, which leaves them in the owner's vovozuv field; the test for an unknown id calls SetData
 * on a bare prefab instead. Movement is judged after several simulated seconds, because a
 * companion closes in gradually.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "BattleFlowFixture.h"
#include "battle/SpawnManager.h"
#include "battle/TorqaMachine.h"
#include "battle/TorqaModel.h"
#include "battle/Vovozuv.h"
#include "data/P_Skill.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"

namespace {

using battletest::BattleFlowFixture;
using engine::Ref;

/// The companion robot beside a top in play, and the spin of a top's model.
class VovozuvTest : public BattleFlowFixture {
protected:
    void SetUp() override {
        BattleFlowFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the battle would be started on a half-built fixture.
        if (HasFatalFailure()) return;
        SetFrameLength(FRAME);
        StartBattle();
        // Only the companions cast here.
        enemy->torqaMachine->SetEnabled(false);
        // The callback holds a plain pointer to the casts member and appends index, skill id and
        // command number as one line, for example "-1 SH040 3".
        std::vector<std::string>* out = &casts;
        gameplay->SetOnGameplaySkill(engine::Action<int, const std::string&, Enums::SKILL_COMMAND>::Unowned(
            [out](int index, const std::string& id, Enums::SKILL_COMMAND command) {
                out->push_back(std::to_string(index) + " " + id + " " + std::to_string(static_cast<int>(command)));
            }));
    }

    /// The companion `detailId` made by the spawner for the owner at `index`.
    Ref<Vovozuv> Spawn(Ref<Torqa> owner, Ref<Torqa> opponent, int index, const std::string& detailId) {
        // The spawner returns nothing used here; the companion is picked up from its owner after
        // three frames, and callers check that it exists.
        SpawnManager::Instance()->InstatiateVovozuv(Ref<engine::Transform>(owner->GetTransform()),
                                                    Ref<engine::Transform>(opponent->GetTransform()), index, detailId);
        StepFrames(3);
        return owner->vovozuv;
    }

    /// How far (degrees) the companion's heading is from the way to `to`.
    static float Misaim(const Vovozuv& companion, glm::vec3 to) {
        // The angle between the forward direction and the unit vector to the target. The clamp is
        // needed because rounding can lift the dot product slightly above 1, for which acos gives
        // NaN. The target must not lie at the companion's own position, since a zero vector cannot
        // be normalised.
        const engine::Transform& t = companion.GetTransform();
        const glm::vec3 way = glm::normalize(to - t.GetPosition());
        return glm::degrees(std::acos(std::clamp(glm::dot(way, t.Forward()), -1.0f, 1.0f)));
    }

    std::vector<std::string> casts;
};

// The detail id decides the level, and the level the trail: VD001 is level 1 with a lifetime of 0,
// VD003 level 3 with 6. Both carry the same skill.
TEST_F(VovozuvTest, FollowsItsOwnerFacingItsOpponentWithTrailByLevel) {
    struct Case {
        const char* detail;
        int level;
        float lifetime;
    };
    for (const Case c : {Case{"VD001", 1, 0.0f}, Case{"VD003", 3, 6.0f}}) {
        SCOPED_TRACE(c.detail);
        // Removes the previous row's companion and empties the field, so the existence check below
        // cannot be met by the old one.
        if (player->vovozuv) engine::Destroy(player->vovozuv->GameObjectRef());
        StepFrames(1);
        player->vovozuv = {};
        const Ref<Vovozuv> companion = Spawn(player, enemy, -1, c.detail);
        ASSERT_TRUE(companion);
        EXPECT_EQ(companion->level, c.level);
        ASSERT_TRUE(companion->fxVovozuv);
        EXPECT_FLOAT_EQ(companion->fxVovozuv->startLifetime, c.lifetime);
        ASSERT_TRUE(companion->GetPSkill());
        EXPECT_EQ(companion->GetPSkill()->id, "SH040");
        // Made at the opponent's place, it closes in on its spot by the owner.
        Step(6.0);
        const glm::vec3 spot = player->GetTransform().GetPosition() + Vovozuv::FOLLOW_OFFSET;
        EXPECT_LT(glm::length(companion->GetTransform().GetPosition() - spot), 0.05f);
        EXPECT_LT(Misaim(*companion, enemy->GetTransform().GetPosition()), 1.0f);
    }
}

// The first use casts and clears the readiness, so the second is dropped until SkillReady is
// called. The total of two after three uses confirms it.
TEST_F(VovozuvTest, TwoDragsBeforeReadySendOneCast) {
    const Ref<Vovozuv> companion = Spawn(player, enemy, -1, "VD002");
    ASSERT_TRUE(companion);
    companion->UseSkill();
    companion->UseSkill();
    EXPECT_EQ(casts, (std::vector<std::string>{"-1 SH040 3"}));
    ASSERT_TRUE(companion->animatorTorqa);
    // The cast also starts the skill clip on the animator, which is still the current state after
    // the ignored second use.
    EXPECT_EQ(companion->animatorTorqa->CurrentState(), Vovozuv::CLIP_SKILL);
    companion->SkillReady();
    companion->UseSkill();
    EXPECT_EQ(casts.size(), 2u);
}

// The same behaviour with the roles swapped: the owner is the enemy, the index is 1 and the
// heading is measured towards the player.
TEST_F(VovozuvTest, AnOpponentsCompanionFollowsTheEnemyAndFacesThePlayer) {
    const Ref<Vovozuv> companion = Spawn(enemy, player, 1, "VD008");
    ASSERT_TRUE(companion);
    EXPECT_EQ(companion->level, 3);
    Step(6.0);
    EXPECT_LT(glm::length(companion->GetTransform().GetPosition() -
                          (enemy->GetTransform().GetPosition() + Vovozuv::FOLLOW_OFFSET)),
              0.05f);
    EXPECT_LT(Misaim(*companion, player->GetTransform().GetPosition()), 1.0f);
    // Nobody asked for a cast, so six seconds of following must not have produced one.
    EXPECT_TRUE(casts.empty());
}

// Without a data row the companion has no skill and falls back to level 1, but following needs
// only the two transforms and goes on as usual.
TEST_F(VovozuvTest, ACompanionWithoutItsRowFollowsAndNeverCasts) {
    const Ref<engine::GameObject> made = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/Vovozuv/VV001"));
    ASSERT_TRUE(made);
    const Ref<Vovozuv> companion = made->GetComponent<Vovozuv>();
    companion->SetData(Ref<engine::Transform>(enemy->GetTransform()), Ref<engine::Transform>(player->GetTransform()), 1,
                       "VD999");
    EXPECT_FALSE(companion->bVovozuv);
    EXPECT_FALSE(companion->GetPSkill());
    EXPECT_EQ(companion->level, 1);
    companion->UseSkill();
    // Becoming ready does not help when there is no skill, so the second use stays as silent as
    // the first.
    companion->SkillReady();
    companion->UseSkill();
    EXPECT_TRUE(casts.empty());
    Step(6.0);
    EXPECT_LT(glm::length(companion->GetTransform().GetPosition() -
                          (enemy->GetTransform().GetPosition() + Vovozuv::FOLLOW_OFFSET)),
              0.05f);
}

// The companion was given its opponent when it was made, yet it has to turn to whatever its owner
// targets now.
TEST_F(VovozuvTest, ACompanionFacesEachNewEnemy) {
    const Ref<Vovozuv> companion = Spawn(player, enemy, -1, "VD001");
    ASSERT_TRUE(companion);
    Step(1.0);
    // The next wave: the beaten enemy goes, the player's top faces the new one.
    const Ref<Torqa> next = MakeTop("GD007", {3.0f, 0.0f, 2.0f});
    engine::Destroy(enemy->GameObjectRef());
    // Only the owner's target is changed; the companion itself is told nothing and must pick up
    // the new opponent from there.
    player->target = next->GameObjectRef();
    Step(1.0);
    EXPECT_LT(Misaim(*companion, next->GetTransform().GetPosition()), 1.0f);
    // With no opponent it follows without turning.
    engine::Destroy(next->GameObjectRef());
    StepFrames(1);
    // The rotation is compared exactly, so even a slight turn after the last opponent is gone
    // would fail.
    const glm::quat facing = companion->GetTransform().GetRotation();
    Step(0.5);
    EXPECT_EQ(companion->GetTransform().GetRotation(), facing);
}

// In 0.1 seconds a rotTime of 20 turns the model by 45 x 20 x 0.1 = 90 degrees, 3 turns it by
// 13.5, and 0 leaves it still.
TEST_F(VovozuvTest, AModelSpinsBy45DegreesASecondTimesItsRotTime) {
    // In play the charge drives rotTime; with play off, the value set by the test stays in force.
    gameplay->isGameplay = false;
    for (const float rotTime : {0.0f, 20.0f, 3.0f}) {
        SCOPED_TRACE(rotTime);
        const Ref<Torqa> top = MakeTop(PLAYER_ID, {0.0f, 0.0f, 0.0f});
        const Ref<TorqaModel> spin = top->model;
        ASSERT_TRUE(spin && spin->model);
        spin->rotTime = rotTime;
        const glm::vec3 before = spin->model->GetTransform().Forward();
        Step(0.1);
        const glm::vec3 after = spin->model->GetTransform().Forward();
        // About the model's downward axis: forward (0, 0, 1) turns to (-sin a, 0, cos a).
        const float degrees = 45.0f * rotTime * 0.1f;
        const float a = glm::radians(degrees);
        // Rotates the starting direction by the expected angle instead of assuming it was (0, 0,
        // 1), so the check holds for whatever heading the model begins with.
        EXPECT_NEAR(after.x, before.x * std::cos(a) - before.z * std::sin(a), 1e-3f);
        EXPECT_NEAR(after.z, before.x * std::sin(a) + before.z * std::cos(a), 1e-3f);
        EXPECT_NEAR(after.y, before.y, 1e-4f);
    }
}

} // namespace
