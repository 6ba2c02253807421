// The Torqa list screen from its shipped template over a generated collection: the build, the
// filters and their captions, the owned count, the cells' looks and taps, the pop-in, the
// tutorial's one reacting cell, the empty collection and the logout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../framework/ScreenManagerFixture.h"
#include "../../data/TestTables.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tutorial/TutorialManager.h"
#include "ui/torqa/TorqaListItem.h"
#include "ui/torqa/TorqaListTutorial.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiManageTorqaList.h"

namespace {

using engine::Ref;

/// `prefix` and `n` in at least three digits, as the tables number their ids.
std::string Numbered(const char* prefix, int n) {
    // Padding only adds zeros in front: 7 becomes 007, 120 stays as it is, and a longer number
    // keeps its digits.
    std::string digits = std::to_string(n);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return prefix + digits;
}

// Ids run on through the families, three to each, with family and rank counted from 1. Id(3, 2) is
// 3 * 2 + 2 = 8, so GD008, and Id(12, 1) is GD034.
std::string Id(int family, int rank) {
    return Numbered("GD", 3 * (family - 1) + rank);
}

/// `families` families of three ranks each, with their evolution rows.
void InstallFamilies(int families) {
    // With zero families the three strings stay empty and the tables are parsed from empty lists,
    // which the empty collection test relies on.
    DatabaseTables tables = testtables::MakeTables();
    std::string headers, details, evos;
    for (int f = 1; f <= families; ++f) {
        const std::string h = Numbered("GH", f);
        headers += std::string(f > 1 ? "," : "") + R"({"id":")" + h + R"(","n":"Family )" + std::to_string(f) + "\"}";
        // The details grow in the inner loop, so their comma depends on whether the string is
        // still empty; the outer lists can go by the family number.
        for (int rank = 1; rank <= 3; ++rank)
            details += std::string(details.empty() ? "" : ",") + R"({"id":")" + Id(f, rank) + R"(","h":")" + h +
                       R"(","rk":)" + std::to_string(rank) + R"(,"hp":1000,"atk":90,"s":""})";
        evos += std::string(f > 1 ? "," : "") + R"({"gh":")" + h + R"(","kid":")" + Id(f, 1) + R"(","mid":")" + Id(f, 2) +
                R"(","gid":")" + Id(f, 3) + "\"}";
    }
    testtables::Parse(tables, "B_TorqaHeaders", "{\"c\":[" + headers + "]}");
    testtables::Parse(tables, "B_TorqaDetails", "{\"c\":[" + details + "]}");
    testtables::Parse(tables, "B_TorqaEvos", "{\"c\":[" + evos + "]}");
    tables.BuildPreparedArrays();
    testtables::Install(std::move(tables));
}

// Fixture over 40 generated families, 120 records. Prepare is apart from SetUp so that a derived
// fixture can take another number of families. A test first sets ownership with Own, then calls
// BuildAndOpen, which builds the cells and opens the list, and works on the cells from there.
class UiManageTorqaListTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        Prepare(40);
    }

    // The order counts: the logout makes the collection from the tables, so they must be installed
    // before it, and the screens load last, over finished data.
    void Prepare(int families) {
        InstallFamilies(families);
        UseLabels(R"({"n":"lbl_of","co":"of"})");
        users = UserDataManager::Instance();
        users->LogOut();   // a fresh collection from the tables: every entry Locked
        LoadAllScreens();
        ui->HideTitleScreen();
        list = ui->manageTorqaList;
        ASSERT_TRUE(list);
    }

    /// Owns the records `ids` (their lower ranks too).
    void Own(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<P_Torqa>> owned;
        for (const std::string& id : ids) owned.push_back(DataViewManager::Instance()->GetTorqaByIDRef(id));
        users->UpdateTorqa(&owned);
    }

    // Init starts a build that needs time to run, so the helper steps until isInited reports its
    // end before it shows the list. The steps afterwards let the opening settle before a test
    // reads captions or taps cells.
    void BuildAndOpen() {
        list->Init();
        ASSERT_TRUE(StepUntil([this] { return list->isInited(); }));
        ui->ShowManageTorqaList();
        StepFixed(20);
        Step(0.2);
        ASSERT_TRUE(list->IsShown());
    }

    // Counts active cell objects and passes over empty handles, so a filter is checked by what is
    // on screen and not by the list's own counters.
    int ShownCells() const {
        int n = 0;
        for (const auto& cell : list->torqaListItems) n += cell && cell->GetGameObject().ActiveSelf();
        return n;
    }
    std::string Caption() const { return list->lblHaveTorqa->text; }
    // Goes through the toggle and not through the filter method, so the link between the two is
    // tested as well.
    void Toggle(const engine::OptRef<engine::Toggle>& toggle) {
        toggle->SetIsOn(true);
        Step(0.2);
    }

    /// The tutorial's controller, kept inactive so that it does not start the tutorial's views.
    static Ref<TutorialManager> MakeTutor() {
        const Ref<engine::GameObject> object = engine::GameObject::Create("Tutorial");
        // Has to come before AddComponent, or the controller would be added to an active object
        // and start.
        object->SetActive(false);
        const Ref<TutorialManager> tutor = object->AddComponent<TutorialManager>();
        tutor->step635a = engine::GameObject::Create("Step635a");
        // Hidden at first, so that a test can see the tutorial switch it on.
        tutor->step635a->SetActive(false);
        GameManager::Instance()->tutorialManager = tutor;
        return tutor;
    }

    Ref<UserDataManager> users;
    Ref<UiManageTorqaList> list;
};

