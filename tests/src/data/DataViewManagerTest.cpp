/*
 * Feeds small hand-written tables and server-style rows into the shared DataViewManager and checks
 * which lists, lookups and screen elements change. The fixture registers the app types, parses a
 * few tables over the defaults, builds the derived arrays and installs the result, so the table
 * lookups see known rows. Pushed data such as shop, social and counter rows goes in through the
 * Refresh calls and is read back through getters. View() hands out the singleton, while Tables()
 * reaches the installed tables so that a test can change them midway.
 */
#include <gtest/gtest.h>

#include "TestTables.h"
#include "control/AppScenes.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialMenu.h"

namespace {

P_Shop Shop(const char* id, int tab, const char* to) {
    P_Shop row;
    row.id = id;
    row.st = tab;
    row.tid = to;
    return row;
}

N_Social Social(int id, Enums::SOCIAL_STATUS status) {
    N_Social row;
    row.SetUserID(id);
    row.SetSTATUS(status);
    return row;
}

class DataViewManagerTest : public engine::testing::EngineTest {
protected:
    // Parsing comes before BuildPreparedArrays, which prepares arrays from the parsed rows, and
    // Install comes last because it takes the tables by move. A test that parses a table again
    // later has to rebuild the arrays itself.
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        DatabaseTables tables = testtables::MakeTables();
        // IM993 is the row that unknown item ids fall back to. IM040 and IM041 are the two rows
        // with t 1, which gives the potion count of 2 checked after logout.
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM001","n":"Bit","t":3,"rk":1},{"id":"IM040","n":"Potion","t":1,"rk":1},
            {"id":"IM041","n":"Potion II","t":1,"rk":1},{"id":"IM993","n":"Unknown","t":3,"rk":1}]})");
        // VX999 plays the same fallback part for effects.
        testtables::Parse(tables, "B_Vfxs", R"({"c":[{"id":"VX001"},{"id":"VX999"}]})");
        // CX001 ends in a full five-character skill id, while the effect text of CX002 has only
        // three characters.
        testtables::Parse(tables, "B_Codexes", R"({"c":[{"id":"CX001","e":"grant:SH002"},{"id":"CX002","e":"SH2"}]})");
        testtables::Parse(tables, "B_TrailHeaders", R"({"c":[{"id":"TH001"},{"id":"TH002"}]})");
        // TD003 names a header, TH404, that the table above lacks, so its detail row exists but
        // its header lookup must fail.
        testtables::Parse(tables, "B_TrailDetails", R"({"c":[{"id":"TD001","tid":"TH001","l":1},{"id":"TD002","tid":"TH001","l":2},
            {"id":"TD003","tid":"TH404","l":1}]})");
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
    }

    DatabaseTables& Tables() { return testtables::Holder()->tables; }
    engine::Ref<DataViewManager> View() { return DataViewManager::Instance(); }
};

