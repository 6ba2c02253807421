// The shop, the Torqa shop, the rewarded-advert popup, the item-source popup and the rate-us popup
// over the shipped sample tables and templates: tab filling, the buy road with one purchase in
// flight, discounts and refreshes, the advert entry points and the rate-us count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ScreenManagerFixture.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Ads.h"
#include "data/P_Answers.h"
#include "data/P_Item.h"
#include "data/P_Shop.h"
#include "data/B_TypeTables.h"
#include "data/P_Torqa.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/ResponseDecoder.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/meta/RewardedAdsList.h"
#include "ui/meta/ShopList.h"
#include "ui/meta/TorqaShopList.h"
#include "ui/meta/UINavigationPopUp.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiShopMenu.h"

namespace {

using CODE = N_Constants::REQUEST::CODE;
using engine::Ref;

// Builds one row of the shop list: fid and fiq are what is paid, tid and tiq what is received. The
// price is per unit, not per step: 30 with a step of 5 costs 150 for the smallest purchase. The
// tab argument is the list number, so a battle shop entry needs 8, not its state 7.
P_Shop Entry(std::string id, std::string from, int price, std::string to, int step, int tab, std::int64_t open = 1) {
    P_Shop entry;
    entry.id = std::move(id);
    entry.fid = std::move(from);
    entry.fiq = price;
    entry.tid = std::move(to);
    entry.tiq = step;
    entry.st = tab;
    entry.dop = open;
    return entry;
}

// A test calls Start first, since shop, user and game are unset until then. SetShop follows with
// the list, and OpenShop or one of the shop's tab methods then fills the cells from it.
class ShopScreensTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables;
        std::string error;
        // A failed load ends SetUp here, before half-read tables can be installed, and the
        // framework then skips the test body.
        ASSERT_TRUE(TableLoader::LoadFolderNow(std::string(X_DatabaseManager::DATA_ROOT) + X_DatabaseManager::DEFAULT_FOLDER,
                                               tables, error))
            << error;
        testtables::Install(std::move(tables));
    }

    // The order matters: the user is signed in and given tokens before the screens load, and
    // ui->shopMenu is fetched after LoadAllScreens because that call creates the screens.
    void Start(int bits, int crystals, int tokens) {
        user = SignIn(bits, crystals, 0);
        user->userData.tutorialStep = 8;
        user->SetBattleToken(tokens);
        LoadAllScreens();
        ui->HideTitleScreen();
        shop = ui->shopMenu;
        game = GameManager::Instance();
    }

    // Changes the data but does not redraw a tab that is already showing. A test has to switch to
    // the tab, or open the shop on it, before the new entries appear as cells.
    void SetShop(std::vector<P_Shop> entries) { DataViewManager::Instance()->RefreshShopData(&entries); }

    void OpenShop(ShopState tab) {
        // The tab is chosen before the menu is shown, because opening fills whichever tab
        // stateShowed names; with None it would fill nothing.
        shop->stateShowed = tab;
        ui->ShowShopMenu();
        StepFixed(12);
        Step(0.2);
    }

    // Cells are kept for reuse when a list shrinks, so the vector's size says how many were ever
    // needed at once. The number on show has to be counted from the active ones, with unset
    // references skipped.
    static int ActiveCells(const std::vector<Ref<ShopList>>& cells) {
        int n = 0;
        for (const Ref<ShopList>& cell : cells) n += cell && cell->GetGameObject().ActiveSelf();
        return n;
    }

    // Imitates a server answer. In these tests status 1 is an acceptance and 0 a refusal; obj
    // stays unset, so an accepted purchase has to attach its transaction afterwards.
    static N_Packet Answer(CODE code, int sub, int status) {
        N_Packet packet;
        packet.code = code;
        packet._msg = sub;
        packet.status = status;
        return packet;
    }

    // Returns an empty string when no message is up, and a placeholder when one is up without
    // title-layout text, so that a caller can tell the two apart.
    std::string TakeMessage() {
        StepFrames(3);
        if (!ui->messagePopup->IsShown()) return "";
        std::string text = ui->messagePopup->lblMessageHaveTitle ? ui->messagePopup->lblMessageHaveTitle->text : "";
        // Taking the message also closes it; otherwise a later call would find the same popup and
        // report it as a new message.
        ui->messagePopup->GetGameObject().SetActive(false);
        return text.empty() ? "(shown)" : text;
    }

    Ref<UserDataManager> user;
    Ref<UiShopMenu> shop;
    Ref<GameManager> game;
};

