// The convert result screen from its shipped template: the three results, what a new top does to
// the collection, the rank notices, the equipped line's new form, the back key's timing and the
// way back.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../framework/ScreenManagerFixture.h"
#include "../../data/TestTables.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/UiNotification.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UiConvert.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;

// Small tables and labels replace the defaults, so the expected sentences can be written out in
// full. Most tests call Show on the screen directly, and only the first goes through the manager's
// state.
class UiConvertTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables = testtables::MakeTables();
        testtables::Parse(tables, "B_TorqaHeaders", R"({"c":[{"id":"GH001","n":"Vortex"},{"id":"GH002","n":"Cinder"},
            {"id":"GH003","n":"Glacier"}]})");
        // The rk values 1, 2 and 3 are the Kilo, Mega and Giga forms of a line. GH003 has just its
        // first form, which gives the rank notices a build that is neither Mega nor Giga.
        testtables::Parse(tables, "B_TorqaDetails", R"({"c":[
            {"id":"GD001","h":"GH001","rk":1,"s":""},{"id":"GD002","h":"GH001","rk":2,"s":""},{"id":"GD003","h":"GH001","rk":3,"s":""},
            {"id":"GD004","h":"GH002","rk":1,"s":""},{"id":"GD005","h":"GH002","rk":2,"s":""},{"id":"GD006","h":"GH002","rk":3,"s":""},
            {"id":"GD007","h":"GH003","rk":1,"s":""}]})");
        testtables::Parse(tables, "B_Items", R"({"c":[{"id":"IM040","n":"Potion","t":1,"rk":1},
            {"id":"IM201","n":"Vortex core","t":2,"rk":2},{"id":"IM993","n":"Unknown","t":3,"rk":1}]})");
        // Only the GH001 line has an evolution row. It ties the part IM201 to GD002, which is how
        // using that part later opens GD002.
        testtables::Parse(tables, "B_TorqaEvos", R"({"c":[{"gh":"GH001","kid":"GD001","mid":"GD002","gid":"GD003",
            "kp":"IM200","mp":"IM201","gp":"IM202"}]})");
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        // The last label stops after "turned into", because the screen adds the name of the
        // resulting part itself.
        UseLabels(R"({"n":"lbl_get_torqa","co":"You built {0}!"},{"n":"lbl_torqa_evolved","co":"{0} is now <color={1}>{2}</color>!"},
            {"n":"lbl_not_yet_implemented","co":"Coming soon."},{"n":"lbl_already_have_torqa","co":"You have {0}: {1} turned into"})");
        users = UserDataManager::Instance();
        users->LogOut();
        LoadAllScreens();
        ui->HideTitleScreen();
        convert = ui->convert;
        bar = ui->header->GetUiNotificationBar();
        ASSERT_TRUE(convert && bar);
    }

    std::shared_ptr<P_Torqa> Record(const std::string& id) { return DataViewManager::Instance()->GetTorqaByIDRef(id); }
    // Hands the whole collection over at once. Every id must have a row in the tables above, and
    // an empty list is passed on as an empty list, not as null.
    void Own(const std::vector<std::string>& ids) {
        std::vector<std::shared_ptr<P_Torqa>> owned;
        for (const std::string& id : ids) owned.push_back(Record(id));
        users->UpdateTorqa(&owned);
    }
    // An id missing from the collection reads as Locked, the same as an entry that is there but
    // locked.
    UnlockTorqaState StateOf(const std::string& id) const {
        for (const TorqaState& s : users->TorqasState())
            if (s.torqa && s.torqa->id == id) return s.state;
        return UnlockTorqaState::Locked;
    }
    std::string GetTorqaText() const { return convert->lblGetTorqa->text; }

    Ref<UserDataManager> users;
    Ref<UiConvert> convert;
    Ref<UiNotification> bar;
};