// S3 and S4 both carry tab 3 but differ in item: S3 lands in list 3, while S4 appears in none of
// the lists compared here. Tabs without a match, such as 4 or 8, still hold an empty list.
TEST_F(DataViewManagerTest, ShopRowsGoToTheFirstTabThatTakesThem) {
    const std::vector<P_Shop> rows{Shop("S1", 1, "IM040"), Shop("S2", 2, "IM040"), Shop("S3", 3, "IM090"),
                                   Shop("S4", 3, "IM001"), Shop("S7", 7, "IM040"), Shop("S9", 9, "GD001")};
    View()->RefreshShopData(&rows);
    struct Case {
        int tab;
        std::vector<std::string> ids;
    } cases[] = {{1, {"S1"}}, {3, {"S3"}}, {4, {}}, {5, {}}, {6, {}}, {8, {}}, {9, {"S9"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        const DataViewManager::ShopList list = View()->GetShopItems(c.tab);
        ASSERT_TRUE(list);
        std::vector<std::string> ids;
        for (const P_Shop& row : *list) ids.push_back(row.id);
        EXPECT_EQ(ids, c.ids);
    }
    // Tabs 2 and 7 give a null list, not an empty one, although S2 and S7 carry those numbers.
    // Callers must check the pointer before iterating.
    EXPECT_FALSE(View()->GetShopItems(2));
    EXPECT_FALSE(View()->GetShopItems(7));
}

// Only one of the five rows belongs to each of the three lists; the REJECT and NONE rows enter
// none of them, which is why each size is 1.
TEST_F(DataViewManagerTest, SocialRowsSplitByStatusAndAbsentRowsKeepTheLists) {
    int results = 0;
    int* count = &results;
    const std::vector<N_Social> rows{Social(1, Enums::SOCIAL_STATUS::APPROVE), Social(2, Enums::SOCIAL_STATUS::PENDING),
                                     Social(3, Enums::SOCIAL_STATUS::BLACKLIST), Social(4, Enums::SOCIAL_STATUS::REJECT),
                                     Social(5, Enums::SOCIAL_STATUS::NONE)};
    View()->RefreshSocial(&rows, [count](const std::optional<SocialResult>& result) {
        ASSERT_TRUE(result);
        EXPECT_EQ(result->friends.size(), 1u);
        ++*count;
    });
    EXPECT_EQ(View()->GetFriendList().size(), 1u);
    EXPECT_EQ(View()->PendingFriends().size(), 1u);
    EXPECT_EQ(View()->Blacklists().size(), 1u);

    // A null row pointer still runs the callback, with an empty optional, so a waiting caller is
    // always answered. The friend list from the first call survives.
    View()->RefreshSocial(nullptr, [count](const std::optional<SocialResult>& result) {
        EXPECT_FALSE(result);
        ++*count;
    });
    EXPECT_EQ(results, 2);
    EXPECT_EQ(View()->GetFriendList().size(), 1u);
    // The row passed in is built anew, so removal works by the row's content and not by the
    // identity of the stored object.
    View()->SubstractFriendList(Social(1, Enums::SOCIAL_STATUS::APPROVE));
    EXPECT_TRUE(View()->GetFriendList().empty());
}

// Table-derived values are prepared first and pushed data is added after, so one clear shows which
// of the two groups it touches.
TEST_F(DataViewManagerTest, LogoutClearsThePushedListsAndKeepsTableValues) {
    const std::vector<P_Shop> rows{Shop("S1", 1, "IM040")};
    const std::vector<N_Social> socials{Social(1, Enums::SOCIAL_STATUS::APPROVE)};
    View()->Init();
    View()->InitMaxTorqaStat();
    View()->RefreshShopData(&rows);
    // A null callback is accepted when nobody waits for the result.
    View()->RefreshSocial(&socials, nullptr);
    View()->AddCounterClaim("C1");
    View()->ClearPushedLists();
    EXPECT_FALSE(View()->GetShopItems(1));
    EXPECT_TRUE(View()->GetFriendList().empty());
    EXPECT_FALSE(View()->claimedId());
    ASSERT_TRUE(View()->Potions());
    // The potions come from the item table and not from a push, so they outlast the clear and need
    // no second Init.
    EXPECT_EQ(View()->Potions()->size(), 2u);
    EXPECT_EQ(View()->GetMaxTorqa().hp, 1600);
}

TEST_F(DataViewManagerTest, DailyLoginRewardsHideTheBusyOverlay) {
    // The busy overlay shows only once the title screen is hidden, as after the login.
    const engine::Ref<UIManager> ui = UIManager::Instance();
    ui->titleScreen = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/TitleScreen"), {}, false)
                          ->GetComponent<UiTitleScreen>();
    engine::Ref<engine::GameObject> overlay = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/LoadingProcess"));
    ui->loadingProcess = overlay->GetComponent<UiLoadingProcess>();
    UIManager::Instance()->ActivateLoadingProcess(true, false);
    ASSERT_TRUE(UIManager::Instance()->IsLoadingProccesActive());
    // A null record leaves the overlay up; only a real record takes it down. Checking both around
    // the same overlay shows that the second call is what hides it.
    View()->RefreshDailyLogins(nullptr);
    EXPECT_TRUE(overlay->ActiveSelf());
    P_DailyLogin daily;
    // Three default rows are enough, since only the count is read back.
    daily.dailyLogins.c.resize(3);
    View()->RefreshDailyLogins(&daily);
    ASSERT_TRUE(View()->GetDailyLogin());
    EXPECT_EQ(View()->GetDailyLogin()->size(), 3u);
    EXPECT_FALSE(overlay->ActiveSelf());
}

/// A showing player-info popup about "Bo" and a social screen that already asked player 2.
class SearchResultTest : public DataViewManagerTest {
protected:
    // The base setup runs first so that the types and tables are in place before components are
    // added. Popup and social screen are then assigned to the UIManager by hand, because
    // GotSearchResult is given only the rows and has to find both screens itself.
    void SetUp() override {
        DataViewManagerTest::SetUp();
        engine::Ref<engine::GameObject> popup = engine::GameObject::Create("PlayerInfo");
        info = popup->AddComponent<UiPlayerInfo>();
        info->currPlayerInfoData.playerName = "Bo";
        info->addFriendButton = engine::GameObject::Create("AddFriend", engine::Ref<engine::Transform>(popup->GetTransform()));
        info->friendRequestedSend = engine::GameObject::Create("Sent", engine::Ref<engine::Transform>(popup->GetTransform()));
        engine::Ref<UiSocialMenu> social = engine::GameObject::Create("Social")->AddComponent<UiSocialMenu>();
        // Player 2 counts as already asked, so a search result holding only that player leaves
        // nothing to show.
        social->playersRequested = {Player(2, "Cy")};
        UIManager::Instance()->playerInfo = info;
        UIManager::Instance()->socialMenu = social;
        // Registers a listener that does nothing, with the popup as its owner, so the event has a
        // subscriber without affecting the checks.
        View()->onSearchUserFinished.Add(*info, [](const std::vector<N_Social>&) {});
    }

    static N_Social Player(int id, const char* nickname) {
        N_Social row = Social(id, Enums::SOCIAL_STATUS::NONE);
        row.SetNickname(nickname);
        return row;
    }

    engine::Ref<UiPlayerInfo> info;
};

// Player 2 is dropped as already asked, leaving 1 and 3, both called "Bo" like the popup's player.
// The earlier one wins, so the stored id is 1, and the popup then offers the add button instead of
// the sent mark.
TEST_F(SearchResultTest, PlayersNotYetAskedReachTheShowingPopupAndTheFirstOfTheNameIsTaken) {
    const std::vector<N_Social> found{Player(1, "Bo"), Player(2, "Cy"), Player(3, "Bo")};
    View()->GotSearchResult(&found);
    ASSERT_TRUE(info->nSocialOtherPlayer);
    EXPECT_EQ(info->nSocialOtherPlayer->UserID(), 1);
    EXPECT_TRUE(info->addFriendButton->ActiveSelf());
    EXPECT_FALSE(info->friendRequestedSend->ActiveSelf());
}

TEST_F(SearchResultTest, OnlyAskedPlayersOrAHiddenPopupChangeNothing) {
    const std::vector<N_Social> asked{Player(2, "Cy")};
    View()->GotSearchResult(&asked);
    // Both objects start active when created, so finding both still active means that neither
    // branch of the button switch ran.
    EXPECT_TRUE(info->friendRequestedSend->ActiveSelf());  // untouched: NotFriend never ran
    EXPECT_TRUE(info->addFriendButton->ActiveSelf());

    // Player 1 would match by name and has not been asked, so the hidden popup is the only thing
    // left that can stop the result.
    info->GetGameObject().SetActive(false);
    const std::vector<N_Social> found{Player(1, "Bo")};
    View()->GotSearchResult(&found);
    EXPECT_FALSE(info->nSocialOtherPlayer);
}

TEST_F(DataViewManagerTest, MissingItemsAndEffectsFallBack) {
    EXPECT_EQ(View()->GetItemByID("IM404")->id, "IM993");
    EXPECT_EQ(View()->GetItemByID("IM040")->id, "IM040");
    EXPECT_EQ(View()->GetPVfxById("VX404")->id, "VX999");
    EXPECT_EQ(View()->GetPVfxById("VX001")->id, "VX001");
}

// Both rows have type 3 and quantity 5. Asking with 10 finds the achievement, since 10 is at least
// 5, but no mission, since 10 is not 5. A miss gives an empty string.
TEST_F(DataViewManagerTest, AchievementNamesCompareAtLeastAndMissionNamesExactly) {
    B_Achievement achievement;
    achievement.n = "Collector";
    achievement.tid = 3;
    achievement.q = 5;
    B_Mission mission;
    mission.n = "Daily";
    mission.t = 3;
    mission.q = 5;
    const std::vector<B_Achievement> achievements{achievement};
    const std::vector<B_Mission> missions{mission};
    View()->RefreshAchievements(&achievements);
    View()->RefreshMission(&missions);
    EXPECT_EQ(View()->GetAchievementName(3, 10), "Collector");
    EXPECT_EQ(View()->GetDailyMissionName(3, 10), "");
    EXPECT_EQ(View()->GetDailyMissionName(3, 5), "Daily");
}

// The achievement row (ct 1) and the mission row (ct 2) share t 7 on purpose: the values 1 and 2
// come back separately, so t alone does not identify a counter.
TEST_F(DataViewManagerTest, CountersSplitByKindAndUpdatesNeverAdd) {
    N_Counter a, m, other;
    a.t = 7;
    a.c = 1;
    a.ct = 1;
    m.t = 7;
    m.c = 2;
    m.ct = 2;
    other.ct = 3;
    const std::vector<N_Counter> counters{a, m, other};
    View()->GetCounter(&counters);
    EXPECT_EQ(View()->GetAchievementCounter(7), 1);
    EXPECT_EQ(View()->GetMissionCounter(7), 2);
    // The copy keeps t 7 and ct 1, so it replaces the stored achievement count 1 with 9. Changed
    // to t 8 it matches no stored row and is dropped, and reading counter 8 gives 0.
    N_Counter update = a;
    update.c = 9;
    View()->UpdateCounter(update);
    update.t = 8;
    View()->UpdateCounter(update);
    EXPECT_EQ(View()->GetAchievementCounter(7), 9);
    EXPECT_EQ(View()->GetAchievementCounter(8), 0);
}

// A duration of 0 or below gives no icon, whatever the value. For ATK, a positive value is up and
// 0 already counts as down. CONFUSE shows only for negative values and INVINCIBLE only for
// positive ones. Names are case-sensitive, so "atk" finds nothing.
TEST_F(DataViewManagerTest, BuffIconsFollowNameColumnAndDuration) {
    struct Case {
        int value;
        const char* name;
        float duration;
        const char* icon;
    } cases[] = {
        {5, "ATK", 0, ""},          {-5, "ATK", 2.5f, "stats_dmg_down"}, {5, "ATK", 0.1f, "stats_dmg_up"},
        {0, "ATK", 1, "stats_dmg_down"}, {5, "CONFUSE", 1, ""},      {-1, "CONFUSE", 1, "stats_confuse"},
        {-1, "INVINCIBLE", 1, ""},  {1, "INVINCIBLE", 1, "stats_invincible"}, {1, "atk", 1, ""},
        {1, "HP", -1, ""},
    };
    for (const Case& c : cases) {
        // The trace names the failing row, because one assertion serves the whole table.
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.value) + " " + std::to_string(c.duration));
        EXPECT_EQ(DataViewManager::GetBuffIcon(c.value, c.name, c.duration), c.icon);
    }
}

