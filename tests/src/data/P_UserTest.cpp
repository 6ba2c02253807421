/*
 * Checks how a user's energy is turned into text and where setting it shows up. EnergyText is
 * static and needs no engine, while the fixture tests call SetEnergy in a started engine and read
 * the effect from GameManager's energyTicking and, once UIManager has a header, from its label and
 * timer bar. The limit is 100: at 99 the energy still ticks and the bar is shown, at 100 both
 * stop.
 */
#include "data/P_User.h"

#include <gtest/gtest.h>

#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"

namespace {

class P_UserTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }
};

TEST(P_UserEnergyTextTest, GreenAtTheMaximumAndAbove) {
    EXPECT_EQ(P_User::EnergyText(0), "0/100");
    EXPECT_EQ(P_User::EnergyText(99), "99/100");
    EXPECT_EQ(P_User::EnergyText(100), "<color=#00FF56FF>100</color>/100");
    EXPECT_EQ(P_User::EnergyText(130), "<color=#00FF56FF>130</color>/100");
}

TEST_F(P_UserTest, EnergyTellsTheControllerWhetherItTicksWithoutAHeader) {
    P_User user;
    user.SetEnergy(99);
    EXPECT_EQ(user.Energy(), 99);
    EXPECT_TRUE(GameManager::Instance()->energyTicking);
    user.SetEnergy(100);
    EXPECT_FALSE(GameManager::Instance()->energyTicking);
}

TEST_F(P_UserTest, EnergyShowsInTheHeaderWhenItExists) {
    const engine::Ref<engine::GameObject> headerObject = engine::GameObject::Create("UiHeader");
    const engine::Ref<engine::GameObject> bar = engine::GameObject::Create("TimerBar", headerObject->GetTransform());
    const engine::Ref<UiHeader> header = headerObject->AddComponent<UiHeader>();
    header->timerObject = bar;
    header->lblAmountEnergy = engine::GameObject::Create("Energy", headerObject->GetTransform())->AddComponent<engine::Text>();
    // The user gets no link to the header, so registering it with the UIManager singleton is what
    // connects them; this has to come before SetEnergy.
    UIManager::Instance()->header = header;

    P_User user;
    user.SetEnergy(99);
    EXPECT_TRUE(bar->ActiveSelf());
    EXPECT_EQ(header->lblAmountEnergy->text, "99/100");
    user.SetEnergy(100);
    EXPECT_FALSE(bar->ActiveSelf());
    EXPECT_EQ(header->lblAmountEnergy->text, "<color=#00FF56FF>100</color>/100");
    EXPECT_FALSE(GameManager::Instance()->energyTicking);
}

} // namespace