TEST_F(UiManageTorqaListTest, FiltersShowTheirRankAndCountTheOwnedOnes) {
    // 12 Kilo, 5 Mega and 2 Giga owned: owning a higher rank owns the lower ones too.
    std::vector<std::string> owned;
    // Families 1 and 2 get rank 3, 3 to 5 rank 2 and 6 to 12 rank 1. With the lower ranks included
    // that makes 2 * 3 + 3 * 2 + 7 = 19 owned entries.
    for (int f = 1; f <= 12; ++f) owned.push_back(Id(f, f <= 2 ? 3 : f <= 5 ? 2 : 1));
    Own(owned);
    BuildAndOpen();
    ASSERT_EQ(list->torqaListItems.size(), 120u);
    EXPECT_EQ(ShownCells(), 120);
    EXPECT_TRUE(list->allToggle->IsOn());
    EXPECT_EQ(list->haveTorqa, 19);
    // The label was given as a lower-case "of", so the caption is expected in capitals.
    EXPECT_EQ(Caption(), "19 OF 120");

    struct Case {
        const char* name;
        // A pointer to member lets the table name a toggle before it is applied to the list of
        // this test.
        engine::OptRef<engine::Toggle> UiManageTorqaList::*toggle;
        int shown;
        const char* caption;
    };
    // In a rank view both numbers are limited to that rank, so Mega gives 2 + 3 = 5 of 40. The
    // owned view shows 19 cells, yet its caption keeps the whole collection of 120 as the total.
    const Case cases[] = {
        {"kilo", &UiManageTorqaList::kiloToggle, 40, "12 OF 40"},
        {"mega", &UiManageTorqaList::megaToggle, 40, "5 OF 40"},
        {"giga", &UiManageTorqaList::gigaToggle, 40, "2 OF 40"},
        {"owned", &UiManageTorqaList::toggleOwned, 19, "19 OF 120"},
        {"all", &UiManageTorqaList::allToggle, 120, "19 OF 120"},
    };
    // The cases run on one open list, so each filter also has to bring back cells that the one
    // before it had hidden: from 19 in the owned view to 120 in the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Toggle((*list).*c.toggle);
        EXPECT_EQ(ShownCells(), c.shown);
        EXPECT_EQ(Caption(), c.caption);
    }

    // A tap in the owned view opens the detail screen paging through the owned entries only.
    Toggle(list->toggleOwned);
    const Ref<TorqaListItem> cell = list->GetTorqaListItem(Id(3, 2));
    ASSERT_TRUE(cell);
    cell->ClickBtn();
    StepFrames(2);
    StepFixed(2);
    EXPECT_TRUE(ui->manageTorqaInfo->IsShown());
    EXPECT_EQ(ui->manageTorqaInfo->torqa.torqa->id, Id(3, 2));
    EXPECT_EQ(ui->manageTorqaInfo->currentList.size(), 19u);
    // The tap stores a mark for this id in the preferences. The default of 0 is what an absent
    // mark would give, so 1 proves that it was written.
    EXPECT_EQ(engine::Engine::Current()->GetPrefs().GetInt("TORQAPEDIA" + Id(3, 2), 0), 1);

    // Back on the list the filter stays; from the menus it starts from all again.
    ui->manageTorqaInfo->Hide();
    // Shown directly and not through ui->ShowManageTorqaList as in BuildAndOpen; on this path the
    // chosen filter has to survive.
    list->Show();
    StepFixed(10);
    Step(0.2);
    EXPECT_EQ(list->GetCurrentView(), TorqaRank::Owned);
    EXPECT_TRUE(list->toggleOwned->IsOn());
    EXPECT_EQ(ShownCells(), 19);
}