// Lower bounds are inclusive: 1099 is still bronze and 1100 is already bronze elite. Below 500
// there is no tier at all, so callers must test the result before reading the sprite.
TEST_F(DataViewManagerTest, PvpTiersStartAtTheirBoundaries) {
    struct Case {
        int rating;
        const char* sprite;
    } cases[] = {{499, nullptr},           {500, "tier_bronze"},        {1099, "tier_bronze"},
                 {1100, "tier_bronze_elite"}, {2299, "tier_silver"},   {2300, "tier_silver_elite"},
                 {3499, "tier_gold"},      {3999, "tier_gold_elite"},   {4000, "tier_diamond"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rating);
        const auto tier = DataViewManager::GetRatingPVPTier(c.rating);
        if (!c.sprite) {
            EXPECT_FALSE(tier);
            // Leaves before the sprite comparison, which would dereference the missing tier.
            continue;
        }
        ASSERT_TRUE(tier);
        EXPECT_STREQ(tier->sprite, c.sprite);
    }
}

TEST_F(DataViewManagerTest, PvpTierIsShownOnTheGivenLabelAndIcon) {
    engine::Ref<engine::GameObject> row = engine::GameObject::Create("row");
    engine::Ref<engine::Text> label = row->AddComponent<engine::Text>();
    engine::Ref<engine::GameObject> badge = engine::GameObject::Create("badge");
    engine::Ref<engine::Image> icon = badge->AddComponent<engine::Image>();
    // A rating below the first tier leaves the label empty, which the later calls then overwrite.
    DataViewManager::GetRatingPVPTier(499, label, icon);
    EXPECT_EQ(label->text, "");
    DataViewManager::GetRatingPVPTier(4000, label, icon);
    EXPECT_EQ(label->text, "lbl_diamond");  // no such label row: the key itself
    EXPECT_EQ(static_cast<const std::string&>(icon->sprite), "tier_diamond");
    // With an empty label reference only the icon is updated. The old label keeps "lbl_diamond"
    // from the previous call, while the sprite moves on to the 1100 tier.
    DataViewManager::GetRatingPVPTier(1100, {}, icon);
    EXPECT_EQ(label->text, "lbl_diamond");
    EXPECT_EQ(static_cast<const std::string&>(icon->sprite), "tier_bronze_elite");
}

