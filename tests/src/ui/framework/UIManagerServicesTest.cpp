/*
 * Checks the manager's calls whose effect lands elsewhere: crediting received items to the player,
 * deciding which news pages may open, handing battle, mission, update and broadcast data to their
 * screens, and filling the versus panel. The fixture installs small item tables, signs in a player
 * and only then loads the screens, so tests and screens work on the same records. A test calls the
 * manager and reads the outcome from the player's data, the target screen, the log or the recorded
 * service calls.
 */
#include <gtest/gtest.h>

#include "../../data/TestTables.h"
#include "ScreenManagerFixture.h"
#include "data/B_Mission.h"
#include "data/DataViewManager.h"
#include "data/P_News.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/WebViewBtn.h"
#include "services/ResourceManager.h"
#include "platform/WebViewPanel.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIBackground.h"
#include "ui/framework/UiUpdatePopup.h"
#include "ui/meta/MissionList.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/meta/UiNews.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiWorkshopMenu.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"

namespace {

using engine::Ref;

/// Every screen made over small tables: Bit, Crystal, a potion, energy, a battle token and a
/// codex; a player record with 10 Bit and Crystal and 50 energy.
class ScreenServicesTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        // Only the item types and the items are parsed in here; everything else comes from the
        // shared test tables.
        DatabaseTables tables = testtables::MakeTables();
        testtables::Parse(tables, "B_ItemTypes", R"({"c":[{"id":1,"n":"Consumable"},{"id":3,"n":"Currency"},
            {"id":4,"n":"Energy"},{"id":11,"n":"Token"},{"id":15,"n":"Codex"}]})");
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM001","n":"Bit","t":3,"rk":1},{"id":"IM087","n":"Crystal","t":3,"rk":1},
            {"id":"IM040","n":"Potion","t":1,"rk":1},{"id":"IM131","n":"Energy pack","t":4,"rk":1},
            {"id":"IM174","n":"Token","t":11,"rk":1},{"id":"IM300","n":"Codex","t":15,"rk":1},
            {"id":"IM993","n":"Unknown","t":3,"rk":1}]})");
        // Has to follow the parsing, or the prepared arrays would lack the rows just added, and
        // has to come before Install, which takes the tables over by move. The local variable is
        // of no use after that.
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        // The player signs in before the screens are loaded, so a screen that reads the record
        // while it is being set up finds one.
        user = SignIn(10, 10, 50);
        LoadAllScreens();
    }

    // Data of the signed-in player. Tests change it in place to prepare a case and read the
    // credited amounts back from it.
    Ref<UserDataManager> user;
};

TEST_F(ScreenServicesTest, AReceivedItemIsCreditedByItsKind) {
    // Every row receives 50 of one id from the same start: Bit 10, Crystal 10, energy 50, no
    // tokens and an empty inventory. The columns are totals after the credit, so the energy item
    // expects 50 + 50 = 100, while the codex and the unknown id simply repeat the starting values.
    const struct {
        const char* id;
        int bit, crystal, energy, tokens, potions;
    } cases[] = {
        {"IM001", 60, 10, 50, 0, 0},   // Bit
        {"IM087", 10, 60, 50, 0, 0},   // Crystal
        {"IM131", 10, 10, 100, 0, 0},  // an energy item
        {"IM174", 10, 10, 50, 50, 0},  // battle tokens
        {"IM040", 10, 10, 50, 0, 50},  // anything else: the inventory
        {"IM300", 10, 10, 50, 0, 0},   // a codex is not credited
        {"IM404", 10, 10, 50, 0, 0},   // an id the tables lack is not credited either
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // All rows share one player, so each row resets every counter. Without this the Crystal
        // row would still find Bit at 60 from the row before.
        user->SetBit(10);
        user->GetPuser()->c = 10;
        user->GetPuser()->e = 50;
        user->SetBattleToken(0);
        user->Inventory().clear();
        ui->RefreshInventoryNItem(N_Item(c.id, 50), 50);
        EXPECT_EQ(user->Bit(), c.bit);
        EXPECT_EQ(user->Crystal(), c.crystal);
        EXPECT_EQ(user->Energy(), c.energy);
        EXPECT_EQ(user->GetBattleToken(), c.tokens);
        const std::shared_ptr<P_Item> potion = user->GetItemById("IM040");
        // A null item means that the player holds none, which counts as zero.
        EXPECT_EQ(potion ? potion->quantity : 0, c.potions);
        // Only the potion row may leave something in the inventory. This catches a currency that
        // is credited to its counter and also stored as an item.
        EXPECT_TRUE(user->Inventory().empty() || c.potions > 0);
    }
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "received item IM404 is not in the item table"));
    // The top bar shows the refreshed counts.
    ui->RefreshInventoryNItem(N_Item("IM001", 5), 5);
    Step(0.15);   // the bar writes its texts 0.1 s after a refresh
    // The last row reset Bit to 10 and credited nothing, so the total is 10 + 5 = 15.
    EXPECT_EQ(ui->header->lblAmountBit->text, "15");
    // Table records credit the same way, a second one adding to the first.
    ui->RefreshInventoryPITem(DataViewManager::Instance()->GetItemByID("IM040"), 2);
    ui->RefreshInventoryPITem(DataViewManager::Instance()->GetItemByID("IM040"), 3);
    // The inventory was emptied in the last row, so the two credits give 2 + 3 = 5 in one entry.
    EXPECT_EQ(user->GetItemById("IM040")->quantity, 5);
    // The table's own record keeps its quantity of -1. The credit must not write into the object
    // it is given, because that object is shared by everyone who looks the item up.
    EXPECT_EQ(DataViewManager::Instance()->GetItemByID("IM040")->quantity, -1);
}

