// The shop in the running game against the devserver, driven by clicks: home to the shop and
// through every tab, purchases in Bit, Crystal and battle tokens with their shortages, a second
// confirm while the first answer is held, the Torqa shop's discounted top bought into the convert
// screen and a refresh with fewer tops, the advert popup with and without a video, the item
// sources and the rate-us prompt across restarts. Screenshots of each screen are kept (see
// `KeepScreenshot`).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "../../control/LoginRoadFixture.h"
#include "battle/GameplayManager.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/device/OutsideServices.h"
#include "engine/core/TextHelper.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/device/PlatformSingleton.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/RewardedAdsList.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/framework/UiMessagePopup.h"
#include "ui/meta/ShopList.h"
#include "ui/meta/TorqaShopList.h"
#include "ui/meta/UINavigationPopUp.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiQuit.h"
#include "ui/torqa/UiConvert.h"

namespace {

using engine::realtime::ParamObject;

nlohmann::json Offer(const char* id, const char* from, int price, const char* to, int step, int tab) {
    return {{"id", id}, {"fid", from}, {"fiq", price}, {"tid", to}, {"tiq", step}, {"st", tab}, {"dop", 1700000000000}};
}

/// The shop list: a pack with contents, an item the tables lack, a bit pack, an elite and a potion
/// offer, a chip, the battle shop's two codexes and tops of three ranks; with `fewerTops` the Torqa
/// shop keeps one Kilo only.
std::string ShopOffers(bool fewerTops) {
    nlohmann::json list = nlohmann::json::array({
        Offer("R1", "IM001", 100, "IM040", 1, 1), Offer("R2", "IM087", 20, "IM127", 1, 1),
        Offer("R3", "IM001", 10, "IM888", 1, 1), Offer("B1", "IM087", 10, "IM088", 1, 3),
        Offer("E1", "IM001", 50, "IM041", 1, 4), Offer("P1", "IM001", 30, "IM040", 5, 5),
        Offer("A1", "IM001", 200, "IM064", 1, 6), Offer("T1", "IM174", 3, "IM177", 1, 8),
        Offer("T2", "IM174", 3, "IM178", 1, 8), Offer("K1", "IM001", 300, "GD004", 1, 9)});
    if (!fewerTops) {
        for (const nlohmann::json& top : {Offer("K2", "IM001", 300, "GD007", 1, 9), Offer("M1", "IM001", 400, "GD005", 1, 9),
                                          Offer("G1", "IM001", 800, "GD003", 1, 9)})
            list.push_back(top);
    }
    return nlohmann::json{{"c", list}}.dump();
}

// The shop's popups are moved to the top of the canvas when they open.
constexpr const char* CANVAS_PATH = "UIManager/Canvas";
constexpr const char* HOME_PATH = "UIManager/Canvas/Home";
constexpr const char* SHOP_PATH = "UIManager/Canvas/ShopMenu";
constexpr const char* NAVIGATION_PATH = "UIManager/Canvas/NavigationPopup";
constexpr const char* TORQA_SHOP_PATH = "UIManager/Canvas/TorqaShop";

class ShopNetTest : public logintest::LoginRoadFixture {
protected:
    void PlayToHome() {
        StartGame();
        // The demo player with the Kilo of a second family as well, whose Mega is then sold at a discount.
        nlohmann::ordered_json script = DemoScript();
        PostLoginRecord(script)["Torqas"] = "GD001;GD002;GD004";
        LoadScript(script.dump());
        AnswerNoNews();   // closing the news would hand over to the daily reward, which pays Bit
        server.On("shp", [fewer = fewerTops](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(ParamObject().PutInt("s", 1).PutUtfString("j", ShopOffers(*fewer)));
        });
        // "E1" stands for an offer the server refuses; every other one is accepted.
        server.On("doe", [](const devserver::Request& request, devserver::Reply& reply) {
            const std::string tx = request.params.GetUtfString("tx");
            if (tx == "E1") {
                reply.Answer(ParamObject().PutInt("s", 0).PutUtfString("m", "Sold out"));
                return;
            }
            reply.Answer(ParamObject().PutInt("s", 1).PutUtfString("tx", tx).PutInt("q", request.params.GetInt("q")));
        });
        StartUpToTheLogin();
        ChooseRegion();
        ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
        StepFrames(10);
        shop = ui->shopMenu;
        users = UserDataManager::Instance();
    }

