/*
 * These tests drive the spawn manager by hand-stepping frames and physics. A request goes into a
 * queue, a rendered frame takes it out and starts its chain, and the effect, trail or companion
 * appears after a later physics step. Much of the checking therefore sits in the gap between those
 * two moments, where a top can be destroyed or a second request can arrive. A time scale of zero
 * holds that gap open, and Settle closes it. The last two tests call static helpers that bypass
 * the queue.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/SpawnManager.h"
#include "battle/Vovozuv.h"
#include "control/GameManager.h"
#include "engine/io/Resources.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "foundation/Trail.h"
#include "ui/battle/StageList.h"
#include "ui/torqa/Torqa3DView.h"

namespace {

using battletest::BattleFixture;
using engine::Ref;

class SpawnManagerTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        spawner = SpawnManager::Instance();
    }
    Ref<engine::Transform> PlayerPlace() { return Ref<engine::Transform>(player->GetTransform()); }
    Ref<engine::Transform> EnemyPlace() { return Ref<engine::Transform>(enemy->GetTransform()); }
    Ref<engine::Transform> Holder() { return view->GetContainerTrail(); }
    /// Frames until the queue is empty and every chain had its physics step.
    void Settle() {
        // Frames come first because they start the queued chains; the physics steps then let the
        // started chains resume. In the opposite order a chain started by the last frame could
        // still be waiting when the checks run.
        StepFrames(6);
        StepFixed(2);
    }

    Ref<SpawnManager> spawner;
};

// Three requests are made before any frame runs, so the queue length shows how many chains have
// started, while the callback records the names in the order the effects were made.
TEST_F(SpawnManagerTest, QueuedRequestsStartOnePerFrameInRequestOrder) {
    StartBattle();
    std::vector<std::string> names;
    std::vector<std::string>* made = &names;
    // The callback writes through a pointer to a local vector, so the chains have to finish before
    // the test returns. The physics steps further down see to that.
    auto record = engine::Action<Ref<engine::GameObject>>::Unowned([made](Ref<engine::GameObject> effect) {
        made->push_back(effect ? std::string(effect->name) : std::string());
    });
    spawner->InstantiateVfx(player, "FXClashNormal", record);
    spawner->InstantiateVfx(player, "FXClashLoop", record);
    spawner->InstantiateVfx(player, "VX042", record);
    EXPECT_EQ(spawner->Queued(), 3u);
    // The queue shrinks from 3 to 2, 1 and 0, one request for each frame. A queue emptied in a
    // single frame would fail at the first pass, where 2 must be left.
    for (std::size_t left : {2u, 1u, 0u}) {
        StepFrames(1);
        EXPECT_EQ(spawner->Queued(), left);
    }
    StepFixed(2);
    EXPECT_EQ(names, (std::vector<std::string>{"FXClashNormal", "FXClashLoop", "VX042"}));
    // Each effect is made at the top and hangs under it.
    ASSERT_TRUE(player->GetTransform().Find("VX042"));
}

// Two moments of loss are told apart: a chain that has already started still calls back, but with
// an empty reference, while a request whose top is gone beforehand makes no call.
TEST_F(SpawnManagerTest, AnEffectOnATopThatGoesIsMadeForNobody) {
    StartBattle();
    int callCount = 0, madeCount = 0;
    int* calls = &callCount;
    int* withEffect = &madeCount;
    auto record = engine::Action<Ref<engine::GameObject>>::Unowned([calls, withEffect](Ref<engine::GameObject> effect) {
        ++*calls;
        if (effect) ++*withEffect;
    });
    // Started, then the top goes before the physics step: the callback hears of nothing made.
    spawner->InstantiateVfx(enemy, "FXClashNormal", record);
    engine::Time::SetTimeScale(0.0f);  // frames without a physics step
    StepFrames(1);
    // The chain has been started by the frame above and waits for physics, so the top disappears
    // in the middle of its wait.
    engine::Destroy(enemy->GetGameObject());
    engine::Time::SetTimeScale(1.0f);
    Settle();
    EXPECT_EQ(*calls, 1);
    EXPECT_EQ(*withEffect, 0);
    // Gone before the chain starts: no call at all.
    spawner->InstantiateVfx(enemy, "FXClashNormal", record);
    // The count stays at 1 from the first half; a second call, even with an empty effect, would
    // raise it to 2.
    Settle();
    EXPECT_EQ(*calls, 1);
}

// Index -1 stores the trail on the player and index 1 on the enemy. The level sets the particle
// lifetime: level 3 gives 0.3 s here, and level 2 gives 0.2 s in the next test.
TEST_F(SpawnManagerTest, ATrailJoinsItsTopAtItsOriginWithItsLevel) {
    StartBattle();
    spawner->InstatiateTrail(PlayerPlace(), -1, "FXTrailHero", 3);
    spawner->InstatiateTrail(EnemyPlace(), 1, "TR002", 1);
    Settle();
    ASSERT_TRUE(player->trail);
    EXPECT_EQ(player->trail->GetGameObject().name, "FXTrailHero");
    EXPECT_TRUE(player->trail->GetTransform().IsChildOf(player->GetTransform()));
    EXPECT_EQ(player->trail->GetTransform().localPosition, glm::vec3(0.0f));
    EXPECT_EQ(player->trail->GetTransform().localScale, glm::vec3(1.0f));
    ASSERT_FALSE(player->trail->particle.empty());
    EXPECT_NEAR(player->trail->particle[0]->startLifetime, 0.3f, 1e-6f);
    ASSERT_TRUE(enemy->trail);
    EXPECT_EQ(enemy->trail->GetGameObject().name, "TR002");
}

// Index 7 belongs to neither side, so the trail and vovozuv fields stay empty. The objects are
// still made and parented, which is why they are looked up by name among the children.
TEST_F(SpawnManagerTest, ACompanionOrTrailWhoseIndexMatchesNoTopStillJoinsTheActor) {
    StartBattle();
    spawner->InstatiateTrail(EnemyPlace(), 7, "FXTrailEnemy", 2);
    spawner->InstatiateVovozuv(EnemyPlace(), PlayerPlace(), 7, "VD001");
    Settle();
    EXPECT_FALSE(enemy->trail);
    EXPECT_FALSE(enemy->vovozuv);
    const Ref<engine::Transform> trail = enemy->GetTransform().Find("FXTrailEnemy");
    ASSERT_TRUE(trail);
    EXPECT_NEAR(trail->GetGameObject().GetComponent<Trail>()->particle[0]->startLifetime, 0.2f, 1e-6f);
    EXPECT_EQ(trail->localPosition, glm::vec3(0.0f));
    // The request names the detail row VD001, but the object made from it is called VV001, so a
    // search for the requested id would find nothing.
    EXPECT_TRUE(enemy->GetTransform().Find("VV001"));
}

// The first transform passed in is the owner and becomes the parent; the second is the opponent
// and gives the starting place. Index -1 files the companion under the player.
TEST_F(SpawnManagerTest, ACompanionIsMadeAtItsOpponentAndRidesWithItsOwner) {
    StartBattle();
    spawner->InstatiateVovozuv(PlayerPlace(), EnemyPlace(), -1, "VD001");
    StepFrames(1);
    StepFixed(1);
    ASSERT_TRUE(player->vovozuv);
    const Ref<Vovozuv> companion = player->vovozuv;
    EXPECT_EQ(companion->GetGameObject().name, "VV001");
    EXPECT_EQ(companion->index, -1);
    EXPECT_EQ(companion->detailId, "VD001");
    EXPECT_EQ(companion->actor, PlayerPlace());
    EXPECT_EQ(companion->target, EnemyPlace());
    EXPECT_TRUE(companion->GetTransform().IsChildOf(player->GetTransform()));
    // Parenting does not pull the companion to its owner: right after it is made it is still
    // within 0.5 of where the enemy started.
    EXPECT_NEAR(glm::distance(companion->GetTransform().GetPosition(), ENEMY_START), 0.0f, 0.5f);
}

// Both cases must end without a companion, but for different reasons: in the first the id is valid
// and the target vanishes, in the second the target stays and VD999 has no row.
TEST_F(SpawnManagerTest, ACompanionWhoseTopGoesOrWhoseRowIsMissingIsNotMade) {
    StartBattle();
    struct Case {
        const char* what;
        bool targetGone;
        const char* id;
    } cases[] = {{"the target went during the wait", true, "VD001"}, {"no level row", false, "VD999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Torqa> target = MakeTop(ENEMY_ID, {2, 0, 0});
        spawner->InstatiateVovozuv(PlayerPlace(), Ref<engine::Transform>(target->GetTransform()), -1, c.id);
        engine::Time::SetTimeScale(0.0f);
        StepFrames(1);  // started; its physics step is still to come
        if (c.targetGone) engine::Destroy(target->GetGameObject());
        engine::Time::SetTimeScale(1.0f);
        Settle();
        EXPECT_FALSE(player->vovozuv);
        // The player's field alone is not enough, since a companion can exist without being stored
        // there, as with index 7 above. The search covers the whole scene.
        EXPECT_TRUE(engine::FindObjectsOfType<Vovozuv>(true).empty());
    }
}

// The cases share one holder and are not reset in between, so their order matters: the second has
// to remove the preview left by the first, and the empty id has to clear the one left by the
// third.
TEST_F(SpawnManagerTest, TheMenuTrailHolderShowsTheNewestPreviewAlone) {
    struct Case {
        const char* what;
        std::vector<std::string> ids;   // requests in consecutive frames
        bool oneStep;                   // all of them resume in the same physics step
        const char* shown;              // "" for none
    } cases[] = {
        {"one preview", {"TR001"}, false, "TR001_p"},
        {"a new preview replaces the old", {"TR002"}, false, "TR002_p"},
        {"two requests in one step", {"TR003", "FXTrailHero"}, true, "FXTrailHero_p"},
        {"an empty id only clears", {""}, false, ""},
        {"an unknown trail shows nothing", {"TR001", "TR404"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // At time scale 0 the chains start without a physics step, so they all resume in the next.
        if (c.oneStep) engine::Time::SetTimeScale(0.0f);
        for (const std::string& id : c.ids) {
            spawner->InstatiateTrailOnMenu(id);
            StepFrames(1);
        }
        engine::Time::SetTimeScale(1.0f);
        Settle();
        int live = 0;
        std::string name;
        for (int i = 0; i < Holder()->ChildCount(); ++i) {
            const Ref<engine::Transform> child = Holder()->GetChild(i);
            // A replaced preview may still be listed as a child after its destruction, so
            // destroyed children are skipped and the count covers what is really shown.
            if (child && !child->IsDestroyed()) {
                ++live;
                name = child->GetGameObject().name;
            }
        }
        // With nothing live the name keeps its empty start value, so the same two checks serve
        // both the cases with a preview and those without.
        EXPECT_EQ(live, std::string(c.shown).empty() ? 0 : 1);
        EXPECT_EQ(name, c.shown);
    }
}

TEST_F(SpawnManagerTest, ReadyMadeCopiesKeepTheirSizeUnderTheRootObject) {
    const Ref<engine::GameObject> root = GameManager::Instance()->GetRootObject();
    // The doubled root makes any influence of the parent visible. With the root at the origin, a
    // position wrongly taken as local would end at x 2 and z 6 instead of 1 and 3.
    root->GetTransform().localScale = glm::vec3(2.0f);
    const auto tpl = engine::Resources::Load("Vexmar/Prefabs/Fx/FXClashNormal");
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const Ref<engine::GameObject> made = SpawnManager::InstantiateLegacy(tpl, {1, 2, 3}, turned, true);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->GetTransform().GetParent() == Ref<engine::Transform>(root->GetTransform()));
    EXPECT_EQ(made->GetTransform().localScale, glm::vec3(1.0f));
    const glm::vec3 at = made->GetTransform().GetPosition();
    EXPECT_NEAR(at.x, 1.0f, 1e-4f);
    EXPECT_NEAR(at.z, 3.0f, 1e-4f);
    // A missing template gives back an empty reference instead of an object.
    EXPECT_FALSE(SpawnManager::InstantiateLegacy(nullptr, {}, {}, false));
}

// The routine is started directly, without a battle or the queue. Its first part runs inside
// StartRoutine, so the copy hangs under the list before the callback has delivered the row.
TEST_F(SpawnManagerTest, AStageRowIsHandedOverOnePhysicsStepAfterItWasMade) {
    const auto tpl = engine::Resources::Load("Vexmar/Prefabs/UI/StageList");
    const Ref<engine::GameObject> list = engine::GameObject::Create("List");
    Ref<StageList> row;
    Ref<StageList>* handed = &row;
    auto result = engine::Action<Ref<StageList>>::Unowned([handed](Ref<StageList> made) { *handed = made; });
    spawner->StartRoutine(SpawnManager::_InstantiateStage(tpl, Ref<engine::Transform>(list->GetTransform()), result));
    EXPECT_EQ(list->GetTransform().ChildCount(), 1);  // copied at once
    EXPECT_FALSE(row);
    StepFixed(1);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->GetTransform().IsChildOf(list->GetTransform()));
}

} // namespace