TEST_F(ScreenServicesTest, AvatarNamesStartAtOne) {
    // Numbers below 1 fall back to the first avatar, so 0 and -3 give the same name as 1. Larger
    // numbers are appended without padding, as 12 gives a12.
    const struct {
        int number;
        const char* name;
    } cases[] = {{0, "a1"}, {-3, "a1"}, {1, "a1"}, {12, "a12"}};
    for (const auto& c : cases) EXPECT_EQ(UIManager::GetAvatarIconName(c.number), c.name) << c.number;
}

TEST_F(ScreenServicesTest, NewsPagesOpenOnlyOverHttpsOnTheListedHosts) {
    // Two entries separated by a comma, one with a leading space and capitals. Both the space and
    // the letter case have to be ignored for the second one to match.
    const std::string hosts = "news.example, Static.Example";
    // An accepted address gets the number 77 added to its query: after a question mark if there is
    // none yet, otherwise after an ampersand, and always before the fragment, so a?lang=en#top
    // becomes a?lang=en&77#top. The port does not affect the host match. Refused content gives an
    // empty string: plain http, an unlisted host, a listed name that is only the part before @ or
    // the start of a longer host, a blank in the address, another scheme, ordinary text or
    // nothing.
    const struct {
        const char* content;
        const char* page;
    } cases[] = {
        {"https://news.example/today", "https://news.example/today?77"},
        {"HTTPS://static.example:8443/a?lang=en#top", "HTTPS://static.example:8443/a?lang=en&77#top"},
        {"https://news.example", "https://news.example?77"},
        {"http://news.example/today", ""},
        {"https://elsewhere.example/today", ""},
        {"https://news.example@elsewhere.example/", ""},
        {"https://news.example.elsewhere.example/", ""},
        {"https://news.example/a b", ""},
        {"javascript:alert(1)", ""},
        {"Read the news in the app", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(UIManager::NewsPageAddress(c.content, hosts, 77), c.page);
    }
    // An empty list admits no host at all; it does not mean that every host is allowed.
    EXPECT_EQ(UIManager::NewsPageAddress("https://news.example/", "", 77), "");
}

TEST_F(ScreenServicesTest, OpeningTheNewsFillsItsTabAndOnlyASafePageReachesTheWebView) {
    const Ref<UiNews> tab = ui->dailyMenu->GetUiNews();
    ASSERT_TRUE(tab);
    P_News news;
    news.id = "N1";
    news.c = "file:///etc/passwd";
    // The tab still opens for content that is no acceptable page. What is left out is the web
    // view, and the warning names the news id so that the entry can be found.
    ui->OpenNews(news);
    EXPECT_TRUE(tab->shown);
    EXPECT_FALSE(tab->webViewPanel);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "news N1"));
    news.c = "https://localhost/news/1";
    ui->OpenNews(news);
    // The panel is created only when a page is accepted, so its presence is asserted before its
    // address is read.
    ASSERT_TRUE(tab->webViewPanel);
    // The number added is the current time in milliseconds. The exact comparison relies on the
    // engine's clock standing still between opening the page and this line.
    EXPECT_EQ(tab->webViewPanel->m_url, "https://localhost/news/1?" + std::to_string(engine::Time::UtcNowMillis()));
}

