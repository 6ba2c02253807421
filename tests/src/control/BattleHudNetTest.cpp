// The battle HUD in a stage battle against the devserver's battle player: its potion slots with
// their cool-down and the stage battle's limit, the health query after each press, and the
// connection indicator.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BattleNetFixture.h"
#include "control/GameManager.h"
#include "data/N_Item.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

namespace {

using BATTLE_TYPE = Enums::BATTLE_TYPE;

const char* const BATTLES = R"({
  "playerHp": 1000000, "chargeRate": 10, "clashDamage": 1, "clashTaken": 1,
  "stages": [{"id": "SE001", "duration": 300, "enemies": [{"id": "GD004", "hp": 1000000}]}],
  "potions": {"IM040": {"st": 5, "v": 50}, "IM041": {"st": 7, "v": 10}}
})";

class BattleHudNetTest : public battletest::BattleNetFixture {
protected:
    /// Two equipped potions: three of IM040 owned, one of IM041.
    void EquipPotions() {
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        user->userData.equippedPotion = {std::make_shared<N_Item>("IM040", 3), std::make_shared<N_Item>("IM041", 1)};
        for (const auto& [id, owned] : {std::pair{"IM040", 3}, std::pair{"IM041", 1}}) {
            auto item = std::make_shared<P_Item>();
            item->id = id;
            item->quantity = owned;
            user->Inventory().push_back(item);
        }
    }

    void InPlay(BATTLE_TYPE type) {
        SetFrameLength(FRAME);
        gameplay->battleType = type;
        game->GoToBattle("SE001", 5);
        ASSERT_TRUE(RunUntilInPlay());
        StepFrames(3);
    }

    /// The battle player's client, which also asks for the time every 30 s of a long fight.
    void Connect() {
        BattleNetFixture::Connect(BATTLES);
        server.On("st", [](const devserver::Request&, devserver::Reply& reply) {
            engine::realtime::ParamObject time;
            time.PutLong("t", 1767225600000);
            reply.Answer(std::move(time));
        });
    }

    std::size_t Sent(int c) const { return BattleNetFixture::Sent("bs", c).size(); }
    bool SlotShown(int slot) const { return hud->potionButton.at(static_cast<std::size_t>(slot))->GetGameObject().ActiveSelf(); }
    const std::string& Cooldown(int slot) const { return hud->potionCooldwn.at(static_cast<std::size_t>(slot))->text; }
};

TEST_F(BattleHudNetTest, PotionsCoolDownThirtySecondsAndAStageBattleAllowsThree) {
    Connect();
    EquipPotions();
    InPlay(BATTLE_TYPE::NORMAL_MODE);
    ASSERT_TRUE(SlotShown(0) && SlotShown(1));
    Step(0.2);
    EXPECT_EQ(hud->labelpotionValue[0]->text, "3");
    const std::size_t items = Sent(11), stats = Sent(13);

    hud->UsePotion(0);
    StepFrames(2);
    EXPECT_EQ(Sent(11), items + 1);
    EXPECT_EQ(Sent(13), stats + 1);
    EXPECT_EQ(Cooldown(0), "30");
    EXPECT_FALSE(hud->potionButton[0]->interactable);
    // A press on the cooling slot drinks nothing but still asks for the health.
    hud->UsePotion(0);
    StepFrames(2);
    EXPECT_EQ(Sent(11), items + 1);
    EXPECT_EQ(Sent(13), stats + 2);
    Step(1.0);
    EXPECT_EQ(Cooldown(0), "29");
    // The last IM041: its button goes at once; its cool-down still runs out later.
    hud->UsePotion(1);
    StepFrames(2);
    EXPECT_FALSE(SlotShown(1));
    EXPECT_EQ(hud->potionUsed, 2);
    Step(29.5);
    ASSERT_TRUE(gameplay->IsGameplay());
    EXPECT_TRUE(hud->isPotionReady[0]);
    EXPECT_TRUE(hud->potionButton[0]->interactable);
    EXPECT_FALSE(hud->potionCooldwn[0]->GetGameObject().ActiveSelf());
    // The third use still drinks and asks, then both slots are gone for the battle.
    hud->UsePotion(0);
    StepFrames(2);
    EXPECT_EQ(Sent(11), items + 3);
    EXPECT_EQ(Sent(13), stats + 4);
    EXPECT_FALSE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_EQ(Cooldown(0), "30");
    Step(1.0);
    EXPECT_EQ(Cooldown(0), "29") << "the used slot still counts down";
}

TEST_F(BattleHudNetTest, AGauntletAllowsMoreThanThreePotions) {
    Connect();
    EquipPotions();
    UserDataManager::Instance()->GetPotionById("IM040")->quantity = 9;
    UserDataManager::Instance()->userData.equippedPotion[0]->q = 9;
    InPlay(BATTLE_TYPE::GAUNTLET_MODE);
    for (int use = 0; use < 4; ++use) {
        SCOPED_TRACE(use);
        ASSERT_TRUE(hud->isPotionReady[0]);
        hud->UsePotion(0);
        StepFrames(2);
        Step(30.1);
        ASSERT_TRUE(gameplay->IsGameplay());
    }
    EXPECT_TRUE(SlotShown(0));
    EXPECT_EQ(hud->potionUsed, 4);
}

TEST_F(BattleHudNetTest, ANoSignalPingShowsTheMarkAndTheBadSignalColour) {
    Connect();
    InPlay(BATTLE_TYPE::NORMAL_MODE);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const struct {
        int latency;
        bool mark;
        int colourOf;
    } cases[] = {{0, true, 500}, {80, false, 80}, {450, false, 450}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.latency);
        hud->SetSignal(c.latency);
        Step(0.2);
        EXPECT_EQ(hud->noSignal->ActiveSelf(), c.mark);
        EXPECT_EQ(hud->signal->color, ui->GetSignalColor(c.colourOf));
        EXPECT_EQ(hud->lblLatency->text, std::to_string(c.latency));
        EXPECT_EQ(hud->lblLatency->color, ui->GetSignalColor(c.latency));
    }
}

} // namespace