TEST_F(ShopScreensTest, TabCellsOnlyGrowAndASwitchDeactivatesTheTabBefore) {
    Start(1000, 1000, 10);
    SetShop({Entry("E1", "IM001", 10, "IM040", 1, 4), Entry("E2", "IM001", 10, "IM041", 1, 4),
             Entry("E3", "IM001", 10, "IM042", 1, 4), Entry("P1", "IM001", 10, "IM040", 1, 5),
             Entry("B1", "IM174", 2, "IM064", 1, 8)});
    OpenShop(ShopState::Elite);
    ASSERT_EQ(shop->eliteShopList.size(), 3u);
    EXPECT_EQ(ActiveCells(shop->eliteShopList), 3);
    EXPECT_TRUE(shop->verticalContainer->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shop->recommendContainer->GetGameObject().ActiveSelf());
    // The glow buttons are indexed by tab position, not by list number: Elite reads list 4 but
    // lights index 3.
    EXPECT_TRUE(shop->glowButton[3]->ActiveSelf());

    // Potion shares the vertical container: the Elite cells go before the Potion cells show.
    shop->ShowPotionShop();
    StepFixed(3);
    EXPECT_EQ(ActiveCells(shop->eliteShopList), 0);
    EXPECT_EQ(ActiveCells(shop->potionList), 1);

    // The battle shop (state 7) reads list 8.
    shop->ShowBattleShop();
    StepFixed(3);
    ASSERT_EQ(shop->battleShopList.size(), 1u);
    EXPECT_EQ(shop->battleShopList[0]->shopItemId, "B1");

    // A shorter Elite list keeps the cells and leaves the surplus inactive; a longer one adds.
    SetShop({Entry("E1", "IM001", 10, "IM040", 1, 4)});
    // The battle shop is showing at this point, so this is a real switch and the one-entry list is
    // read. Three cells exist from before; one stays active and two are switched off.
    shop->ShowEliteShop();
    StepFixed(3);
    EXPECT_EQ(shop->eliteShopList.size(), 3u);
    EXPECT_EQ(ActiveCells(shop->eliteShopList), 1);
    // The tab already shown refills nothing.
    SetShop({Entry("E1", "IM001", 10, "IM040", 1, 4), Entry("E2", "IM001", 10, "IM041", 1, 4)});
    // The data now holds two Elite entries, but Elite is already the shown tab, so the call
    // returns without reading them and the count stays at 1 instead of becoming 2.
    shop->ShowEliteShop();
    StepFixed(3);
    EXPECT_EQ(ActiveCells(shop->eliteShopList), 1);
}

TEST_F(ShopScreensTest, NoneRefillsNothingAndAnEmptyRecommendSaysSo) {
    Start(1000, 1000, 10);
    OpenShop(ShopState::Recommend);
    EXPECT_TRUE(shop->labelEmptyRecommendItem->ActiveSelf()) << "no list arrived yet";
    SetShop({Entry("R1", "IM001", 10, "IM040", 1, 1)});
    ui->SetState(UIManager::ViewState::Workshop, true);   // resets the tab to None
    StepFixed(12);
    EXPECT_EQ(shop->stateShowed, ShopState::None);
    // Opening the menu with no tab chosen still refreshes the currency labels, which is why the
    // token label reads 10 although no cell was made.
    ui->ShowShopMenu();
    StepFixed(12);
    EXPECT_TRUE(shop->recommendList.empty()) << "None fills no tab";
    EXPECT_EQ(shop->labelValueBattleToken->text, "10");
    shop->ShowRecommend();
    StepFixed(3);
    EXPECT_EQ(ActiveCells(shop->recommendList), 1);
    EXPECT_FALSE(shop->labelEmptyRecommendItem->ActiveSelf());
}