TEST_F(UiManageTorqaListTest, CellLooksFollowTheStateAndCountOnce) {
    Own({Id(1, 2)});
    BuildAndOpen();
    const Ref<TorqaListItem> mega = list->GetTorqaListItem(Id(1, 2));
    const Ref<TorqaListItem> locked = list->GetTorqaListItem(Id(2, 1));
    ASSERT_TRUE(mega && locked);
    EXPECT_FALSE(mega->lockIcon->ActiveSelf());
    EXPECT_EQ(mega->frame->sprite.Str(), "box_mega");
    EXPECT_EQ(mega->idMega, Id(1, 2));
    EXPECT_TRUE(locked->lockIcon->ActiveSelf());
    EXPECT_EQ(locked->torqaIcon->color, engine::Color::FromBytes(128, 128, 128, 255));
    EXPECT_EQ(locked->lblTorqaName->color, engine::Color::FromBytes(140, 255, 255, 255));
    // One record was handed to Own, but GD001 counts too as the lower rank of GD002.
    EXPECT_EQ(list->haveTorqa, 2);

    // Refreshed again, the owned cells add nothing; a blueprint keeps its lock and turns light red.
    mega->SetData(static_cast<int>(UnlockTorqaState::Unlocked), 2);
    locked->SetData(static_cast<int>(UnlockTorqaState::BlueprintAvailable), 1);
    EXPECT_EQ(list->haveTorqa, 2);
    EXPECT_TRUE(locked->lockIcon->ActiveSelf());
    EXPECT_EQ(locked->lblTorqaName->color, engine::Color::FromBytes(255, 140, 140, 255));

    // A Kilo whose Mega is owned counts once through the rank check.
    const Ref<TorqaListItem> kilo = list->GetTorqaListItem(Id(1, 1));
    // The Kilo is already among the 2 counted. Clearing its flag makes it look uncounted, so the
    // first check adds one, to 3, and the second adds nothing.
    kilo->isAlreadyAddTorqaCount = false;
    kilo->CheckMegaRankUnlock();
    kilo->CheckMegaRankUnlock();
    EXPECT_TRUE(kilo->isMegaUnlock);
    EXPECT_FALSE(kilo->isGigaUnlock);
    // With the Mega owned, the next form for the Kilo is the Giga, GD003.
    EXPECT_EQ(kilo->nextTorqa, Id(1, 3));
    EXPECT_EQ(list->haveTorqa, 3);

    // The equipped top carries its mark.
    users->SetEquippedTorqa(DataViewManager::Instance()->GetTorqaByIDRef(Id(1, 2)));
    // The top was equipped while the list was open; the list is shown again so that the cells take
    // up the change.
    list->Show();
    StepFixed(10);
    EXPECT_TRUE(mega->indicatorEquip->ActiveSelf());
    EXPECT_FALSE(kilo->indicatorEquip->ActiveSelf());
}

