/*
 * Feeds hand-built server answers straight into the shadow-battle lobby and the season reward
 * popup, then checks what the player would see. Answer makes an opponent's data, SetData takes it
 * in, and the tests read the lobby's frames, buttons and labels. The path depends on whether the
 * lobby is on screen: hidden, it fills the card at once; shown, it runs a timed search first, so
 * that test has to step the clock. The reward test works the same way with Tiers as input and
 * RowQuantities as the reading.
 */
#include <gtest/gtest.h>

#include "BattleSelectFixture.h"
#include "battle/GameplayManager.h"
#include "data/DataViewManager.h"
#include "data/N_ShadowBattle.h"
#include "data/P_Torqa.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/StageRewardList.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UIShadowFightReward.h"
#include "ui/battle/UiShadowFightRewardList.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/meta/UiLeaderBoard.h"

namespace battleselecttest {
namespace {

using engine::Ref;

bool Active(const Ref<engine::GameObject>& object) { return object && object->ActiveInHierarchy(); }

// The name carries bold tags on purpose, so a test can tell whether a rival's name is drawn as
// plain text. An id missing from the fixture's tables, or an empty one, gives the cases that
// cannot be fought.
N_ShadowBattleUserData Answer(const std::string& top, int freeCount = 3, int price = 50, int get = 12, int deduct = 8) {
    N_ShadowBattleUserData data;
    data.fc = freeCount;
    data.refp = price;
    data.rat = get;
    data.rad = deduct;
    data.sbi.geid = top;
    data.sbi.n = "<b>Rival</b>";
    data.sbi.r = 900;
    data.sbi.gcte.c = "CD002";
    return data;
}

class ShadowBattleLobbyTest : public BattleSelectTest {
protected:
    // The base fixture signs in a player who owns nothing, so a top is equipped here; without one
    // the lobby offers the torqa list.
    void SetUp() override {
        BattleSelectTest::SetUp();
        lobby = ui->GetShadowBattleUI();
        user->userData.equippedTorqa = DataViewManager::Instance()->GetTorqaByIDRef("GD004");
    }
    Ref<UIShadowBattle> lobby;
};

TEST_F(ShadowBattleLobbyTest, RefreshesAreFreeThenCostTheAnswersPriceAndShortBitAsksForMore) {
    lobby->SetData(Answer("GD002", 3, 50));
    EXPECT_EQ(lobby->refreshPrice->text, "0");
    EXPECT_EQ(lobby->GetCost(), 0);
    // With no free refresh left the answer's price applies: 50, against the 0 shown while three
    // were free.
    lobby->SetData(Answer("GD002", 0, 50));
    EXPECT_EQ(lobby->refreshPrice->text, "50");
    ASSERT_EQ(lobby->GetCost(), 50);

    // The player is one Bit short of the 50, so the refresh ends in the message popup.
    lobby->RefreshOpponent();   // 49 Bit
    StepFrames(2);
    const Ref<UiMessagePopup> message = ui->GetMessagePopUp();
    EXPECT_TRUE(message->IsShown());
    EXPECT_EQ(message->lblMessageTitle->text, "NOT ENOUGH BITS.");
}

TEST_F(ShadowBattleLobbyTest, AnAnswerWhileHiddenFillsTheCardAtOnceWithItsStakes) {
    lobby->SetData(Answer("GD002", 3, 50, 12, 8));
    EXPECT_TRUE(lobby->isHaveOpponent);
    EXPECT_TRUE(lobby->enemyFrame->ActiveSelf());
    EXPECT_FALSE(lobby->searchFrame->ActiveSelf());
    EXPECT_EQ(lobby->enemyIds, std::vector<std::string>{"GD002"});
    EXPECT_EQ(lobby->enemyName->text, "<b>Rival</b>");
    // Rich text is off, so the tags in the name stay visible as typed and cannot style the label.
    EXPECT_FALSE(lobby->enemyName->supportRichText);
    EXPECT_EQ(lobby->GetGCTEnemy()->GetCodexID(), "CD002");
    EXPECT_EQ(ui->GetGameplayUI()->codexIconEnemy->sprite.Str(), "CD002");
    // The stakes of the answer become current when the lobby is shown, or for a quick battle.
    EXPECT_EQ(lobby->RatingGet(true), 0);
    // Makes the pending stakes current without showing the lobby: RatingGet(true) goes from 0 to
    // the 12 gained on a win, and RatingGet(false) gives the 8 lost.
    lobby->SetRatingForQuickPlat();
    EXPECT_EQ(lobby->RatingGet(true), 12);
    EXPECT_EQ(lobby->RatingGet(false), 8);
    ui->SetState(UIManager::ViewState::ShadowBattleMode, true);
    StepFrames(2);
    EXPECT_EQ(lobby->labelRatingGet->text, "+12");
    EXPECT_EQ(lobby->labelRatingDetuct->text, "8");
}

TEST_F(ShadowBattleLobbyTest, AnAnswerWhileShownSearchesOneToFourSecondsBeforeTheCard) {
    ui->SetState(UIManager::ViewState::ShadowBattleMode, true);
    StepFrames(2);
    lobby->SetData(Answer("GD002"));
    EXPECT_TRUE(Active(lobby->searchFrame));
    EXPECT_FALSE(Active(lobby->enemyFrame));
    EXPECT_FALSE(Active(lobby->battleButtonActive));
    // The wait is drawn anew for a search, so the steps below are computed from it instead of
    // being fixed.
    ASSERT_GE(lobby->second, 1);
    ASSERT_LE(lobby->second, 4);
    Step(0.5);
    EXPECT_FALSE(lobby->searchName->text.empty());   // the name cycle runs
    // Together with the 0.5 above this lands 0.25 seconds after the wait. With a wait of 2 the
    // checks fall at 2.25, where the effect is on but the card is not, and at 2.55, where the card
    // has replaced the search.
    Step(lobby->second - 0.25);   // past the wait, before the card
    EXPECT_TRUE(Active(lobby->fxBack));
    EXPECT_FALSE(Active(lobby->enemyFrame));
    Step(0.3);
    EXPECT_TRUE(Active(lobby->enemyFrame));
    EXPECT_FALSE(Active(lobby->searchFrame));
    EXPECT_TRUE(Active(lobby->battleButtonActive));
    Step(1.1);
    EXPECT_FALSE(Active(lobby->fxBack));
}

TEST_F(ShadowBattleLobbyTest, AnUnknownTopOrNoInformationCannotBeFought) {
    // GD777 is in none of the tables, so the client cannot build this top: it asks for an update
    // and hides both battle buttons, but leaves refresh available to get another opponent.
    lobby->SetData(Answer("GD777"));
    EXPECT_EQ(lobby->enemyTorqaName->text, "Update the game");
    EXPECT_TRUE(lobby->updateButton->ActiveSelf());
    EXPECT_FALSE(lobby->battleButtonActive->ActiveSelf());
    EXPECT_FALSE(lobby->battleButtonInactive->ActiveSelf());
    EXPECT_TRUE(lobby->refreshButton->ActiveSelf());
    EXPECT_TRUE(lobby->enemyIds.empty());

    // An empty id means no opponent at all. It must also clear what an earlier answer left behind:
    // the enemy's codex, its icon and the trail name held by GameplayManager.
    lobby->SetData(Answer(""));
    EXPECT_FALSE(lobby->enemyFrame->ActiveSelf());
    EXPECT_TRUE(lobby->enemyIds.empty());
    EXPECT_FALSE(lobby->GetGCTEnemy());
    EXPECT_EQ(lobby->enemyCodexIcon->sprite, lobby->emptyGCT);
    EXPECT_EQ(GameplayManager::Instance()->enemyTrailName, "");
    EXPECT_FALSE(lobby->battleButtonActive->ActiveSelf());
}

TEST_F(ShadowBattleLobbyTest, APlayerWithoutATopIsOfferedTheTorqaList) {
    user->userData.equippedTorqa = nullptr;
    lobby->SetData(Answer("GD002"));
    EXPECT_TRUE(lobby->goToTorqaListButton->ActiveSelf());
    user->userData.equippedTorqa = DataViewManager::Instance()->GetTorqaByIDRef("GD004");
    // The offer is decided again on each answer, so equipping a top takes effect with the next
    // SetData.
    lobby->SetData(Answer("GD002"));
    EXPECT_FALSE(lobby->goToTorqaListButton->ActiveSelf());
}

// ---- the season rewards

N_ShadowBattleRewards Tiers(int count) {
    // Tier i holds i * 100 of one item, so a quantity read from a row tells which tier filled it:
    // 400 is the fourth, 1100 the eleventh.
    N_ShadowBattleRewards rewards;
    for (int i = 1; i <= count; ++i) {
        N_ShadowBattleReward tier;
        tier.r = i;
        tier.items.c = {N_Item("IM001", i * 100)};
        rewards.c.push_back(tier);
    }
    return rewards;
}

std::vector<int> RowQuantities(const UIShadowFightReward& popup) {
    std::vector<int> out;
    // Takes the first item of a row, and 0 for a row without items, so the result keeps one number
    // per row.
    for (const Ref<UiShadowFightRewardList>& row : popup.rewardsUI)
        out.push_back(row->rewards.empty() ? 0 : row->rewards[0].Quantity());
    return out;
}

TEST_F(ShadowBattleLobbyTest, SeasonRowsShowTiersOneToFourAndTheEleventh) {
    const Ref<UIShadowFightReward> popup = ui->GetLeaderboard()->uIShadowFightRewards;
    ASSERT_TRUE(popup);
    user->SetRating(1234);
    const struct {
        int tiers;
        // The order of the cases matters: the last two rows of the second case are left over from
        // the first.
        std::vector<int> rows;
    } cases[] = {
        {11, {100, 200, 300, 400, 1100}},
        {3, {7, 14, 21, 400, 1100}},   // rows without their tier keep what they showed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tiers);
        N_ShadowBattleRewards rewards = Tiers(c.tiers);
        // New quantities (7, 14, 21) prove that the first three rows were filled again; with the
        // usual 100, 200, 300 they would look the same as stale ones.
        if (c.tiers == 3)
            for (N_ShadowBattleReward& tier : rewards.c) tier.items.c[0].q = tier.r * 7;
        ui->GetLeaderboard()->SetReward(rewards);
        popup->Show();
        EXPECT_EQ(RowQuantities(*popup), c.rows);
        EXPECT_EQ(popup->labelRank->text, "1234");
        EXPECT_EQ(popup->rewardsUI[4]->rewardInfo->text, "<color=#00ff0c>1100</color> Bit");
        popup->Hide();
        // Hiding takes time, so the popup counts as shown until this step has passed.
        Step(0.4);
        EXPECT_FALSE(popup->IsShown());
    }
}

} // namespace
} // namespace battleselecttest