// "grant:SH002" has 11 characters and its last five are "SH002", the skill id looked up. "SH2" has
// three, too few to cut five from, so the result is null, as it is for an unknown codex.
TEST_F(DataViewManagerTest, CodexSkillComesFromTheEffectTextsLastFiveCharacters) {
    const std::shared_ptr<P_Skill> skill = View()->GetSkillIDbyCodex("CX001");
    ASSERT_TRUE(skill);
    EXPECT_EQ(skill->id, "SH002");
    // Comparing shared pointers compares addresses, so this holds only if a separate object was
    // returned; changing it then leaves the table's skill alone.
    EXPECT_NE(skill, Tables().pSkills[1]);  // a copy
    EXPECT_FALSE(View()->GetSkillIDbyCodex("CX002"));  // effect text too short
    EXPECT_FALSE(View()->GetSkillIDbyCodex("CX404"));
}

// GetTrailDetail accepts either kind of id: TH001 finds its first detail, TD001, and TD002 finds
// itself. GetTrailHeader starts from a detail and follows its tid, so TD002 leads to TH001.
TEST_F(DataViewManagerTest, TrailLookupsNeedTwoRowsInBothTables) {
    ASSERT_TRUE(View()->GetTrailDetail("TH001"));
    EXPECT_EQ(View()->GetTrailDetail("TH001")->id, "TD001");
    EXPECT_EQ(View()->GetTrailDetail("TD002")->id, "TD002");
    ASSERT_TRUE(View()->GetTrailHeader("TD002"));
    EXPECT_EQ(View()->GetTrailHeader("TD002")->id, "TH001");
    EXPECT_FALSE(View()->GetTrailHeader("TD003"));  // its header is missing
    EXPECT_FALSE(View()->GetTrailHeader(""));

    // Cutting the table to one header keeps TH001 itself, so the lookups now fail because of the
    // row count and not because the wanted row is gone.
    Tables().trailHeaders.c.resize(1);
    EXPECT_FALSE(View()->GetBaseTrailDetail("TH001"));
    EXPECT_FALSE(View()->GetTrailHeader("TD002"));
}

