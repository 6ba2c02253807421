// The shop in the running game against the devserver: home to the shop and through every tab,
// a purchase with a quantity step and its purchased popup, a second confirm while the first answer
// is held, a refusal, and the Torqa shop's discounted top bought into the convert screen.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "../../control/LoginRoadFixture.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/device/OutsideServices.h"
#include "engine/core/TextHelper.h"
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
#include "ui/battle/UiPveStageSelection.h"
#include "ui/meta/UITorqaShop.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/UiConvert.h"

namespace {

using engine::realtime::ParamObject;

nlohmann::json Offer(const char* id, const char* from, int price, const char* to, int step, int tab) {
    return {{"id", id}, {"fid", from}, {"fiq", price}, {"tid", to}, {"tiq", step}, {"st", tab}, {"dop", 1700000000000}};
}

/// The shop list: a pack with contents, an item the tables lack, a bit pack, an elite and a potion
/// offer, a chip, the battle shop's codex and tops of three ranks.
std::string ShopOffers() {
    nlohmann::json list = nlohmann::json::array({
        Offer("R1", "IM001", 100, "IM040", 1, 1), Offer("R2", "IM087", 20, "IM127", 1, 1),
        Offer("R3", "IM001", 10, "IM888", 1, 1), Offer("B1", "IM087", 10, "IM088", 1, 3),
        Offer("E1", "IM001", 50, "IM041", 1, 4), Offer("P1", "IM001", 30, "IM040", 5, 5),
        Offer("A1", "IM001", 200, "IM064", 1, 6), Offer("T1", "IM174", 3, "IM177", 1, 8),
        Offer("K1", "IM001", 300, "GD004", 1, 9), Offer("M1", "IM001", 400, "GD005", 1, 9),
        Offer("G1", "IM001", 800, "GD003", 1, 9)});
    return nlohmann::json{{"c", list}}.dump();
}

class ShopNetTest : public logintest::LoginRoadFixture {
protected:
    void PlayToHome() {
        StartGame();
        LoadDemoScript();
        AnswerNoNews();   // closing the news would hand over to the daily reward, which pays Bit
        server.On("shp", [](const devserver::Request&, devserver::Reply& reply) {
            reply.Answer(ParamObject().PutInt("s", 1).PutUtfString("j", ShopOffers()));
        });
        // "R3" stands for an offer the server refuses; every other one is accepted.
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

    static int Active(const std::vector<engine::Ref<ShopList>>& cells) {
        int n = 0;
        for (const auto& cell : cells) n += cell && cell->GetGameObject().ActiveSelf();
        return n;
    }

    engine::Ref<UiShopMenu> shop;
    engine::Ref<UserDataManager> users;
};

TEST_F(ShopNetTest, EveryTabAPurchaseOneInFlightAndTheTorqaShop) {
    PlayToHome();
    Refresh();
    // Home's shop button opens the Recommend tab.
    shop->stateShowed = ShopState::Recommend;
    ui->ShowShopMenu();
    ASSERT_TRUE(StepUntil([this] { return shop->IsShown() && Active(shop->recommendList) == 3; }, 200));
    const engine::Ref<ShopList> missing = shop->recommendList[2];
    EXPECT_EQ(missing->id, "IM993");
    EXPECT_TRUE(missing->buttonUpdateGame->ActiveSelf());
    EXPECT_FALSE(missing->buttonBuyItemFrom->ActiveSelf());
    EXPECT_EQ(shop->recommendList[1]->unpackItems.size(), 3u) << "the starter pack lists its contents";
    struct Tab {
        void (UiShopMenu::*open)();
        std::vector<engine::Ref<ShopList>> UiShopMenu::*cells;
    };
    const Tab tabs[] = {{&UiShopMenu::ShowBit, &UiShopMenu::bitList}, {&UiShopMenu::ShowEliteShop, &UiShopMenu::eliteShopList},
                        {&UiShopMenu::ShowPotionShop, &UiShopMenu::potionList}, {&UiShopMenu::ShowAugChip, &UiShopMenu::augChipList},
                        {&UiShopMenu::ShowBattleShop, &UiShopMenu::battleShopList}};
    for (const Tab& tab : tabs) {
        ((*shop).*tab.open)();
        StepFixed(3);
        EXPECT_EQ(Active((*shop).*tab.cells), 1);
    }

    // Five potions a step, two steps, for Bit.
    shop->ShowPotionShop();
    StepFixed(3);
    const int bits = users->Bit();
    shop->potionList[0]->ClickBtn();
    StepFrames(2);
    shop->MaxBuy();
    ASSERT_EQ(shop->valueBuy, 10);
    server.ClearLog();
    server.HoldAnswers(true);
    shop->BuyItem();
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
    shop->ClosePurchasedPopUp();
    Step(0.5);

    // A refusal: the message, nothing taken off.
    shop->ShowEliteShop();
    StepFixed(3);
    shop->eliteShopList[0]->ClickBtn();
    StepFrames(2);
    shop->BuyItem();
    ASSERT_TRUE(StepUntil([this] { return ui->messagePopup->IsShown(); }, 200));
    EXPECT_EQ(users->Bit(), bits - 300);
    ui->messagePopup->GetGameObject().SetActive(false);

    // The Torqa shop: the Giga whose Mega is owned costs a quarter less; buying it opens the
    // convert screen and equips it on the server.
    shop->Back();
    StepFixed(12);
    ui->ShowPopup(UIManager::Popup::TorqaShop);
    const engine::Ref<UITorqaShop> torqaShop = ui->torqaShop;
    ASSERT_TRUE(StepUntil([&] { return torqaShop->IsShown() && torqaShop->filledGiga == 1; }, 200));
    const engine::Ref<TorqaShopList> giga = torqaShop->torqaShopListGiga[0];
    EXPECT_EQ(giga->price, 600);
    server.ClearLog();
    giga->BuyItem();
    ASSERT_TRUE(StepUntil([&] { return ui->convert->IsShown() && server.CountRequests("eqp", 2) == 1; }, 300));
    StepFixed(30);
    EXPECT_EQ(server.CountRequests("eqp", 2), 1u) << "the top is equipped through one request";
    EXPECT_EQ(users->Bit(), bits - 300 - 600);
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
    ASSERT_TRUE(StepUntil([this] { return shop->IsShown() && Active(shop->battleShopList) == 1; }, 200));
    shop->battleShopList[0]->ClickBtn();
    StepFrames(2);
    shop->BuyItem();
    ASSERT_TRUE(StepUntil([this] { return shop->purchasedCodexPopUp->ActiveSelf() && server.CountRequests("gct", 2) == 1; }, 200));
    EXPECT_EQ(users->GetBattleToken(), 7);
    StepFixed(10);
    shop->ClosePurchasedCodexPopUp();
    Step(0.5);
    StepFixed(5);
    EXPECT_EQ(Active(shop->battleShopList), 0) << "the owned codex left the battle shop";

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
                                  {&UiShopMenu::ShowBit, &UiShopMenu::bitList, "lbl_not_enough_crystal"}};
    for (const Shortage& c : shortages) {
        SCOPED_TRACE(c.title);
        ((*shop).*c.open)();
        StepFixed(3);
        ((*shop).*c.cells)[0]->ClickBtn();
        StepFrames(2);
        if (shop->buyPopUp->ActiveSelf()) shop->BuyItem();
        ASSERT_TRUE(StepUntil([this] { return ui->messagePopup->IsShown(); }, 100));
        EXPECT_EQ(ui->messagePopup->lblMessageTitle->text, engine::text::ToUpper(DataManager::Instance()->GetLabel(c.title)));
        ui->messagePopup->GetGameObject().SetActive(false);
        Step(0.5);
    }

