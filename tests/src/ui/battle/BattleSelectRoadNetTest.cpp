// The battle selection in the running game against the devserver's battle player, clicked from
// home: the mode menus, the stage map and its popup up to a stage's entry, the energy check, and
// the shadow-battle lobby from its card to the fight.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleRoadFixture.h"
#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/P_Stage.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/StageList.h"
#include "ui/battle/StageRewardList.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UIShadowFightReward.h"
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiSelectMode.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/meta/UiLeaderBoard.h"

namespace {

using engine::Ref;
using View = UIManager::ViewState;

class BattleSelectRoadNetTest : public battleroad::BattleRoadFixture {
protected:
    static std::vector<std::string> ShownDrops(const UiPveStageSelection& stages) {
        std::vector<std::string> out;
        for (const Ref<StageRewardList>& row : stages.rewardPool)
            if (row && row->GetGameObject().ActiveSelf()) out.push_back(row->itemId + "x" + std::to_string(row->quantity));
        return out;
    }

    int Bits() const { return UserDataManager::Instance()->Bit(); }
};

TEST_F(BattleSelectRoadNetTest, FromHomeThroughTheModeMenusAndTheStagePopupIntoAStage) {
    // The player has a chip on and no potion.
    newsAfterLogin = false;   // the news popup would cover the menus
    nlohmann::ordered_json script = DemoScript();
    nlohmann::ordered_json& record = PostLoginRecord(script);
    record["Items"] = "IM001,1000;IM087,50;IM064,1";
    record["ItemsE"] = "";
    record["AugChipsE"] = "IM064;0;-1;-1;-1";
    ASSERT_NO_FATAL_FAILURE(ReachHomeOn(script));

    // Home → the mode menu, whose cards slide in to their places.
    ASSERT_TRUE(Click("Home/BottomButtons/Battle"));
    ASSERT_TRUE(StepUntil([&] { return Shown("SelectMode"); }, 200));
    Step(0.3);
    const Ref<UiSelectMode> modes = ui->GetSelectMode();
    ASSERT_EQ(modes->button.size(), 2u);
    EXPECT_EQ(modes->button[0]->anchoredPosition, glm::vec2(-293, 33));
    EXPECT_EQ(modes->button[1]->anchoredPosition, glm::vec2(293, -158));
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-mode-menu.png"));

    // PvE → normal stages: the map opens on the Kilo tab with its rows.
    ASSERT_TRUE(Click("SelectMode/Pve"));
    ASSERT_TRUE(StepUntil([&] { return Shown("SelectPVEMode"); }, 200));
    Step(0.3);
    ASSERT_TRUE(Click("SelectPVEMode/Normal"));
    const Ref<UiPveStageSelection> stages = ui->GetPveStageSelection();
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::BattleMode && RowsBuilt(*stages); }, 400));
    ASSERT_TRUE(Click("PveStageSelection/Tabs/Kilo"));
    StepFrames(2);
    EXPECT_EQ(stages->selectedState, 0);
    EXPECT_EQ(stages->pveMode, StageType::ArcadeMode);

    // A tab of a rank the player owns no top of shows the rank lock.
    ASSERT_TRUE(Click("PveStageSelection/Tabs/Giga"));
    ASSERT_TRUE(StepUntil([&] { return stages->selectedState == 2 && RowsBuilt(*stages); }, 400));
    Step(0.3);
    EXPECT_TRUE(stages->dimmer->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-stage-map-locked.png"));
    ASSERT_TRUE(Click("PveStageSelection/Tabs/Kilo"));
    ASSERT_TRUE(StepUntil([&] { return stages->selectedState == 0 && RowsBuilt(*stages); }, 400));
    EXPECT_FALSE(stages->dimmer->ActiveSelf());

    // The first stage's popup: the enemy, its skills, the table's drops and then the server's.
    const std::vector<Ref<StageList>>& rows = stages->dictStageList[
        UiPveStageSelection::StageSelectionRank(UiPveStageSelection::SelectRank::kilo, StageType::ArcadeMode).ToString()];
    ASSERT_FALSE(rows.empty());
    const std::shared_ptr<P_Stage> first = rows.front()->pStage;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, "SE001");
    ASSERT_FALSE(first->enemies.empty());
    server.ClearLog();
    server.HoldAnswers(true);
    ASSERT_TRUE(Ui().Click(rows.front()->GetGameObject()));
    StepFixed(6);
    Step(0.2);
    ASSERT_TRUE(stages->isBattlePopUpActive());
    EXPECT_EQ(stages->lblTorqaName->text, engine::text::ToUpper(first->enemies.front()->Name()));
    EXPECT_GE(stages->skillEnemyValue, 1);
    EXPECT_FALSE(stages->lblSkillName->text.empty());
    const std::vector<std::string> tableDrops = ShownDrops(*stages);
    ASSERT_FALSE(tableDrops.empty());
    EXPECT_EQ(tableDrops.front(), "IM001x100");
    EXPECT_NE(stages->lblEnergyValue->text.find(std::to_string(first->cost)), std::string::npos);
    EXPECT_TRUE(StepUntil([&] { return server.CountRequests("bs", 16) == 1; }, 100)) << "the stage's drops are asked for";
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([&] { return ShownDrops(*stages) == std::vector<std::string>{"IM001x30"}; }, 200));
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-stage-popup.png"));

    // One energy short: the check asks for the advert offers and opens the energy popup; closed,
    // the map is back on its tab.
    const Ref<UserDataManager> user = UserDataManager::Instance();
    const int energy = user->Energy();
    user->GetPuser()->SetEnergy(first->cost - 1);
    server.ClearLog();
    ASSERT_TRUE(Ui().Click(stages->battleButton->GameObjectRef()));
    ASSERT_TRUE(StepUntil([&] { return ui->notEnoughtPopup->IsShown(); }, 100));
    EXPECT_TRUE(StepUntil([&] { return server.CountRequests("act", 16) == 1; }, 100)) << "the advert offers are asked for";
    EXPECT_EQ(server.CountRequests("bs", 6), 0u);
    EXPECT_FALSE(stages->frameNotEquip->ActiveInHierarchy());
    ui->notEnoughtPopup->Hide();
    StepFrames(5);
    EXPECT_EQ(ui->GetCurrentState(), View::BattleMode);
    EXPECT_TRUE(stages->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(stages->selectedState, 0);
    EXPECT_FALSE(stages->isBattlePopUpActive());

    // Energy enough, a chip and no potion: the notice says so, and fighting anyway enters the
    // stage on the server and opens the battle.
    user->GetPuser()->SetEnergy(energy);
    ASSERT_TRUE(Ui().Click(rows.front()->GetGameObject()));
    StepFixed(6);
    ASSERT_TRUE(stages->isBattlePopUpActive());
    ASSERT_TRUE(Ui().Click(stages->battleButton->GameObjectRef()));
    StepFrames(2);
    ASSERT_TRUE(stages->frameNotEquip->ActiveInHierarchy());
    EXPECT_EQ(stages->labelNotEquip->text, battlescreens::Label("lbl_not_equip_potion"));
    server.ClearLog();
    ASSERT_TRUE(Ui().Click(stages->frameNotEquip->GetTransform().Find("Frame/Fight")->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("bs", 6) == 1; }, 100));
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "bs" && r.c == 6) {
            EXPECT_EQ(r.params.GetUtfString("sid"), "SE001");
        }
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::Gameplay && gameplay->IsGameplay(); }, 1200));
    EXPECT_EQ(user->Energy(), energy - first->cost);
}

