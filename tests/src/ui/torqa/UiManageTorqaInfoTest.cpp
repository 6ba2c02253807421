// The Torqa detail screen from its shipped template: skill rows locked by rank, the evolution
// part's count and button, the evolved display, paging within the opening list and fills that
// never mix two tops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../framework/ScreenManagerFixture.h"
#include "../../data/TestTables.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/torqa/SkillInfo.h"
#include "ui/torqa/UiManageTorqaInfo.h"

namespace {

using engine::Ref;

// Fixture over a small set of tables: family GH001 has ranks 1 to 3, GH002 ranks 1 and 3, and a
// single evolution row links GD001, GD002 and GD003. Tests set ownership through the user data,
// open the detail screen with ShowFilled and then read the screen's members. The test of an
// interrupted fill calls Show itself.
class UiManageTorqaInfoTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables = testtables::MakeTables();
        testtables::Parse(tables, "B_TorqaHeaders", R"({"c":[{"id":"GH001","n":"Vortex"},{"id":"GH002","n":"Cinder"}]})");
        // The skill list grows with the rank: one id at rank 1, two at rank 2, three at rank 3. A
        // top of a lower rank therefore has rows to lock.
        testtables::Parse(tables, "B_TorqaDetails", R"({"c":[
            {"id":"GD001","h":"GH001","rk":1,"s":"SH001"},{"id":"GD002","h":"GH001","rk":2,"s":"SH001,SH002"},
            {"id":"GD003","h":"GH001","rk":3,"s":"SH001,SH002,SH043"},
            {"id":"GD004","h":"GH002","rk":1,"s":"SH001"},{"id":"GD006","h":"GH002","rk":3,"s":"SH001,SH002,SH043"}]})");
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM201","n":"Vortex core","t":2,"rk":2},
            {"id":"IM202","n":"Vortex heart","t":2,"rk":3}]})");
        testtables::Parse(tables, "B_TorqaEvos", R"({"c":[{"gh":"GH001","kid":"GD001","mid":"GD002","gid":"GD003",
            "mp":"IM201","gp":"IM202"}]})");
        // Runs after the last Parse so that the arrays take in these rows, and before the tables
        // are moved into Install.
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        UseLabels(R"({"n":"lbl_evo_to_mega","co":"Evolve to Mega"},{"n":"lbl_evo_to_giga","co":"Evolve to Giga"})");
        users = UserDataManager::Instance();
        users->LogOut();
        LoadAllScreens();
        ui->HideTitleScreen();
        info = ui->manageTorqaInfo;
        // A fatal failure in SetUp keeps the test body from running, so the tests use info without
        // checking it again.
        ASSERT_TRUE(info);
    }

    // The records are looked up in the installed tables, so the ids have to be among those parsed
    // in SetUp.
    void OwnTops(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<P_Torqa>> owned;
        for (const std::string& id : ids) owned.push_back(DataViewManager::Instance()->GetTorqaByIDRef(id));
        users->UpdateTorqa(&owned);
    }
    // The quantity goes in as given, which lets a test hand over a negative count too.
    void OwnParts(const std::string& id, int quantity) {
        auto item = std::make_shared<P_Item>();
        item->id = id;
        item->quantity = quantity;
        users->AddItem(item);
    }
    // The state is set by hand and not read from the user data, so a top can be shown as Unlocked
    // without being owned.
    TorqaState State(const std::string& id, UnlockTorqaState state = UnlockTorqaState::Unlocked) const {
        TorqaState s;
        s.state = state;
        s.torqa = DataViewManager::Instance()->GetTorqaByIDRef(id);
        return s;
    }
    // Show only starts the fill, which runs on over fixed steps; twelve of them let it finish
    // before a test reads the screen.
    void ShowFilled(const TorqaState& s, std::vector<TorqaState> list = {}) {
        info->Show(s, std::move(list), false, false);
        StepFixed(12);
    }
    static bool On(const engine::OptRef<engine::GameObject>& o) { return o && o->ActiveSelf(); }
    static bool On(const engine::OptRef<engine::Button>& b) { return b && b->GetGameObject().ActiveSelf(); }
    // Compares the button's sprite with its interactable flag. A mismatch is recorded as a failure
    // but does not stop the test, and the flag is what the caller gets. A button without an Image
    // counts as looking inactive.
    static bool Clickable(const engine::OptRef<engine::Button>& b) {
        const Ref<engine::Image> image = b ? b->GetGameObject().GetComponent<engine::Image>() : Ref<engine::Image>();
        const bool looks = image && image->sprite.Str() == UiManageTorqaInfo::BUTTON_ACTIVE;
        EXPECT_EQ(b->interactable, looks) << "look and use swap together";
        return b->interactable;
    }

    Ref<UserDataManager> users;
    Ref<UiManageTorqaInfo> info;
};