TEST_F(ScreenServicesTest, ForwardersReachTheirScreens) {
    // The HUD puts buffs on the bars of the battle's tops, so it needs the player's.
    const Ref<Torqa> player = engine::GameObject::Create("Player")->AddComponent<Torqa>();
    player->torqaType = TorqaType::Player;
    player->torqaIndexInServer = 1;
    // The top has to be registered with the battle before the buffs arrive, or there would be no
    // bar to put them on.
    GameplayManager::Instance()->torqas[0] = player;
    ui->gameplay->Show();
    // A value of 0 comes first and 2.5 after it, yet only one icon is expected in the player's
    // list. The other side's list has to stay empty.
    ui->SetBuff(1, "ATK", 0, 1);
    ui->SetBuff(1, "ATK", 2.5f, 1);
    EXPECT_EQ(ui->gameplay->ShownBuffs(true), std::vector<std::string>{"stats_dmg_up"});
    EXPECT_TRUE(ui->gameplay->ShownBuffs(false).empty());
    B_Mission mission;
    mission.id = "MS001";
    const std::vector<B_Mission> missions = {mission};
    // The list is passed by address. It lives until the end of the test, so the pointer stays
    // valid through the steps below.
    DataViewManager::Instance()->RefreshMission(&missions);
    ui->SetDailyRewardList();
    ui->SetDailyMissionList();
    EXPECT_TRUE(ui->dailyMenu->isRewardListOpened);
    // The mission rows appear over the next physics steps. Their number is asserted first, because
    // reading entry 0 of an empty list would be undefined.
    StepFixed(4);
    ASSERT_EQ(ui->dailyMenu->missionList.size(), 1u);
    EXPECT_EQ(ui->dailyMenu->missionList[0]->GetId(), "MS001");
    ui->ShowUpdatePopup("71", "72");
    EXPECT_TRUE(Shown(ui->updatePopup));
    EXPECT_EQ(ui->updatePopup->currVersionText->text, "VER 71");
    EXPECT_EQ(ui->updatePopup->latestVersionText->text, "VER 72");
    // A null message has to be accepted and leaves the bar hidden; the real message after it shows
    // that the bar still works.
    ui->DisplayBroadcastMessage(nullptr);
    EXPECT_FALSE(Shown(ui->uiBroadcast));
    N_Chat chat;
    chat.SetMessage("Server restarts soon");
    ui->DisplayBroadcastMessage(&chat);
    EXPECT_TRUE(Shown(ui->uiBroadcast));
}

TEST_F(ScreenServicesTest, TheUpdateButtonOpensTheStorePageEachTimeAndThePopupStays) {
    ui->ShowUpdatePopup("71", "72");
    // Two presses without reopening the popup must give two logged calls, so the button may
    // neither close the popup nor disable itself after the first.
    ui->updatePopup->btnUpdate->Press();
    ui->updatePopup->btnUpdate->Press();
    const engine::ServiceCallLog& calls = GetEngine().GetSystem<engine::OutsideServices>()->Calls();
    EXPECT_EQ(calls.Count("UrlOpener", "Open"), 2u);
    // The address is compared with the configuration and not with a literal, so a new store
    // address needs no change here.
    EXPECT_EQ(calls.Last("UrlOpener", "Open")->args.front(), GetEngine().GetConfiguration().GetString("app.storeUrl"));
    EXPECT_TRUE(Shown(ui->updatePopup));
    ui->updatePopup->Hide();
    EXPECT_FALSE(ui->IsDimmerActive());
}