TEST_F(DataViewManagerTest, TorqaByItemFindsTheRankWhosePartMatches) {
    ASSERT_TRUE(View()->GetTorqaByItem("IM201"));
    EXPECT_EQ(View()->GetTorqaByItem("IM201")->id, "GD002");
    EXPECT_FALSE(View()->GetTorqaByItem("IM202"));  // the Giga record does not exist
    // An empty id gives no record instead of the first one.
    EXPECT_FALSE(View()->GetTorqaByItem(""));
}

// The item IM174 sets the battle token count from its quantity, 6, and is also kept in the
// inventory. The null entry is skipped, which leaves an inventory of 1 from a list of two.
TEST_F(DataViewManagerTest, OwnedItemsSetTheBattleTokensAndFillTheInventory) {
    engine::Ref<UserDataManager> user = UserDataManager::Instance();
    user->Init();
    auto token = std::make_shared<P_Item>();
    token->id = "IM174";
    token->quantity = 6;
    auto kind = std::make_shared<B_ItemType>();
    kind->id = 11;
    token->type = kind;
    const std::vector<std::shared_ptr<P_Item>> items{token, nullptr};
    View()->SetAllOwnedItems(&items);
    EXPECT_EQ(user->GetBattleToken(), 6);
    EXPECT_EQ(user->Inventory().size(), 1u);
}