    // A video: the list brings the entry points, a started video hides them, the next list
    // (asked for after the reward) brings them back.
    auto& script = GetEngine().GetSystem<engine::OutsideServices>()->DesktopPlatform()->script;
    script.rewardedLoaded = true;
    script.rewardedCompletes = true;
    game->SendRewardedAdsRequest(false, "");
    ASSERT_TRUE(StepUntil([this] { return ui->uiRewardedAds->listAds.size() == 2; }, 200));
    StepFixed(5);
    EXPECT_TRUE(shop->rewardedAdsPopUpButton->ActiveSelf());
    shop->OpenRewardedAdsPopUp();
    ASSERT_TRUE(StepUntil([this] { return ui->uiRewardedAds->IsShown(); }, 100));
    server.ClearLog();
    server.HoldAnswers(true);
    ui->uiRewardedAds->listAds[0]->WatchAds();
    StepFixed(5);
    EXPECT_FALSE(shop->rewardedAdsPopUpButton->ActiveSelf());
    EXPECT_FALSE(ui->home->freeCrystal->ActiveSelf());
    server.HoldAnswers(false);
    server.ReleaseAnswers();
    ASSERT_TRUE(StepUntil([this] { return server.CountRequests("act", 16) == 1; }, 300));
    ASSERT_TRUE(StepUntil([this] { return shop->rewardedAdsPopUpButton->ActiveSelf(); }, 300));
}

TEST_F(ShopNetTest, ItemSourcesLeadToTheirShopTabsAndStages) {
    PlayToHome();
    Refresh();
    struct Case {
        const char* item;
        void (UINavigationPopUp::*goTo)();
        ShopState tab;  // None: the stage selection
    };
    const Case cases[] = {{"IM040", &UINavigationPopUp::GoToPotionShop, ShopState::Potion},
                          {"IM064", &UINavigationPopUp::GoToAugmentedChipShop, ShopState::Augmented},
                          {"IM177", &UINavigationPopUp::GoToBattleShop, ShopState::BattleShop},
                          {"IM127", &UINavigationPopUp::GoToEliteShop, ShopState::Elite},
                          {"IM040", &UINavigationPopUp::GoToArcade, ShopState::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ui->SetState(UIManager::ViewState::Home, true);
        StepFixed(12);
        ui->ShowNavigationPopUp(c.item);
        ASSERT_TRUE(StepUntil([this] { return ui->navigationPopUp->IsShown(); }, 100));
        ((*ui->navigationPopUp).*c.goTo)();
        StepFixed(20);
        EXPECT_FALSE(ui->navigationPopUp->IsShown());
        if (c.tab == ShopState::None) {
            EXPECT_TRUE(ui->pveStageSelection->GetGameObject().ActiveInHierarchy());
            continue;
        }
        EXPECT_TRUE(shop->IsShown());
        EXPECT_EQ(shop->stateShowed, c.tab);
    }
}

} // namespace