TEST_F(UiManageTorqaInfoTest, SkillRowsAboveTheRankAreLockedWithTheEvolutionTheyNeed) {
    struct Case {
        const char* top;
        std::vector<std::string> lockTexts;   // per row, "" for an unlocked row
    };
    // A top of rank r leaves the first r rows open. GD002 has rank 2, so rows 0 and 1 carry no
    // lock text and row 2 names the Giga evolution.
    const Case cases[] = {{"GD001", {"", "Evolve to Mega", "Evolve to Giga"}},
                          {"GD002", {"", "", "Evolve to Giga"}},
                          {"GD003", {"", "", ""}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        ShowFilled(State(c.top));
        // Fatal, because the loop indexes three rows. The number of rows stays three even for
        // GD001, whose own record lists a single skill.
        ASSERT_EQ(info->skillInfos.size(), 3u);
        for (std::size_t j = 0; j < 3; ++j) {
            const Ref<SkillInfo> row = info->skillInfos[j];
            EXPECT_EQ(row->lockedText->text, c.lockTexts[j]);
            EXPECT_EQ(On(row->lockIcon), !c.lockTexts[j].empty());
        }
        // Names come from the family's Giga form, also on locked rows.
        EXPECT_EQ(info->skillInfos[2]->skillName->text, "Basic Attack");
    }
}

TEST_F(UiManageTorqaInfoTest, EvolutionPartCountDecidesTheEvolveButton) {
    struct Case {
        int parts;
        UnlockTorqaState state;
        std::string caption;
        bool clickable;
    };
    // The evolution takes 125 parts: 124 is one short, and 130 is shown in full, not cut to 125.
    // With 130 parts the Locked state alone disables the button. A count of -1 is shown as 0.
    const Case cases[] = {{0, UnlockTorqaState::Unlocked, "0/125", false},
                          {124, UnlockTorqaState::Unlocked, "124/125", false},
                          {130, UnlockTorqaState::Unlocked, "130/125", true},
                          {130, UnlockTorqaState::Locked, "130/125", false},
                          {-1, UnlockTorqaState::Unlocked, "0/125", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        // Drops the parts of the case before, so that each count stands on its own.
        users->LogOut();
        // Zero is tested with no item entry at all, whereas -1 does create one.
        if (c.parts != 0) OwnParts("IM201", c.parts);
        ShowFilled(State("GD001", c.state));
        EXPECT_EQ(info->lblEvoRequiment->text, c.caption);
        EXPECT_EQ(Clickable(info->evolveButton), c.clickable);
        EXPECT_EQ(info->evoPartId, "IM201");
    }
    // A Giga top has nothing to evolve into.
    ShowFilled(State("GD003"));
    EXPECT_TRUE(On(info->fullEvolvedIcon));
    EXPECT_FALSE(On(info->evoPartFrame));
    EXPECT_FALSE(Clickable(info->evolveButton));
    // The fills before this one set IM201, so an empty id shows that the old part was cleared.
    EXPECT_EQ(info->evoPartId, "");
}

// The same top is shown three times while ownership grows. nextTorqa is GD002 with no evolved form
// owned, still GD002 once that one is owned, and GD003 once both are, passing over the middle
// rank.
TEST_F(UiManageTorqaInfoTest, AnOwnedEvolvedFormLeadsToTheHighestOwned) {
    // Without an owned form: the equip button, no way to the evolved form.
    OwnTops({"GD001"});
    ShowFilled(State("GD001"));
    EXPECT_EQ(info->nextTorqa, "GD002");
    EXPECT_FALSE(On(info->goToEvolvedTorqaButton));
    EXPECT_TRUE(On(info->equipButton));
    OwnTops({"GD001", "GD002"});
    ShowFilled(State("GD001"));
    EXPECT_EQ(info->nextTorqa, "GD002");
    EXPECT_TRUE(On(info->goToEvolvedTorqaButton));
    EXPECT_FALSE(On(info->equipButton));
    EXPECT_TRUE(On(info->evolvedIcon));
    EXPECT_FALSE(On(info->evoPartFrame));
    OwnTops({"GD001", "GD002", "GD003"});
    ShowFilled(State("GD001"));
    EXPECT_EQ(info->nextTorqa, "GD003");
}

TEST_F(UiManageTorqaInfoTest, PreviousAndNextWrapWithinTheOpeningList) {
    // GD004 belongs to the other family, so paging has to go by position in the list and not by
    // family or rank.
    const std::vector<TorqaState> list{State("GD001"), State("GD002"), State("GD004")};
    // GD001 is entry 0 of 3: previous wraps to the last entry, next is entry 1.
    ShowFilled(State("GD001"), list);
    EXPECT_EQ(info->PrevState().torqa->id, "GD004");
    EXPECT_EQ(info->NextState().torqa->id, "GD002");
    info->ClickPrevBtn();
    StepFixed(12);
    EXPECT_EQ(info->torqaId, "GD004");
    EXPECT_EQ(info->NextState().torqa->id, "GD001");
    // A top outside the list: previous gives the last, next the first; a list of one hides paging.
    ShowFilled(State("GD003"), list);
    EXPECT_EQ(info->PrevState().torqa->id, "GD004");
    EXPECT_EQ(info->NextState().torqa->id, "GD001");
    ShowFilled(State("GD003"), {State("GD003")});
    EXPECT_FALSE(On(info->prevBtn));
    EXPECT_FALSE(On(info->nextBtn));
}

TEST_F(UiManageTorqaInfoTest, ANewFillStopsTheRunningOne) {
    // GD001 has an owned evolved form, while the family of GD004 has no evolution row. A nextTorqa
    // left at the end could come only from the first fill.
    OwnTops({"GD001", "GD002"});
    info->Show(State("GD001"), {State("GD001"), State("GD004")}, false, false);
    // Three steps instead of the twelve of ShowFilled, so the press of next comes while the first
    // fill is still running.
    StepFixed(3);
    info->ClickNextBtn();
    StepFixed(12);
    EXPECT_EQ(info->torqaId, "GD004");
    EXPECT_EQ(info->nextTorqa, "") << "the first top's evolved form must not outlive its fill";
    EXPECT_FALSE(On(info->goToEvolvedTorqaButton));
}

TEST_F(UiManageTorqaInfoTest, EquipWithoutATopLeavesTheBusyOverlayDown) {
    // No Show came before, so the screen holds no top to equip.
    info->EquipTorqa();
    StepFixed(2);
    EXPECT_FALSE(ui->IsLoadingProccesActive());
}

} // namespace
