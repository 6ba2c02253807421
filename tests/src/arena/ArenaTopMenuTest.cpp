/*
 * Drives the top menu through its own methods, such as Buy, Upgrade, Equip and ClickSkin, and
 * checks the profile, the rows and the buttons that result. OpenMenu comes first in each test,
 * because the rows must exist before Row or Select can reach them. Balances and the video state
 * are set before a top is selected, since the selection decides which buttons and overlays show.
 * Calling the methods directly, not through the buttons, shows that refusals come from the methods
 * themselves.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/SDKController.h"
#include "arena/UIHomeMenu.h"
#include "arena/UISkinList.h"
#include "arena/UITorqaList.h"
#include "arena/UITorqaMenu.h"
#include "engine/core/GameObject.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using State = arena::UIManager_Rondix::MENU_STATE;
using Skin = arena::ResourceManager_Rondix::CUSTOM_TEXTURE;

/// The arena at its top menu, its rows built.
class ArenaTopMenuTest : public arena::testing::ArenaTest {
protected:
    void OpenMenu() {
        EnterArena();
        // The wait must come before the rows are used: Row looks its id up with at, which throws
        // for a row that is not built yet.
        Step(2.0);   // the rows are built one a physics step
        Screens()->ChangeMenu(State::TORQAMENU);
        Step(0.5);
    }
    arena::UITorqaMenu& Menu() { return *Screens()->uiTorqaMenu; }
    arena::UITorqaList& Row(const std::string& id) { return *Menu().listTorqa.at(id); }
    // Also used to select the same top again after a balance changed, so that its buttons are
    // judged against the new amount.
    void Select(const std::string& id) {
        Row(id).SelectTorqa();
        Step(0.1);
    }
    bool Shown(const engine::OptRef<engine::Button>& button) { return button->GetGameObject().ActiveSelf(); }
    // Reads the profile's list and not the rows, so a purchase counts once it has reached the
    // player's data.
    bool Owns(const std::string& id) {
        const auto& owned = Game()->TorqaColledted();
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    engine::com::kv::platform::DesktopPlatformSingleton& Plugin() {
        return *GetEngine().GetSystem<engine::OutsideServices>()->DesktopPlatform();
    }
};

TEST_F(ArenaTopMenuTest, BuyingUpgradingAndEquippingTops) {
    OpenMenu();
    ASSERT_EQ(Menu().listTorqa.size(), Tables()->pTorqas.size());
    EXPECT_FALSE(Row("GD003").GetGameObject().ActiveSelf()) << "an uncollected Giga is never shown";
    // The last three characters are enough, because the text before them comes from the tables.
    EXPECT_EQ(Row("GD004").labelTorqaName->text.substr(Row("GD004").labelTorqaName->text.size() - 3), "LV1");

    // A Kilo priced 600 with 599 bits: the overlay, and buying changes nothing.
    Game()->SetBit(599);
    Select("GD004");
    EXPECT_TRUE(Shown(Menu().buyButton));
    EXPECT_TRUE(Menu().notEnoughBuyButton->ActiveSelf());
    // The overlay does not block a direct call, so Buy has to compare price and balance itself.
    Menu().Buy();
    EXPECT_FALSE(Owns("GD004"));
    Menu().Upgrade();
    EXPECT_FALSE(Owns("GD006")) << "an unowned Kilo is not upgraded";
    Game()->SetBit(600);
    Select("GD004");
    EXPECT_FALSE(Menu().notEnoughBuyButton->ActiveSelf());
    Menu().Buy();
    Step(0.2);
    // The price equals the balance, so 600 - 600 leaves 0. The exact amount must be enough, and
    // the bought top is equipped without a further call.
    EXPECT_EQ(Game()->Bit(), 0);
    EXPECT_TRUE(Owns("GD004"));
    EXPECT_EQ(Game()->TorqaIdEquipped(), "GD004");

    // Upgrading the owned Kilo with crystals: its Giga takes its place in the list and is equipped.
    Game()->SetCrystal(600);
    Select("GD004");
    EXPECT_TRUE(Shown(Menu().upgradeButton));
    EXPECT_FALSE(Menu().notEnoughUpgradeButton->ActiveSelf());
    Menu().Upgrade();
    Step(0.2);
    EXPECT_EQ(Game()->Crystal(), 0);
    EXPECT_TRUE(Owns("GD006"));
    EXPECT_EQ(Game()->TorqaIdEquipped(), "GD006");
    EXPECT_EQ(Game()->UpgradeTorqaCount(), 1);
    EXPECT_FALSE(Row("GD004").GetGameObject().ActiveSelf());
    EXPECT_TRUE(Row("GD006").GetGameObject().ActiveSelf());
    EXPECT_TRUE(Row("GD006").fullyUpgraded->ActiveSelf());
    // With 5000 crystals the price of 600 cannot be the reason for a refusal, so the unchanged
    // count shows that the finished upgrade is.
    Game()->SetCrystal(5000);
    Select("GD004");
    Menu().Upgrade();
    EXPECT_EQ(Game()->UpgradeTorqaCount(), 1) << "a Kilo is upgraded once";

    // Equipping another owned top.
    Select("GD001");
    EXPECT_TRUE(Shown(Menu().equip));
    Menu().Equip();
    Step(0.2);
    EXPECT_EQ(Game()->TorqaIdEquipped(), "GD001");
    EXPECT_TRUE(Row("GD001").equipped->ActiveSelf());
}

TEST_F(ArenaTopMenuTest, TheShopBadgeLightsForWhatCanBeBoughtOrUpgraded) {
    struct Case {
        const char* name;
        std::vector<std::string> owned;
        int bits;
        int crystals;
        bool lit;
    };
    // GD001 and its Giga GD003 are owned in every case, so that pair has nothing left to sell. In
    // the second case 1200 crystals light nothing, because a Giga is reached by upgrading an owned
    // Kilo and bits are 0. The last case is one short of 600 in both currencies.
    const Case cases[] = {
        {"nothing affordable", {"GD001", "GD003"}, 0, 0, false},
        {"crystals match an uncollected Giga's price only", {"GD001", "GD003"}, 0, 1200, false},
        {"bits buy a Kilo", {"GD001", "GD003"}, 600, 0, true},
        {"crystals upgrade an owned Kilo", {"GD001", "GD003", "GD004"}, 0, 600, true},
        {"bits do not upgrade an owned Kilo", {"GD001", "GD003", "GD004"}, 599, 599, false},
    };
    OpenMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game()->SetTorqaColledted(c.owned);
        Game()->SetBit(c.bits);
        Game()->SetCrystal(c.crystals);
        Menu().Refresh();
        Step(0.1);
        // The menu's flag and the badge on the home screen are checked together, since the refresh
        // has to carry the result to both.
        EXPECT_EQ(Menu().ShopNotif, c.lit);
        EXPECT_EQ(Screens()->uiHome->shopNotif->ActiveSelf(), c.lit);
    }
}

TEST_F(ArenaTopMenuTest, AFreeTopIsOnlyAnUnownedKilo) {
    OpenMenu();
    // Set before the selection, which is where the free buttons are shown or hidden.
    Plugin().script.rewardedLoaded = true;
    Select("GD004");
    EXPECT_TRUE(Shown(Menu().freeTorqaButton));
    EXPECT_TRUE(Shown(Menu().freeUpgradeButton));
    // The button is shown although GD004 is not owned, so the refusal has to happen inside the
    // call.
    Menu().FreeUpgrade();
    Step(0.2);
    EXPECT_FALSE(Owns("GD006")) << "no free upgrade of a top not owned";
    Select("GD004");
    Menu().FreeTorqa();
    Step(0.2);
    EXPECT_TRUE(Owns("GD004"));
    // Counting the entries catches a duplicate id, which Owns would not notice.
    const std::size_t owned = Game()->TorqaColledted().size();
    Select("GD004");
    Menu().FreeTorqa();
    Step(0.2);
    EXPECT_EQ(Game()->TorqaColledted().size(), owned) << "an owned top is not given twice";
    Menu().FreeUpgrade();
    Step(0.2);
    EXPECT_TRUE(Owns("GD006"));
    EXPECT_EQ(Game()->Crystal(), 1000) << "the video pays the upgrade";
    Plugin().script.rewardedLoaded = false;
    Select("GD001");
    EXPECT_FALSE(Shown(Menu().freeTorqaButton));
}

TEST_F(ArenaTopMenuTest, LockedSkinsAreRefusedAndAResumeUnlocksOne) {
    // Stored before the arena starts, so the start-up reads it. Skins 0 to 3 are then owned, four
    // of the fifteen.
    GetEngine().GetPrefs().SetInt("SAVED_SKIN", 3);
    OpenMenu();
    ASSERT_EQ(Menu().listSkin.size(), 15u);
    for (const auto& row : Menu().listSkin) {
        SCOPED_TRACE(static_cast<int>(row->skin));
        EXPECT_EQ(row->isOwned, static_cast<int>(row->skin) <= 3);
    }
    EXPECT_EQ(Menu().listSkin[0]->labelSkinName->text, "Default");
    EXPECT_EQ(Menu().listSkin[4]->labelSkinName->text, "Unlocks in 4 Day");
    Menu().listSkin[4]->ClickSkin();
    EXPECT_EQ(Game()->skinEquipped, Skin::DEFAULT) << "a locked skin is not applied";
    Menu().listSkin[3]->ClickSkin();
    EXPECT_EQ(Game()->skinEquipped, Skin::WATER);
    EXPECT_TRUE(Menu().listSkin[3]->equipped->ActiveSelf());

    // The day check of a resume unlocks one more while the list exists.
    Game()->UnlockNewSkin();
    // Leaving and reopening the menu brings the existing rows up to date. The unlock raised the
    // count from 3 to 4, so row 4 is now owned.
    Screens()->ChangeMenu(State::HOME);
    Step(1.0);
    Screens()->ChangeMenu(State::TORQAMENU);
    Step(0.5);
    EXPECT_TRUE(Menu().listSkin[4]->isOwned);
    Menu().listSkin[4]->ClickSkin();
    EXPECT_EQ(Game()->skinEquipped, Skin::GOLD);
}

} // namespace