// Affordability is checked twice with different amounts. The press tests the price of one step,
// which decides whether the buy popup opens; the confirm tests the price of the chosen quantity,
// which decides whether a request goes out.
TEST_F(ShopScreensTest, ThePressChecksOneStepAndTheConfirmTheTotal) {
    Start(150, 1000, 10);
    SetShop({Entry("R1", "IM001", 100, "IM040", 1, 1),
             // A bit pack for crystals whose one step is affordable but whose total is not.
             Entry("BP", "IM087", 400, "IM088", 3, 3)});
    OpenShop(ShopState::Recommend);
    ASSERT_EQ(ActiveCells(shop->recommendList), 1);
    shop->recommendList[0]->ClickBtn();
    StepFrames(2);
    ASSERT_TRUE(shop->buyPopUp->ActiveSelf()) << "100 of 150 bits";
    EXPECT_EQ(shop->priceItem, 100);
    // With 150 bits and a price of 100 this selects 2, one more than the balance can pay. That
    // gives the confirm a total of 200 to refuse after the press had passed with 100.
    shop->MaxBuy();
    EXPECT_EQ(shop->valueBuy, 2);
    EXPECT_EQ(shop->priceItem, 200);
    shop->BuyItem();
    // Reading the message also clears it, so the empty result expected at the end of this test
    // belongs to the crystal press alone.
    EXPECT_NE(TakeMessage(), "") << "the total of 200 is short: the Bit shortage message";
    EXPECT_FALSE(game->isBuyItem) << "nothing was sent";

    shop->ShowBit();
    StepFixed(3);
    ASSERT_EQ(ActiveCells(shop->bitList), 1);
    shop->bitList[0]->ClickBtn();
    Step(0.5);
    EXPECT_FALSE(shop->buyPopUp->ActiveSelf()) << "400 a step of 3 is 1200 crystals: the popup stays shut";
    // Unlike the bit shortage above, a press that lacks crystals raises no message popup.
    EXPECT_EQ(TakeMessage(), "");
}

// The purchase is recorded when it is sent, and the answer is applied from that record. The
// selection on screen can change in the meantime, so reading it when the answer arrives would
// charge for the wrong entry.
TEST_F(ShopScreensTest, OnePurchaseInFlightAppliesWhatWasSent) {
    Start(1000, 0, 0);
    SetShop({Entry("P1", "IM001", 30, "IM040", 5, 5), Entry("P2", "IM001", 7, "IM041", 1, 5)});
    OpenShop(ShopState::Potion);
    ASSERT_EQ(ActiveCells(shop->potionList), 2);
    shop->potionList[0]->ClickBtn();
    StepFrames(2);
    // The quantity opens at one step, not at one unit: 5 units at 30 each make the 150 checked
    // next.
    EXPECT_EQ(shop->valueBuy, 5);
    EXPECT_EQ(shop->priceItem, 150);
    shop->BuyItem();
    EXPECT_TRUE(game->isBuyItem);
    EXPECT_TRUE(ui->IsLoadingProccesActive()) << "the busy overlay stands until the answer";
    // A second entry chosen and confirmed while the first answer is out sends nothing.
    Step(0.5);
    shop->potionList[1]->ClickBtn();
    StepFrames(2);
    shop->BuyItem();
    // The record must still name the first entry, although P2 has been pressed and confirmed
    // since. The assertion also guards the dereference that follows.
    ASSERT_TRUE(shop->purchaseSent);
    EXPECT_EQ(shop->purchaseSent->entryId, "P1");

    auto tx = std::make_shared<P_TxShop>();
    tx->txId = "P1";
    N_Packet accepted = Answer(CODE::DO_EXCHANGE, -1, 1);
    accepted.obj = tx;
    game->OnPacketReceived(accepted);
    StepFixed(3);
    // 1000 less 150 leaves 850. Had the later choice been used, 7 would have been taken and 993
    // left.
    EXPECT_EQ(user->Bit(), 850) << "the price that was sent, not the entry chosen later";
    ASSERT_TRUE(user->GetItemById("IM040"));
    Step(0.5);
    EXPECT_TRUE(shop->purchasedPopUp->ActiveSelf());
    EXPECT_FALSE(game->isBuyItem);
    // A refusal also ends the purchase: the overlay goes and the next confirm is sent.
    shop->ClosePurchasedPopUp();
    Step(0.5);
    shop->potionList[1]->ClickBtn();
    StepFrames(2);
    shop->BuyItem();
    // The refusal carries no transaction. Both the in-flight flag and the overlay must still be
    // cleared, or no further purchase could be confirmed, and the balance must stay at 850 without
    // the 7 for P2.
    game->OnPacketReceived(Answer(CODE::DO_EXCHANGE, -1, 0));
    StepFrames(3);
    EXPECT_FALSE(game->isBuyItem);
    EXPECT_FALSE(ui->IsLoadingProccesActive());
    EXPECT_EQ(user->Bit(), 850);
}