TEST_F(UiManageTorqaListTest, CellsPopInOneThirtiethOfASecondApart) {
    BuildAndOpen();
    // Switched on only after the list has opened and settled, so the times below count from the
    // filter call.
    list->SetIsAnimate(true);
    list->FilterDisplayedTorqa(TorqaRank::None);
    // Cell k of each half starts after k / 30 s and is back at full size 0.2 s later.
    const Ref<TorqaListItem> third = list->topList[3];
    const Ref<TorqaListItem> thirdBelow = list->bottomList[3];
    // Stops at 0.09 s, just before the start, when the cells still have no size.
    Step(3.0 / 30.0 - 0.01);
    EXPECT_FLOAT_EQ(third->frameTorqa->localScale.x, 0.0f);
    EXPECT_FLOAT_EQ(thirdBelow->frameTorqa->localScale.x, 0.0f);
    // Reaches 0.21 s, which is 0.11 s into the pop-in, where the height has swung past full size.
    Step(0.02 + 0.1);
    EXPECT_GT(third->frameTorqa->localScale.y, 1.0f);
    // At 0.31 s the 0.2 s of the pop-in are over and the scale has to rest at exactly 1.
    Step(0.1);
    EXPECT_FLOAT_EQ(third->frameTorqa->localScale.y, 1.0f);
    EXPECT_FLOAT_EQ(thirdBelow->frameTorqa->localScale.y, 1.0f);
    // Without the animation switch nothing moves.
    list->SetIsAnimate(false);
    list->FilterDisplayedTorqa(TorqaRank::Kilo);
    EXPECT_FALSE(engine::Tweens::IsTweening(*third->frameTorqa));
}

TEST_F(UiManageTorqaListTest, InTheTutorialOnlyTheOwnedTutorialTopReacts) {
    // GD034 is the Kilo of family 12 and owned; GD031 is the Kilo of family 11 and is not.
    Own({"GD034"});
    const Ref<GameManager> game = GameManager::Instance();
    MakeTutor();
    // Controller and flag are in place before the build, so that building and opening already see
    // a running tutorial.
    game->isTutorial = true;
    BuildAndOpen();
    const Ref<TorqaListItem> target = list->GetTorqaListItem("GD034");
    const Ref<TorqaListItem> other = list->GetTorqaListItem("GD031");
    ASSERT_TRUE(target && other);
    EXPECT_TRUE(target->fxArrowOnObject);
    EXPECT_FALSE(other->fxArrowOnObject);
    // Tapped first, while the detail screen is still closed, so that a wrong reaction would show.
    other->ClickBtn();
    StepFrames(2);
    EXPECT_FALSE(ui->manageTorqaInfo->IsShown());
    target->ClickBtn();
    StepFrames(2);
    EXPECT_TRUE(ui->manageTorqaInfo->IsShown());
    EXPECT_FALSE(target->fxArrowOnObject);
    ASSERT_TRUE(game->tutorialManager->step635a);
    EXPECT_TRUE(game->tutorialManager->step635a->ActiveSelf()) << "the tutorial shows its equip step";
}

TEST_F(UiManageTorqaListTest, EvolveOnHomeOpensOnlyTheExactRank) {
    list->EvolveOnHome(Id(4, 2));   // before the build: nothing
    BuildAndOpen();
    // An empty id names no record, so the detail screen must stay closed although the cells now
    // exist.
    list->EvolveOnHome("");
    StepFrames(2);
    EXPECT_FALSE(ui->manageTorqaInfo->IsShown());
    list->EvolveOnHome(Id(4, 2));
    StepFrames(2);
    StepFixed(2);
    ASSERT_TRUE(ui->manageTorqaInfo->IsShown());
    EXPECT_EQ(ui->manageTorqaInfo->torqa.torqa->id, Id(4, 2));
    // No filter was chosen, so the detail screen pages through the full list of 120.
    EXPECT_EQ(ui->manageTorqaInfo->currentList.size(), 120u);
}

TEST_F(UiManageTorqaListTest, LogOutForgetsTheCellsAndTheNextLoginBuildsAfresh) {
    Own({Id(1, 1)});
    BuildAndOpen();
    // Chosen so that the view has something to lose: without it, None after the logout would prove
    // nothing.
    Toggle(list->kiloToggle);
    // This handle is kept across the logout and reads as false once its cell is destroyed.
    const Ref<TorqaListItem> before = list->GetTorqaListItem(Id(1, 1));
    list->LogOut();
    StepFrames(2);
    EXPECT_FALSE(before) << "destroyed";
    EXPECT_FALSE(list->isInited());
    EXPECT_EQ(list->haveTorqa, 0);
    EXPECT_EQ(list->GetCurrentView(), TorqaRank::None);
    EXPECT_TRUE(list->toggleOwned->IsOn());
    list->Hide();
    // The list's logout dropped the cells; this one drops the ownership. Both come before the
    // second build, which must give 120 cells and not 240, with none of them owned.
    users->LogOut();
    BuildAndOpen();
    EXPECT_EQ(list->torqaListItems.size(), 120u);
    EXPECT_EQ(list->haveTorqa, 0);
    EXPECT_EQ(Caption(), "0 OF 120");
}