    /// The shop list in (the login's own refresh may have brought it already).
    void Refresh() {
        game->RefreshShop({});
        ASSERT_TRUE(StepUntil([] { return DataViewManager::Instance()->GetShopItems(9).has_value(); }, 300));
        StepFixed(10);
    }

    /// The stored account logged in again after a restart, at home.
    void LogInAgain() {
        StartUpToTheLogin();
        ChooseRegion();
        ASSERT_TRUE(StepUntil([this] { return AtHome(); }));
        StepFrames(10);
        shop = ui->shopMenu;
        users = UserDataManager::Instance();
    }

    /// The demo stage entered from home and left through the pause's quit: one counted exit.
    void LeaveABattle() {
        const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
        gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
        game->GoToBattle("SE001", 5);
        ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1200));
        Step(0.5);
        ASSERT_TRUE(Ui().Click(ui->gameplay->GetPauseButton()->GameObjectRef()));
        Step(0.5);
        ASSERT_TRUE(Ui().Click(ui->pausePopup->GetTransform().Find("Frame/Quit")->GameObjectRef()));
        Step(0.5);
        ASSERT_TRUE(Ui().Click(ui->quit->GetTransform().Find("Frame/Yes")->GameObjectRef()));
        ASSERT_TRUE(StepUntil([this] { return AtHome() || ui->rateUsPopup->IsShown(); }, 600));
        StepFrames(5);
    }

    static int Active(const std::vector<engine::Ref<ShopList>>& cells) {
        int n = 0;
        for (const auto& cell : cells) n += cell && cell->GetGameObject().ActiveSelf();
        return n;
    }

    engine::Ref<UiShopMenu> shop;
    engine::Ref<UserDataManager> users;
    /// Read by the devserver's thread: the next shop lists offer fewer tops.
    std::shared_ptr<std::atomic<bool>> fewerTops = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(ShopNetTest, EveryTabPurchasesInBitAndCrystalOneInFlightAndTheTorqaShopAfterARefreshWithFewerTops) {
    PlayToHome();
    Refresh();
    // Home's shop button opens the Recommend tab.
    ASSERT_TRUE(Ui().Click(std::string(HOME_PATH) + "/BottomButtons/Shop"));
    ASSERT_TRUE(StepUntil([this] { return shop->IsShown() && Active(shop->recommendList) == 3; }, 200));
    EXPECT_EQ(shop->stateShowed, ShopState::Recommend);
    const engine::Ref<ShopList> missing = shop->recommendList[2];
    EXPECT_EQ(missing->id, "IM993");
    EXPECT_TRUE(missing->buttonUpdateGame->ActiveSelf());
    EXPECT_FALSE(missing->buttonBuyItemFrom->ActiveSelf());
    EXPECT_EQ(shop->recommendList[1]->unpackItems.size(), 3u) << "the starter pack lists its contents";
    Step(1);
    KeepScreenshot("shop-recommend.png");
    // Each tab through its button on the left.
    struct Tab {
        const char* button;
        std::vector<engine::Ref<ShopList>> UiShopMenu::*cells;
        int offers;
    };
    const Tab tabs[] = {{"Bit", &UiShopMenu::bitList, 1},           {"Elite", &UiShopMenu::eliteShopList, 1},
                        {"Potion", &UiShopMenu::potionList, 1},     {"Augmented", &UiShopMenu::augChipList, 1},
                        {"BattleShop", &UiShopMenu::battleShopList, 2}};
    for (const Tab& tab : tabs) {
        SCOPED_TRACE(tab.button);
        ASSERT_TRUE(Ui().Click(std::string(SHOP_PATH) + "/LeftArea/LeftButtons/" + tab.button + "/Button"));
        StepFixed(3);
        EXPECT_EQ(Active((*shop).*tab.cells), tab.offers);
        Step(0.5);
        KeepScreenshot(std::string("shop-") + tab.button + ".png");
    }

    // Five potions a step, two steps, for Bit.
    ASSERT_TRUE(Ui().Click(std::string(SHOP_PATH) + "/LeftArea/LeftButtons/Potion/Button"));
    StepFixed(3);
    const int bits = users->Bit();
    ASSERT_TRUE(Ui().Click(shop->potionList[0]->GameObjectRef()));
    Step(0.5);
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/BuyPopUp/Frame/ChangeValue/Plus"));
    ASSERT_EQ(shop->valueBuy, 10);
    EXPECT_EQ(Ui().Text(std::string(CANVAS_PATH) + "/BuyPopUp/Frame/PriceBack/Price"), "300");
    KeepScreenshot("shop-buy-popup.png");
    server.ClearLog();
    server.HoldAnswers(true);
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/BuyPopUp/Frame/Buy"));
    ASSERT_TRUE(StepUntil([this] { return server.CountRequests("doe") == 1; }, 200));
    // A second confirm while the answer is held sends nothing.
    Step(0.5);
    shop->potionList[0]->ClickBtn();
    StepFrames(2);
    shop->BuyItem();
    StepFixed(10);
    EXPECT_EQ(server.CountRequests("doe"), 1u);
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([this] { return !game->isBuyItem; }, 200));
    Step(0.5);
    EXPECT_EQ(users->Bit(), bits - 300);
    EXPECT_TRUE(shop->purchasedPopUp->ActiveSelf());
    KeepScreenshot("shop-purchased-popup.png");
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/PurchasedPopUp/Frame/Okay"));
    Step(0.5);

    // A bit pack for Crystal: one step, the Crystal taken off, the pack in the inventory.
    const int crystals = users->Crystal();
    const std::shared_ptr<P_Item> held = users->GetItemById("IM088");
    const int packs = held ? held->quantity : 0;
    ASSERT_TRUE(Ui().Click(std::string(SHOP_PATH) + "/LeftArea/LeftButtons/Bit/Button"));
    StepFixed(3);
    ASSERT_TRUE(Ui().Click(shop->bitList[0]->GameObjectRef()));
    Step(0.5);
    EXPECT_EQ(shop->valueBuy, 1);
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/BuyPopUp/Frame/Buy"));
    ASSERT_TRUE(StepUntil([this] { return !game->isBuyItem && shop->purchasedPopUp->ActiveSelf(); }, 200));
    EXPECT_EQ(users->Crystal(), crystals - 10);
    EXPECT_EQ(users->Bit(), bits - 300);
    ASSERT_TRUE(users->GetItemById("IM088"));
    EXPECT_EQ(users->GetItemById("IM088")->quantity, packs + 1);
    Step(0.5);
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/PurchasedPopUp/Frame/Okay"));
    Step(0.5);

    // A refusal: the message, nothing taken off.
    ASSERT_TRUE(Ui().Click(std::string(SHOP_PATH) + "/LeftArea/LeftButtons/Elite/Button"));
    StepFixed(3);
    ASSERT_TRUE(Ui().Click(shop->eliteShopList[0]->GameObjectRef()));
    Step(0.5);
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/BuyPopUp/Frame/Buy"));
    ASSERT_TRUE(StepUntil([this] { return ui->messagePopup->IsShown(); }, 200));
    EXPECT_EQ(users->Bit(), bits - 300);
    ui->messagePopup->GetGameObject().SetActive(false);

    // The Torqa shop: the Giga whose Mega is owned costs a quarter less; buying it opens the
    // convert screen and equips it on the server.
    shop->Back();
    Step(0.5);
    ASSERT_TRUE(AtHome());
    ASSERT_TRUE(Ui().Click(std::string(HOME_PATH) + "/TorqaShop"));
    const engine::Ref<UITorqaShop> torqaShop = ui->torqaShop;
    ASSERT_TRUE(StepUntil([&] { return torqaShop->IsShown() && torqaShop->filledGiga == 1; }, 200));
    EXPECT_EQ(torqaShop->filledKilo, 2);
    EXPECT_EQ(torqaShop->filledMega, 1);
    // The Mega and the Giga whose lower forms are unlocked cost a quarter less.
    EXPECT_EQ(torqaShop->torqaShopListMega[0]->price, 300);
    const engine::Ref<TorqaShopList> giga = torqaShop->torqaShopListGiga[0];
    EXPECT_EQ(giga->price, 600);
    Step(0.5);
    KeepScreenshot("torqa-shop-giga.png");
    ASSERT_TRUE(Ui().Click(std::string(TORQA_SHOP_PATH) + "/Frame/Mega"));
    Step(0.5);
    KeepScreenshot("torqa-shop-mega.png");
    ASSERT_TRUE(Ui().Click(std::string(TORQA_SHOP_PATH) + "/Frame/Kilo"));
    Step(0.5);
    KeepScreenshot("torqa-shop-kilo.png");
    ASSERT_TRUE(Ui().Click(std::string(TORQA_SHOP_PATH) + "/Frame/Giga"));
    StepFrames(2);
    server.ClearLog();
    ASSERT_TRUE(Ui().Click(giga->buttonBuy));
    ASSERT_TRUE(StepUntil([&] { return ui->convert->IsShown() && server.CountRequests("eqp", 2) == 1; }, 300));
    StepFixed(30);
    EXPECT_EQ(server.CountRequests("eqp", 2), 1u) << "the top is equipped through one request";
    EXPECT_EQ(users->Bit(), bits - 300 - 600);

    // The next shop list offers one Kilo only. Back from the convert screen at home, home's
    // refresh (once its interval is over) brings it; the Torqa shop, opened again from home's
    // button, offers that one row and drops the emptied ranks' tabs; the row left from the longer
    // list is neither shown nor counted.
    fewerTops->store(true);
    Step(UiHome::LIMIT_REFRESH + 1);
    server.ClearLog();
    Ui().PressBack();
    ASSERT_TRUE(StepUntil([&] { return server.CountRequests("shp") == 1 && AtHome(); }, 300));
    ASSERT_TRUE(StepUntil([&] { return torqaShop->filledMega == 0 && torqaShop->filledKilo == 1; }, 300));
    Step(0.5);
    ASSERT_TRUE(Ui().Click(std::string(HOME_PATH) + "/TorqaShop"));
    ASSERT_TRUE(StepUntil([&] { return torqaShop->IsShown(); }, 300));
    StepFixed(10);
    EXPECT_EQ(torqaShop->filledKilo, 1);
    EXPECT_EQ(torqaShop->filledGiga, 0);
    EXPECT_EQ(torqaShop->shownRank, TorqaRank::Kilo);
    EXPECT_TRUE(torqaShop->torqaShopListKilo[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(torqaShop->torqaShopListKilo[1]->GetGameObject().ActiveSelf()) << "the old offer is gone";
    EXPECT_FALSE(torqaShop->megaToggle->GetGameObject().ActiveSelf());
    EXPECT_FALSE(torqaShop->gigaToggle->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ui->TorqaShopAvailable()) << "a Kilo is still on offer";
    Step(0.5);
    KeepScreenshot("torqa-shop-fewer.png");
}

TEST_F(ShopNetTest, ACodexLeavesTheShopShortagesSayWhichAndAVideoHidesTheEntryPointsUntilTheNextList) {
    PlayToHome();
    Refresh();
    // The codex sync after a codex purchase reports it owned; the video road is answered in full.
    server.On("gct", 2, [](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(ParamObject().PutInt("c", 2).PutInt("s", 1).PutUtfString("j", R"({"g":[],"c":["CD001"],"t":[]})"));
    });
    const std::string rewards = R"({"c":[{"id":1,"iid":"IM087","q":5},{"id":2,"iid":"IM040","q":1}]})";
    server.On("act", 16, [rewards](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(ParamObject().PutInt("c", 16).PutInt("s", 1).PutUtfString("j", rewards));
    });
    server.On("act", 2, [](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(ParamObject().PutInt("c", 2).PutInt("s", 1).PutUtfString("j", R"({"iid":"IM087","q":5})"));
    });
    server.On("act", 3, [](const devserver::Request&, devserver::Reply& reply) {
        reply.Answer(ParamObject().PutInt("c", 3).PutInt("s", 1).PutUtfString("j", R"({"iid":"IM087","q":5})"));
    });
    users->SetBattleToken(10);
    shop->stateShowed = ShopState::BattleShop;
    ui->ShowShopMenu();
    ASSERT_TRUE(StepUntil([this] { return shop->IsShown() && Active(shop->battleShopList) == 2; }, 200));
    const engine::Ref<ShopList> gales = shop->battleShopList[0]->id == "IM177" ? shop->battleShopList[0] : shop->battleShopList[1];
    ASSERT_EQ(gales->id, "IM177");
    Step(0.5);
    ASSERT_TRUE(Ui().Click(gales->GameObjectRef()));
    Step(0.5);
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/BuyPopUp/Frame/Buy"));
    ASSERT_TRUE(StepUntil([this] { return shop->purchasedCodexPopUp->ActiveSelf() && server.CountRequests("gct", 2) == 1; }, 200));
    EXPECT_EQ(users->GetBattleToken(), 7);
    StepFixed(10);
    Step(0.5);
    KeepScreenshot("shop-purchased-codex-popup.png");
    ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/PurchasedCodexPopUp/Frame/Okay"));
    Step(0.5);
    StepFixed(5);
    EXPECT_EQ(Active(shop->battleShopList), 1) << "the owned codex left the battle shop";
    EXPECT_FALSE(gales->GetGameObject().ActiveSelf());

    // A shortage of each currency says which.
    struct Shortage {
        void (UiShopMenu::*open)();
        std::vector<engine::Ref<ShopList>> UiShopMenu::*cells;
        const char* title;
    };
    users->SubstractCrystal(users->Crystal());
    users->SubstractBit(users->Bit());
    users->SubstractBattleToken(users->GetBattleToken());
    const Shortage shortages[] = {{&UiShopMenu::ShowPotionShop, &UiShopMenu::potionList, "lbl_not_enough_bit"},
                                  {&UiShopMenu::ShowBit, &UiShopMenu::bitList, "lbl_not_enough_crystal"},
                                  {&UiShopMenu::ShowBattleShop, &UiShopMenu::battleShopList, "lbl_not_enough_token"}};
    for (const Shortage& c : shortages) {
        SCOPED_TRACE(c.title);
        ((*shop).*c.open)();
        StepFixed(3);
        engine::Ref<ShopList> offer;
        for (const engine::Ref<ShopList>& cell : (*shop).*c.cells)
            if (cell && cell->GetGameObject().ActiveSelf() && !offer) offer = cell;
        ASSERT_TRUE(offer);
        ASSERT_TRUE(Ui().Click(offer->GameObjectRef()));
        Step(0.5);
        if (shop->buyPopUp->ActiveSelf()) {
            ASSERT_TRUE(Ui().Click(std::string(CANVAS_PATH) + "/BuyPopUp/Frame/Buy"));
        }
        ASSERT_TRUE(StepUntil([this] { return ui->messagePopup->IsShown(); }, 100));
        EXPECT_EQ(ui->messagePopup->lblMessageTitle->text, engine::text::ToUpper(DataManager::Instance()->GetLabel(c.title)));
        ui->messagePopup->GetGameObject().SetActive(false);
        Step(0.5);
    }

    // A reward list (asked for while a video is ready) brings the entry points. A watch press
    // without a loaded video closes the popup and leaves them, and nothing is asked of the server.
    auto& script = GetEngine().GetSystem<engine::OutsideServices>()->DesktopPlatform()->script;
    script.rewardedLoaded = true;
    game->SendRewardedAdsRequest(false, "");
    ASSERT_TRUE(StepUntil([this] { return ui->uiRewardedAds->listAds.size() == 2; }, 200));
    StepFixed(5);
    EXPECT_TRUE(shop->rewardedAdsPopUpButton->ActiveSelf());
    script.rewardedLoaded = false;   // the video that was ready is gone by the press
    ASSERT_TRUE(Ui().Click(std::string(SHOP_PATH) + "/RewardedAds"));
    ASSERT_TRUE(StepUntil([this] { return ui->uiRewardedAds->IsShown(); }, 100));
    Step(0.5);
    KeepScreenshot("rewarded-ads-popup.png");
    server.ClearLog();
    ASSERT_TRUE(Ui().Click(ui->uiRewardedAds->listAds[0]->GetTransform().Find("Watch")->GameObjectRef()));
    StepFixed(10);
    EXPECT_FALSE(ui->uiRewardedAds->IsShown());
    EXPECT_TRUE(shop->rewardedAdsPopUpButton->ActiveSelf()) << "no video: the entry points stay";
    EXPECT_TRUE(ui->home->rewardAdsBox->ActiveSelf());
    EXPECT_EQ(server.CountRequests("act", 2), 0u);

    // A video: a started video hides them, the next list (asked for after the reward) brings
    // them back.
    script.rewardedLoaded = true;
    script.rewardedCompletes = true;
    Step(0.5);
    ASSERT_TRUE(Ui().Click(std::string(SHOP_PATH) + "/RewardedAds"));
    ASSERT_TRUE(StepUntil([this] { return ui->uiRewardedAds->IsShown(); }, 100));
    Step(0.5);
    server.HoldAnswers(true);
    ASSERT_TRUE(Ui().Click(ui->uiRewardedAds->listAds[0]->GetTransform().Find("Watch")->GameObjectRef()));
    StepFixed(5);
    EXPECT_FALSE(shop->rewardedAdsPopUpButton->ActiveSelf());
    EXPECT_FALSE(ui->home->freeCrystal->ActiveSelf());
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([this] { return server.CountRequests("act", 16) == 1; }, 300));
    ASSERT_TRUE(StepUntil([this] { return shop->rewardedAdsPopUpButton->ActiveSelf(); }, 300));
}