TEST_F(ScreenServicesTest, TheTutorialDetailShowsOnlyItsStarterTops) {
    // The header is shown first, so that finding it hidden afterwards proves the tutorial call hid
    // it.
    ui->header->Show();
    // This call only prepares the tutorial: it hides the top bar and the background and fills
    // gsForTutorial with three entries. The detail screen stays closed until one top is asked for.
    ui->ShowManageTorqaInfoTutorial("GD001");
    EXPECT_FALSE(Shown(ui->manageTorqaInfo));
    EXPECT_FALSE(Shown(ui->header));
    EXPECT_FALSE(Shown(ui->particleBackground));
    ASSERT_EQ(ui->gsForTutorial.size(), 3u);
    ui->ShowManageTorqaInfoTorqaShop("GD002", true);
    EXPECT_TRUE(Shown(ui->manageTorqaInfo));
    EXPECT_TRUE(ui->manageTorqaInfo->isFromTorqaShop);
    // The detail's content follows its opening, so torqa is read only after two more physics
    // steps.
    StepFixed(2);
    EXPECT_EQ(ui->manageTorqaInfo->torqa.state, UnlockTorqaState::Unlocked);
    EXPECT_EQ(ui->manageTorqaInfo->torqa.torqa->id, "GD002");
    // The detail becomes the active menu although no view was set through SetState.
    EXPECT_EQ(ui->GetMenuActive(), ui->manageTorqaInfo->GameObjectRef());
}

TEST_F(ScreenServicesTest, TheVersusPanelShowsOnlyUnderTheLoadingScreenBeforeAShadowBattle) {
    const Ref<UIBackground> background = ui->particleBackground;
    ui->SetState(UIManager::ViewState::Home, true);
    StepFixed(12);
    EXPECT_TRUE(Shown(background));
    EXPECT_FALSE(background->pvpBackground->ActiveSelf());
    // Entering home showed the background. It is hidden again, so that its return together with
    // the versus panel has to come from ShowLoading.
    ui->SetParticleBackground(false, TorqaRank::Kilo, {});
    // The battle type is what makes the loading screen show the versus panel; at home the panel
    // was off.
    GameplayManager::Instance()->battleType = Enums::BATTLE_TYPE::SHADOW_BATTLE;
    user->SetEquippedTorqa(DataViewManager::Instance()->GetTorqaByIDRef("GD001"));
    user->SetAvatarId(3);
    ui->shadowBattle->enemyTorqaId = "GD404";
    ui->shadowBattle->avatarEnemyId = 7;
    // GD404 has no record in the tables. The marker text tells an image that was left alone from
    // one that was cleared.
    background->backgroundTorqaEnemy->sprite = "before";
    ui->ShowLoading();
    EXPECT_TRUE(background->pvpBackground->ActiveSelf());
    const Ref<ResourceManager> sprites = ResourceManager::Instance();
    // A missing sprite counts as empty text, so the comparison holds whether or not the test's
    // resources contain it.
    EXPECT_EQ(background->torqaIconPlayer->sprite.Str(), sprites->GetSprite("GD001").value_or(""));
    EXPECT_EQ(background->torqaIconEnemy->sprite.Str(), sprites->GetSprite("GD404").value_or(""));
    EXPECT_EQ(background->avatarEnemy->sprite.Str(), sprites->GetSprite("a7_bg").value_or(""));
    // An opponent without a record keeps the old background but still takes icon and avatar.
    EXPECT_EQ(background->backgroundTorqaEnemy->sprite.Str(), "before");
    // The tint changes only the colour.
    background->background->sprite = "kept";
    // The low intensity gives 0.2 on each colour channel and keeps full alpha.
    background->SetIntensity(false);
    EXPECT_EQ(background->background->sprite.Str(), "kept");
    EXPECT_EQ(background->background->color, engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
}

TEST_F(ScreenServicesTest, TheStatBarFillsByRatioAndShowsTheNumber) {
    // The bar is put together by hand from one image and one text, since it needs no screen around
    // it.
    const Ref<engine::GameObject> bar = engine::GameObject::Create("Bar");
    const Ref<UIHorizontalBar> stat = bar->AddComponent<UIHorizontalBar>();
    stat->horizontalBar = engine::GameObject::Create("Fill", bar->GetTransform())->AddComponent<engine::Image>();
    stat->labelValue = engine::GameObject::Create("Value", bar->GetTransform())->AddComponent<engine::Text>();
    // 35 of 100 gives a fill of 0.35, while the label shows the plain value without the maximum.
    stat->SetProgress(35, 100);
    EXPECT_FLOAT_EQ(stat->horizontalBar->fillAmount, 0.35f);
    EXPECT_EQ(stat->labelValue->text, "35");
    // A value above the maximum keeps its real number in the label. The fill is read through
    // ClampedFill, which stops at 1 even though 120 / 100 is 1.2.
    stat->SetProgress(120, 100);
    EXPECT_EQ(stat->labelValue->text, "120");
    EXPECT_FLOAT_EQ(stat->horizontalBar->ClampedFill(), 1.0f);
}

} // namespace