TEST_F(UiConvertTest, ABuildRevealsTheTopAddsItAndPopsTheFrameAfterTheReveal) {
    ui->itemSelectedId = "IM040";
    // The item is chosen before the state changes, because SetState has no argument for it. Going
    // through the state also gives the back key a menu to return to.
    ui->SetState(UIManager::ViewState::Convert, true);
    StepFrames(2);
    ASSERT_TRUE(convert->IsShown());
    // The second argument tells a build from an evolution: true gives the "You built" sentence,
    // false the "is now" one.
    convert->SetTorqaConvert("GD004", true);
    EXPECT_EQ(GetTorqaText(), "You built Cinder!");
    EXPECT_EQ(StateOf("GD004"), UnlockTorqaState::Unlocked);
    // The back key waits for the frame.
    Ui().PressBack();
    StepFixed(10);
    EXPECT_TRUE(convert->IsShown());
    // The scale is still zero after the early back press, so the frame has not started to pop and
    // the key had no effect.
    EXPECT_FLOAT_EQ(convert->frameGetTorqa->localScale.x, 0.0f);
    // The wait passes the reveal, and the 30 fixed passes after it let the pop grow to full size.
    Step(2.6);
    StepFixed(30);
    EXPECT_FLOAT_EQ(convert->frameGetTorqa->localScale.x, 1.0f);
    ASSERT_TRUE(ui->torqa3DView->buildedTorqa);
    EXPECT_EQ(ui->torqa3DView->buildedTorqa->name, "GD004");
    // Back returns to the menu the player came from and forgets the revealed top.
    Ui().PressBack();
    StepFixed(10);
    EXPECT_FALSE(convert->IsShown());
    EXPECT_FALSE(ui->torqa3DView->buildedTorqa);
    EXPECT_EQ(ui->torqa3DView->GetTorqaIdLast(), "");
}

TEST_F(UiConvertTest, ATopWithoutARecordSaysSoAndChangesNoCollection) {
    convert->Show("IM040");
    // A copy taken before the result, so that it keeps the old states for the entry by entry
    // comparison.
    const std::vector<TorqaState> before = users->TorqasState();
    convert->SetTorqaConvert("GD888", true);
    EXPECT_EQ(GetTorqaText(), "Coming soon.");
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(users->TorqasState()[i].state, before[i].state);
    // The reveal shows the stand-by model.
    Step(2.8);
    StepFixed(20);
    ASSERT_TRUE(ui->torqa3DView->buildedTorqa);
    EXPECT_EQ(ui->torqa3DView->buildedTorqa->name, Torqa3DView::STANDBY_TORQA);
}