TEST_F(ShopNetTest, ItemSourcesLeadToTheirShopTabsStagesAndTheShadowBattles) {
    PlayToHome();
    Refresh();
    enum class Goal { ShopTab, Stages, ShadowBattles };
    struct Case {
        const char* item;
        const char* source;  // the frame whose go button is pressed
        Goal goal;
        ShopState tab;
    };
    const Case cases[] = {{"IM040", "PotionShop", Goal::ShopTab, ShopState::Potion},
                          {"IM064", "AugmentedShop", Goal::ShopTab, ShopState::Augmented},
                          {"IM177", "BattleShop", Goal::ShopTab, ShopState::BattleShop},
                          {"IM127", "EliteShop", Goal::ShopTab, ShopState::Elite},
                          {"IM040", "Arcade", Goal::Stages, ShopState::None},
                          {"IM087", "Gauntlet", Goal::Stages, ShopState::None},
                          {"IM174", "ShadowFight", Goal::ShadowBattles, ShopState::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.source);
        ui->SetState(UIManager::ViewState::Home, true);
        StepFixed(12);
        ui->ShowNavigationPopUp(c.item);
        ASSERT_TRUE(StepUntil([this] { return ui->navigationPopUp->IsShown(); }, 100));
        Step(0.5);
        KeepScreenshot(std::string("item-source-") + c.item + "-" + c.source + ".png");
        ASSERT_TRUE(Ui().Click(std::string(NAVIGATION_PATH) + "/Frame/Sources/" + c.source + "/GoTo"));
        StepFixed(20);
        EXPECT_FALSE(ui->navigationPopUp->IsShown());
        switch (c.goal) {
        case Goal::ShopTab:
            EXPECT_TRUE(shop->IsShown());
            EXPECT_EQ(shop->stateShowed, c.tab);
            break;
        case Goal::Stages: EXPECT_TRUE(ui->pveStageSelection->GetGameObject().ActiveInHierarchy()); break;
        case Goal::ShadowBattles: {
            const engine::Ref<UIShadowBattle> lobby = ui->GetShadowBattleUI();
            EXPECT_TRUE(StepUntil([lobby] { return lobby->GetGameObject().ActiveInHierarchy(); }, 300));
            break;
        }
        }
    }
}