TEST_F(BattleSelectRoadNetTest, FromThePvpMenuThroughTheLobbysRefreshesIntoAShadowBattle) {
    // One free refresh, then refreshes at 100 Bit; the player has 150.
    newsAfterLogin = false;   // the news popup would cover the menus
    nlohmann::ordered_json script = DemoScript();
    script["battles"]["shadow"]["freeCount"] = 1;
    script["login"]["params"]["j"]["$json"]["b"] = 150;
    for (auto& request : script["requests"])
        if (request["cmd"] == "su" && request["c"] == 1) request["responses"][0]["params"]["j"]["$json"]["b"] = 150;
    ASSERT_NO_FATAL_FAILURE(ReachHomeOn(script));
    ASSERT_EQ(Bits(), 150);

    ASSERT_TRUE(Click("Home/BottomButtons/Battle"));
    ASSERT_TRUE(StepUntil([&] { return Shown("SelectMode"); }, 200));
    Step(0.3);
    ASSERT_TRUE(Click("SelectMode/Pvp"));
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::PVP && Shown("SelectPVPMode"); }, 200));
    Step(0.3);

    // The shadow card: the small indicator, the opponent and the player's record asked for.
    server.ClearLog();
    server.HoldAnswers(true);
    ASSERT_TRUE(Click("SelectPVPMode/Scroll/Viewport/Cards/ShadowBattle"));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("b1", 102) == 1 && server.CountRequests("b1", 104) == 1; }, 100));
    EXPECT_TRUE(ui->IsLoadingProccesActive()) << "the small indicator shows while the opponent is asked for";
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    const Ref<UIShadowBattle> lobby = ui->GetShadowBattleUI();
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::ShadowBattleMode && lobby->IsShown(); }, 200));

    // The lobby searches for 1.4 to 4.4 seconds, then shows the opponent and the stakes.
    const double start = engine::Time::TimeSinceStart();
    ASSERT_TRUE(lobby->searchFrame->ActiveSelf());
    StepFixed(25);
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("shadow-lobby-searching.png"));
    ASSERT_TRUE(StepUntil([&] { return lobby->enemyFrame->ActiveSelf(); }, 400));
    const double searched = engine::Time::TimeSinceStart() - start;
    EXPECT_GE(searched, 1.35);
    EXPECT_LE(searched, 4.45);
    EXPECT_EQ(lobby->enemyTorqaId, "GD004");
    EXPECT_EQ(lobby->labelRatingGet->text, "+25");
    EXPECT_EQ(lobby->labelRatingDetuct->text, "10");
    EXPECT_EQ(lobby->refreshPrice->text, "0");
    StepFixed(60);
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("shadow-lobby-found.png"));

    // A free refresh, then one for the price shown, then too few Bit for another.
    const struct {
        int bitsAfter;
        const char* opponent;
        const char* priceAfter;
    } refreshes[] = {
        {150, "GD007", "100"},
        {50, "GD004", "100"},
    };
    for (const auto& r : refreshes) {
        SCOPED_TRACE(r.opponent);
        server.ClearLog();
        ASSERT_TRUE(Click("ShadowBattle/Buttons/Refresh"));
        ASSERT_TRUE(StepUntil([&] { return server.CountRequests("b1", 105) == 1; }, 100));
        ASSERT_TRUE(StepUntil([&] { return lobby->enemyFrame->ActiveSelf() && lobby->enemyTorqaId == r.opponent; }, 400));
        EXPECT_EQ(Bits(), r.bitsAfter);
        EXPECT_EQ(lobby->refreshPrice->text, r.priceAfter);
    }
    server.ClearLog();
    ASSERT_TRUE(Click("ShadowBattle/Buttons/Refresh"));
    StepFrames(3);
    EXPECT_EQ(server.CountRequests("b1", 105), 0u);
    const Ref<UiMessagePopup> message = ui->GetMessagePopUp();
    ASSERT_TRUE(message->IsShown());
    EXPECT_EQ(message->lblMessageTitle->text, engine::text::ToUpper(battlescreens::Label("lbl_not_enough_bit")));
    Step(0.5);   // the popup takes taps after its opening guard
    ASSERT_TRUE(Click("MessagePopUp/Frame/Buttons/No"));
    Step(0.3);
    EXPECT_FALSE(message->IsShown());

    // The season's rewards from the ladder.
    game->ShadowBattleGetInfoReward();
    const Ref<UIShadowFightReward> season = ui->GetLeaderboard()->uIShadowFightRewards;
    ASSERT_TRUE(StepUntil([&] { return ui->GetLeaderboard()->GetRewards() != nullptr; }, 100));
    season->Show();
    Step(0.5);
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("shadow-season-rewards.png"));
    season->Hide();
    Step(0.5);

    // The fight: the entry goes out under the shadow battle's command, without a stage.
    server.ClearLog();
    ASSERT_TRUE(Click("ShadowBattle/Buttons/Battle/Active"));
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("b1", 6) == 1; }, 200));
    EXPECT_EQ(server.CountRequests("bs", 6), 0u);
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "b1" && r.c == 6) {
            EXPECT_FALSE(r.params.ContainsKey("sid"));
        }
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1200));
    EXPECT_EQ(gameplay->battleType, Enums::BATTLE_TYPE::SHADOW_BATTLE);
}

} // namespace