TEST_F(UiConvertTest, ARanksNoticeComesOnlyWithTheFirstTopOfThatRank) {
    struct Case {
        const char* name;
        std::vector<std::string> ownedBefore;
        const char* built;
        bool mega;
        bool giga;
    };
    // The third case guards against looking only at the count: exactly one Mega is owned, but
    // GD007 is a Kilo, so no notice is due. In the second case GD005 is the second Mega after
    // GD002, so the count is no longer one.
    const Case cases[] = {
        {"a first Mega", {}, "GD002", true, false},
        {"a second Mega", {"GD002"}, "GD005", false, false},
        {"a Kilo after one Mega", {"GD002"}, "GD007", false, false},
        {"a first Giga", {}, "GD003", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the collection and the two flags are cleared for every case. A flag raised by the
        // first Mega would otherwise still be up for the second.
        users->LogOut();
        Own(c.ownedBefore);
        bar->isHaveUnlockMegaRankStage = bar->isHaveUnlockGigaRankStage = false;
        convert->Show("IM040");
        convert->SetTorqaConvert(c.built, true);
        EXPECT_EQ(bar->isHaveUnlockMegaRankStage, c.mega);
        EXPECT_EQ(bar->isHaveUnlockGigaRankStage, c.giga);
    }
}

TEST_F(UiConvertTest, AnEvolutionNamesTheRankAndLeavesTheEquippedTopToTheServer) {
    Own({"GD001"});
    // GD001 has to be equipped first, so that its evolution into GD002 concerns the equipped line.
    users->SetEquippedTorqa(Record("GD001"));
    convert->Show("IM201");
    convert->SetTorqaConvert("GD002", false);
    EXPECT_EQ(GetTorqaText(), "Vortex is now <color=#C77DFF>Mega</color>!");
    // Nothing is equipped before the server answers the change.
    EXPECT_EQ(users->TorqaEquipped()->id, "GD001");
}

TEST_F(UiConvertTest, AnItemResultPopsItsFrameLaterAndItsUseOpensTheTop) {
    convert->Show("IM040");
    convert->UseItem();   // before any item result: nothing
    EXPECT_FALSE(ui->manageTorqaInfo->IsShown());
    convert->SetItemConvert("IM201", "3");
    // The frame object is switched on at once, while its contents and the itemConverted flag come
    // only after the delay.
    EXPECT_TRUE(convert->frameGetItem->GetGameObject().ActiveSelf());
    // At 2.7 seconds the result is still pending, and so the back key is ignored. The 0.2 and 0.5
    // seconds that follow cover the end of the delay and the pop of the frame.
    Step(2.7);
    EXPECT_FALSE(convert->itemConverted);
    Ui().PressBack();
    EXPECT_TRUE(convert->IsShown());
    Step(0.2);
    Step(0.5);
    ASSERT_TRUE(convert->itemConverted);
    EXPECT_EQ(convert->lblItemValueGet->text, "3");
    EXPECT_EQ(convert->convertedPartName->text, "VORTEX CORE");
    // The line's name and the part's name fill the label, the part's name is added at the end, and
    // the whole sentence is put in capitals.
    EXPECT_EQ(convert->lblGetItem->text, "YOU HAVE VORTEX: VORTEX CORE TURNED INTO VORTEX CORE");
    EXPECT_FLOAT_EQ(convert->frameGetItem->localScale.x, 1.0f);

    // The list is built over several steps and must be ready before UseItem, which opens the
    // detail screen for one of its tops.
    ui->manageTorqaList->Init();
    ASSERT_TRUE(StepUntil([this] { return ui->manageTorqaList->isInited(); }));
    convert->UseItem();
    StepFrames(2);
    StepFixed(2);
    ASSERT_TRUE(ui->manageTorqaInfo->IsShown());
    // IM201 is the mp part in the evolution row, so the top that opens is that row's mid, GD002.
    EXPECT_EQ(ui->manageTorqaInfo->torqa.torqa->id, "GD002");
}

TEST_F(UiConvertTest, ACompanionResultNamesItsLevel) {
    convert->Show("IM040");
    // VH404 gives an empty name, which leaves nothing before the exclamation mark. The level tag
    // is added after the sentence all the same.
    convert->SetVovozuvConvert("VH404", 1, true);
    EXPECT_EQ(GetTorqaText(), "You built !<color=#BC00FFFF> V1</color>");
}

TEST_F(UiConvertTest, ADeferredLabelIsWrittenATenthOfASecondLater) {
    convert->Show("IM040");
    convert->lblGetItem->text = "before";
    convert->SetLabel(convert->lblGetItem, "lbl_not_yet_implemented");
    // The two checks, at 0.05 and 0.15 seconds, lie on either side of the delay.
    Step(0.05);
    EXPECT_EQ(convert->lblGetItem->text, "before");
    Step(0.1);
    EXPECT_EQ(convert->lblGetItem->text, "Coming soon.");
}

TEST_F(UiConvertTest, InTheTutorialBackSetsTheStepBeforeHiding) {
    const Ref<engine::GameObject> object = engine::GameObject::Create("Tutorial");
    // The object is inactive before the component is added and stays so. The panels the test needs
    // are therefore assigned by hand.
    object->SetActive(false);
    const Ref<TutorialManager> tutor = object->AddComponent<TutorialManager>();
    tutor->step617a = engine::Ref<engine::Transform>(engine::GameObject::Create("Step617a")->GetTransform());
    tutor->step620a = engine::GameObject::Create("Step620a");
    tutor->step620a->SetActive(false);
    const Ref<GameManager> game = GameManager::Instance();
    game->tutorialManager = tutor;
    // Set only once the tutorial manager and its panels are in place, because Show already acts on
    // them and hides the build step's panel.
    game->isTutorial = true;
    convert->Show("IM040");
    EXPECT_FALSE(tutor->step617a->GetGameObject().ActiveSelf()) << "the build step's panel went";
    convert->BackButton();
    // The phase is kept in two places, the player's data and the tutorial manager, and the back
    // button must move both to 5.
    EXPECT_EQ(users->TutorialPhase(), 5);
    EXPECT_EQ(tutor->tutorialPhase, 5);
    EXPECT_TRUE(tutor->step620a->ActiveSelf()) << "the tutorial shows its chip step";
    EXPECT_FALSE(convert->IsShown());
}

} // namespace