TEST_F(ShopNetTest, RateUsAsksOnTheEighthBattleExitAcrossARestartAndNeverAfterTheAnswer) {
    PlayToHome();
    engine::PlayerPrefs& prefs = GetEngine().GetPrefs();
    for (int exit = 1; exit <= 4; ++exit) {
        ASSERT_NO_FATAL_FAILURE(LeaveABattle());
        EXPECT_FALSE(ui->rateUsPopup->IsShown()) << "exit " << exit;
    }
    EXPECT_EQ(prefs.GetInt(UiRateUsPopup::RATE_COUNT_STRING, 0), 4);

    // The next run counts on from the stored four.
    RestartEngine(engine::testing::Restart::CLEAN);
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    for (int exit = 5; exit <= 7; ++exit) {
        ASSERT_NO_FATAL_FAILURE(LeaveABattle());
        EXPECT_FALSE(ui->rateUsPopup->IsShown()) << "exit " << exit;
    }
    ASSERT_NO_FATAL_FAILURE(LeaveABattle());
    ASSERT_TRUE(StepUntil([this] { return ui->rateUsPopup->IsShown(); }, 100)) << "the eighth exit asks";
    Step(0.5);
    KeepScreenshot("rate-us-popup.png");
    // The device back gives the later answer.
    Ui().PressBack();
    StepFixed(5);
    EXPECT_FALSE(ui->rateUsPopup->IsShown());
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(UiRateUsPopup::RATED_STRING, 0), 1);
    EXPECT_TRUE(AtHome());

    // Answered: a later run neither asks nor counts.
    RestartEngine(engine::testing::Restart::CLEAN);
    ASSERT_NO_FATAL_FAILURE(LogInAgain());
    ASSERT_NO_FATAL_FAILURE(LeaveABattle());
    StepFixed(10);
    EXPECT_FALSE(ui->rateUsPopup->IsShown());
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(UiRateUsPopup::RATE_COUNT_STRING, 0), 8);
}

} // namespace