TEST_F(DataViewManagerTest, StagesOfTypeAndRankLeaveOutTheTutorial) {
    const auto stages = View()->GetStages(1, 1);
    ASSERT_EQ(stages.size(), 1u);
    EXPECT_EQ(stages[0]->id, "SE001");
}

// SE999 and SE010 both fit SE001 with type 1 and rank 1, and the earlier row wins even though it
// is the tutorial with ct 0. SE002 matches only at rank 2. "SE00" finds nothing, so a mere prefix
// of the unlocking id is not enough.
TEST_F(DataViewManagerTest, EliteStageIsTheFirstOfTypeAndRankUnlockedByTheStageAlone) {
    testtables::Parse(Tables(), "B_Stages",
                      R"({"c":[{"id":"SE999","n":"Tutorial","rk":1,"t":1,"w":1,"eids":"GD004","ct":0,"u":"SE001;-1"},
                               {"id":"SE010","n":"Elite","rk":1,"t":1,"w":1,"eids":"GD004","ct":5,"u":"SE001;-1"},
                               {"id":"SE011","n":"Elite Mega","rk":2,"t":1,"w":1,"eids":"GD004","ct":5,"u":"SE002;-1"}]})");
    // The stage rows were replaced after the fixture had prepared its arrays, so they are built
    // again for the lookup to see the new stages.
    Tables().BuildPreparedArrays();
    struct Case {
        const char* stageId;
        int type;
        int rank;
        const char* found;
    } cases[] = {{"SE001", 1, 1, "SE999"}, {"SE002", 1, 2, "SE011"}, {"SE002", 1, 1, nullptr}, {"SE00", 1, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stageId) + " " + std::to_string(c.rank));
        const std::shared_ptr<P_Stage> stage = View()->GetEliteStage(c.stageId, c.type, c.rank);
        if (!c.found) {
            EXPECT_FALSE(stage);
            continue;
        }
        ASSERT_TRUE(stage);
        EXPECT_EQ(stage->id, c.found);
    }
}

} // namespace