TEST_F(UiManageTorqaListTest, AStarterRowFillsItselfAndRecordsTheChoice) {
    const Ref<GameManager> game = GameManager::Instance();
    MakeTutor();
    // GD007 is the first rank of family 3. GD404 lies beyond the 120 records, so its row gets no
    // name and no selected record, but its number is still recorded.
    for (const auto& [id, number, analytics] : {std::tuple{"GD007", 1, true}, std::tuple{"GD404", 2, false}}) {
        SCOPED_TRACE(id);
        const Ref<engine::GameObject> row = engine::GameObject::Create("Row");
        // Kept inactive until id and number are set, because the row fills itself when it is
        // activated.
        row->SetActive(false);
        const Ref<TorqaListTutorial> starter = row->AddComponent<TorqaListTutorial>();
        starter->id = id;
        starter->intTorqa = number;
        row->SetActive(true);
        EXPECT_EQ(starter->torqaName, analytics ? "FAMILY 3" : "");
        starter->SelectTorqa();
        EXPECT_EQ(game->tutorialManager->torqaIdSelected, number);
        EXPECT_EQ(static_cast<bool>(game->tutorialManager->pTorqaSelected), analytics);
    }
}

TEST_F(UiManageTorqaListTest, TheTutorialsScrollButtonFindsRegalThornOrTriesAgain) {
    Own({"GD034"});
    const Ref<TutorialManager> tutor = MakeTutor();
    const Ref<engine::GameObject> button = engine::GameObject::Create("GoToRegalThorn");
    tutor->goToRegalThornButton = button->AddComponent<engine::RectTransform>();
    const Ref<engine::GridLayoutGroup> grid = list->GetContainerTorqas()->GetGameObject().GetComponent<engine::GridLayoutGroup>();
    ASSERT_TRUE(grid);
    // The cases share one grid, so its real measures are saved here before one of them sets them
    // to zero.
    const glm::vec2 cell = grid->cellSize;
    const glm::vec2 spacing = grid->spacing;
    const struct {
        const char* name;
        bool built;
        float cellWidth;
        bool found;
    } cases[] = {
        {"no list rows yet", false, cell.x, false},
        {"a grid of no extent", true, 0.0f, false},
        {"the row in a measured grid", true, cell.x, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built at most once and not before the second case: the first needs a list without rows,
        // so the order of the cases matters.
        if (c.built && !list->isInited()) BuildAndOpen();
        grid->cellSize = c.cellWidth > 0 ? cell : glm::vec2(0.0f);
        grid->spacing = c.cellWidth > 0 ? spacing : glm::vec2(0.0f);
        // Padding could give the grid an extent of its own even with cells and spacing at zero.
        grid->padding = {};
        // A successful press hides the button, so it is shown again before each press.
        button->SetActive(true);
        tutor->GoToRectRegalThorn();
        // The list's own layout decides how far the scroll can go; the button tells which way
        // the press went: found (hidden), or not (kept for another try).
        EXPECT_EQ(button->ActiveSelf(), !c.found) << "the button stays for another try";
    }
}

class EmptyCollectionTest : public UiManageTorqaListTest {
protected:
    void SetUp() override {
        // Calls the base of the parent fixture on purpose: the parent's own SetUp would first
        // install the 40 families.
        ScreenManagerTest::SetUp();
        Prepare(0);
    }
};

TEST_F(EmptyCollectionTest, AnEmptyCollectionShowsTheEmptyListWithItsCaption) {
    // The wait in the helper ends only if isInited turns true, so the build has to finish even
    // with no cell to make.
    BuildAndOpen();
    EXPECT_TRUE(list->torqaListItems.empty());
    EXPECT_EQ(Caption(), "0 OF 0");
}

} // namespace