TEST_F(ShopScreensTest, TheTorqaShopDiscountsAndOffersOnlyTheLastList) {
    Start(100000, 0, 0);
    // GD001 (Kilo) unlocked: its Mega GD002 costs a quarter less; GD004 evolved: GD005 does not.
    const auto state = [](const char* id, UnlockTorqaState unlock) {
        // The rank comes from the installed tables, and an id that is missing there or has no rank
        // becomes None instead of being dereferenced.
        const std::shared_ptr<P_Torqa> torqa = DataViewManager::Instance()->GetTorqaByID(id);
        return TorqaState{torqa && torqa->rank ? static_cast<TorqaRank>(torqa->rank->id) : TorqaRank::None, unlock, torqa};
    };
    // These states go in before SetData, because the rows' prices and ownership marks depend on
    // them.
    user->userData.torqasState = {state("GD001", UnlockTorqaState::Unlocked), state("GD002", UnlockTorqaState::Locked),
                                  state("GD004", UnlockTorqaState::Evolved), state("GD005", UnlockTorqaState::Locked)};
    const Ref<UITorqaShop> torqaShop = ui->torqaShop;
    // T1 drops from 1000 to 750 because its Kilo is unlocked. T2 would drop from 999 to 750 under
    // the same rule, but its Kilo is evolved, so the full 999 stands. T3 offers a Kilo the user
    // already has and is marked as owned.
    torqaShop->SetData(std::vector<P_Shop>{Entry("T1", "IM001", 1000, "GD002", 1, 9), Entry("T2", "IM001", 999, "GD005", 1, 9),
                                           Entry("T3", "IM001", 500, "GD001", 1, 9)});
    StepFixed(12);
    // The filled counts tell how many rows belong to the current list. The row vectors can be
    // longer after a refresh, so code that walks them has to stop at these counts.
    ASSERT_EQ(torqaShop->filledMega, 2);
    ASSERT_EQ(torqaShop->filledKilo, 1);
    EXPECT_EQ(torqaShop->torqaShopListMega[0]->price, 750);
    EXPECT_EQ(torqaShop->torqaShopListMega[1]->price, 999) << "an evolved Kilo gives no discount";
    EXPECT_TRUE(torqaShop->torqaShopListKilo[0]->isOwn);
    EXPECT_TRUE(ui->TorqaShopAvailable());

    // A refresh with fewer tops: the surplus row is neither shown nor counted.
    torqaShop->SetData(std::vector<P_Shop>{Entry("T1", "IM001", 1000, "GD002", 1, 9)});
    StepFixed(6);
    EXPECT_EQ(torqaShop->filledMega, 1);
    EXPECT_EQ(torqaShop->filledKilo, 0);
    EXPECT_FALSE(torqaShop->kiloToggle->GetGameObject().ActiveSelf()) << "an emptied rank has no tab";
    // Showing a rank switches its rows on, which is where a leftover row could come back. Row 1
    // still exists from the first list, so it can be indexed, but it lies past filledMega and must
    // stay inactive.
    torqaShop->ShowTorqaItems(TorqaRank::Mega);
    EXPECT_TRUE(torqaShop->torqaShopListMega[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(torqaShop->torqaShopListMega[1]->GetGameObject().ActiveSelf());
    // An empty list is a valid answer and makes the shop unavailable, although its rows still
    // exist.
    torqaShop->SetData(std::vector<P_Shop>{});
    StepFixed(6);
    EXPECT_FALSE(ui->TorqaShopAvailable());
}

TEST_F(ShopScreensTest, TheItemSourcePopupKeepsItsFramesForKindsWithoutSources) {
    Start(0, 0, 0);
    const Ref<UINavigationPopUp> popup = ui->navigationPopUp;
    popup->SetData("IM040");   // a potion: arcade, battle shop, potion shop
    EXPECT_TRUE(popup->arcadeFrame->ActiveSelf());
    EXPECT_TRUE(popup->potionShopFrame->ActiveSelf());
    EXPECT_FALSE(popup->shadowFightFrame->ActiveSelf());
    EXPECT_FALSE(popup->recommendShopFrame->ActiveSelf());
    // No source frames are defined for this kind, so those of the potion shown before remain. This
    // step therefore depends on IM040 having been set first.
    popup->SetData("IM993");   // kind 0: the frames stay, the texts change
    EXPECT_TRUE(popup->potionShopFrame->ActiveSelf());
    EXPECT_EQ(popup->potionItemName->text, DataViewManager::Instance()->GetItemByID("IM993")->name);
    // A kind that has sources replaces the whole set: the potion's arcade frame has to go off as
    // well as the shadow battle's going on.
    popup->SetData("IM174");   // a battle token: only the shadow battle
    EXPECT_TRUE(popup->shadowFightFrame->ActiveSelf());
    EXPECT_FALSE(popup->arcadeFrame->ActiveSelf());
}

TEST_F(ShopScreensTest, AWatchPressHidesTheEntryPointsOnlyWhenAVideoStarts) {
    Start(0, 0, 0);
    auto* outside = GetEngine().GetSystem<engine::OutsideServices>();
    // Held by reference, so changing rewardedLoaded below takes effect on the next WatchAds call.
    auto& script = outside->DesktopPlatform()->script;
    const Ref<UIRewardedAds> popup = ui->uiRewardedAds;
    N_PossibleRewardedAdses rewards;
    rewards.c.resize(2);
    rewards.c[0].id = 1;
    rewards.c[0].iid = "IM087";
    rewards.c[0].q = 5;
    rewards.c[1].id = 2;
    rewards.c[1].iid = "IM404";   // missing from the tables: the stand-in item
    rewards.c[1].q = 1;
    popup->SetData(rewards);
    ASSERT_EQ(popup->listAds.size(), 2u);
    // The unknown item id still yields a row with a usable item, so the row count matches the
    // rewards and itm can be read without a null check here.
    EXPECT_EQ(popup->listAds[1]->itm->id, "IM993");
    EXPECT_TRUE(shop->rewardedAdsPopUpButton->ActiveSelf());
    EXPECT_TRUE(ui->home->freeCrystal->ActiveSelf());

    script.rewardedLoaded = false;
    popup->listAds[0]->WatchAds();
    EXPECT_TRUE(shop->rewardedAdsPopUpButton->ActiveSelf()) << "no video: the entry points stay";
    EXPECT_TRUE(ui->home->rewardAdsBox->ActiveSelf());

    // The same row is pressed again with nothing changed but the video being available, which ties
    // the hiding to the video's start and not to the press.
    script.rewardedLoaded = true;
    popup->listAds[0]->WatchAds();
    EXPECT_FALSE(shop->rewardedAdsPopUpButton->ActiveSelf());
    EXPECT_FALSE(ui->home->freeCrystal->ActiveSelf());

    // A shorter list reuses the first row and leaves the other inactive; the entry points return.
    rewards.c.resize(1);
    // New data brings the entry points back after the watched video hid them; a list with one
    // reward is enough for that.
    popup->SetData(rewards);
    EXPECT_EQ(popup->listAds.size(), 2u);
    EXPECT_TRUE(popup->listAds[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(popup->listAds[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(shop->rewardedAdsPopUpButton->ActiveSelf());
}

// Each trigger adds one to the stored count, and the popup shows once the count is at least 8.
// From 0 that takes 8 exits, from 6 it takes 2, and from 9 the first exit asks with a count of 10,
// so a count already past 8 is not missed. A stored answer stops both the asking and the counting.
TEST_F(ShopScreensTest, RateUsCountsOnFromTheStoredValues) {
    struct Case {
        int storedCount;
        int storedRated;
        int exitsToAsk;  // 0: never asked
    };
    const Case cases[] = {{0, 0, 8}, {6, 0, 2}, {9, 0, 1}, {3, 1, 0}};
    Start(0, 0, 0);
    engine::PlayerPrefs& prefs = GetEngine().GetPrefs();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored count " << c.storedCount << ", answered " << c.storedRated);
        prefs.SetInt(UiRateUsPopup::RATE_COUNT_STRING, c.storedCount);
        prefs.SetInt(UiRateUsPopup::RATED_STRING, c.storedRated);
        // The stored values have to be written before the popup is made, since it reads them at
        // that moment and later changes would not reach it.
        prefs.Save();
        // A popup made afresh, as in the next run: it reads both stored values when it is made.
        const Ref<engine::GameObject> made = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/RateUsPopUp"),
                                                                 Ref<engine::Transform>(ui->canvas->GetTransform()), false);
        const Ref<UiRateUsPopup> rateUs = made->GetComponent<UiRateUsPopup>();
        // Points the ui at the new popup, so that it no longer refers to the one from the load or
        // from the case before.
        ui->rateUsPopup = rateUs;
        int asked = 0;
        // Ten exits are more than the 8 that the longest case needs, so reaching the end with
        // asked at 0 means the prompt did not come. The loop stops at the first showing, which
        // keeps the count exact for the checks below.
        for (int exit = 1; exit <= 10 && asked == 0; ++exit) {
            rateUs->TriggerRateUs();
            StepFixed(4);
            if (rateUs->IsShown()) asked = exit;
        }
        EXPECT_EQ(asked, c.exitsToAsk);
        if (asked == 0) {
            EXPECT_EQ(prefs.GetInt(UiRateUsPopup::RATE_COUNT_STRING, 0), c.storedCount) << "an answered prompt counts nothing";
            continue;
        }
        // The exit that brings up the popup is counted too: a stored 6 with 2 exits leaves 8.
        EXPECT_EQ(prefs.GetInt(UiRateUsPopup::RATE_COUNT_STRING, 0), c.storedCount + asked);
        // Declining counts as an answer and stores the same flag that the fourth case starts with.
        rateUs->NotNowButton();
        StepFixed(2);
        EXPECT_EQ(prefs.GetInt(UiRateUsPopup::RATED_STRING, 0), 1);
        // The same popup is triggered again without being made anew, so the answer must also hold
        // within the current run and not just after the stored flag is read back.
        rateUs->TriggerRateUs();
        StepFixed(4);
        EXPECT_FALSE(rateUs->IsShown()) << "answered: never again";
    }
}

} // namespace
