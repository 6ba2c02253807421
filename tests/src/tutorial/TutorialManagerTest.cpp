// The tutorial's own rules on its shipped screen: the nickname suggestion, the workshop's and the
// augmentation tab's panel by step, the device back key by step and screen, the victory text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ui/framework/ScreenManagerFixture.h"
#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Random.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiLoading.h"
#include "ui/torqa/UiManageTorqaInfo.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

using engine::Ref;

// Puts the shipped tutorial screen under the test's canvas, so the rules can be called directly,
// with no server and no walk through the earlier steps.
class TutorialManagerTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        SignIn(100, 10, 50);
        LoadAllScreens();
        ui->HideTitleScreen();
        const std::shared_ptr<const engine::Template> tpl = engine::Resources::Load("Vexmar/Prefabs/UI/Tutorial");
        ASSERT_TRUE(tpl);
        // The screen is a child of the UI manager's canvas, and both managers get the same
        // instance below: the UI manager through tutorial and the game manager through
        // tutorialManager.
        const Ref<engine::GameObject> screen = engine::Instantiate(tpl, engine::Ref<engine::Transform>(ui->canvas->GetGameObject().GetTransform()), false);
        ASSERT_TRUE(screen);
        tutor = screen->GetComponent<TutorialManager>();
        ASSERT_TRUE(tutor);
        ui->tutorial = tutor;
        game = GameManager::Instance();
        game->tutorialManager = tutor;
        // Set last, once both references are in place, so nothing runs in tutorial mode without a
        // screen.
        game->isTutorial = true;
    }

    // The panel checks switch panels on, so a test clears them first to see what one call did.
    void AllPanelsOff() {
        for (const Ref<engine::GameObject>& panel : tutor->StepPanels()) panel->SetActive(false);
    }
    // Reads each panel's own flag, so a panel counts as on even while its phase or the whole
    // screen is inactive. Names come in StepPanels order, which matters when a case expects more
    // than one.
    std::vector<std::string> PanelsOn() const {
        std::vector<std::string> out;
        for (const Ref<engine::GameObject>& panel : tutor->StepPanels())
            if (panel->ActiveSelf()) out.push_back(panel->name);
        return out;
    }

    Ref<TutorialManager> tutor;
    Ref<GameManager> game;
};

// The arguments 8, 67 and 345 stand for the one, two and three digit draws. The length in UTF-16
// units, not bytes, picks the one that still fits in 16: two Chinese characters are six bytes but
// two units, so they get all three digits. With the emoji, cutting two units would split its pair,
// so three go and the result has 15 units.
TEST(TutorialSuggestionTest, ANameGrowsToAtMostSixteenUnitsAndNeverCutsACharacter) {
    const std::string s13 = "abcdefghijklm";
    const struct {
        std::string name, expected;
    } cases[] = {
        {"abc", "abc345"},                                  // 3: + c
        {s13, s13 + "345"},                                 // 13: + c, 16 units
        {s13 + "n", s13 + "n" + "67"},                      // 14: + b
        {s13 + "no", s13 + "no" + "8"},                     // 15: + a
        {s13 + "nop", s13 + "n" + "67"},                    // 16: the last two units make room for b
        {s13 + "nopq", s13 + "nopq"},                       // 17: left as it is
        {s13 + "\xF0\x9F\x98\x80" "x", s13 + "67"},         // 16 with a pair across the cut: the pair goes whole
        {"\xE4\xBD\xA0\xE5\xA5\xBD", "\xE4\xBD\xA0\xE5\xA5\xBD" "345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string got = TutorialManager::SuggestedName(c.name, 8, 67, 345);
        EXPECT_EQ(got, c.expected);
        // The bound holds for names that start within 16 units; a longer one is returned unchanged
        // and stays too long.
        if (engine::text::Utf16Length(c.name) <= 16) {
            EXPECT_LE(engine::text::Utf16Length(got), 16u);
        }
    }
}

// A refusal is answered only after a press of register, and answering uses that press up, so
// repeated refusals cannot set off a chain of new names.
TEST_F(TutorialManagerTest, ARefusedNameIsAnsweredOnceWithTheDrawnSuggestion) {
    tutor->suggestName = "Player";
    // Not after a press of register: nothing.
    tutor->PreventDuplicateNickname("taken");
    EXPECT_EQ(tutor->suggestName, "Player");
    // a, b and c are drawn in that order, whatever the length needs.
    engine::Random copy = GetEngine().GetRandom();
    // Separate declarators are evaluated from left to right, which fixes the order of the draws;
    // as arguments of one call they would have no fixed order.
    const int a = copy.Range(1, 9), b = copy.Range(10, 99), c = copy.Range(100, 999);
    tutor->SetBtnSubmitPressed(true);
    tutor->PreventDuplicateNickname("taken");
    EXPECT_EQ(tutor->suggestName, TutorialManager::SuggestedName("Player", a, b, c));
    EXPECT_FALSE(tutor->btnSubmitPressed) << "one suggestion a press of register";
    const std::string sent = tutor->suggestName;
    // No new press came before this refusal, so the name stays.
    tutor->PreventDuplicateNickname("taken");
    EXPECT_EQ(tutor->suggestName, sent);
    // A name the rule leaves alone is not sent again and again.
    tutor->suggestName = "abcdefghijklmnopq";
    tutor->SetBtnSubmitPressed(true);
    tutor->PreventDuplicateNickname("taken");
    tutor->SetBtnSubmitPressed(true);
    tutor->PreventDuplicateNickname("taken");
    EXPECT_EQ(tutor->suggestName, "abcdefghijklmnopq");
}

// Each row sets the step by hand and asks three methods in turn: opening the workshop, opening the
// augmentation tab and closing a popup. Steps 0, 1, 7 and 8 show nothing in any of them.
TEST_F(TutorialManagerTest, TheWorkshopAndTheAugmentationTabShowThePanelOfTheStep) {
    const struct {
        int step;
        std::vector<std::string> workshop, augmented;
    } cases[] = {
        {0, {}, {}},
        {1, {}, {}},
        {2, {"Step65a"}, {}},
        {3, {"Step65a"}, {}},
        {4, {"Step615c"}, {}},
        {5, {"Step620a"}, {"Step622a"}},
        {6, {"Step620a"}, {"Step625a"}},
        {7, {}, {}},
        {8, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        tutor->tutorialPhase = c.step;
        AllPanelsOff();
        tutor->CheckTutorialStepOnWorkshop();
        EXPECT_EQ(PanelsOn(), c.workshop);
        AllPanelsOff();
        tutor->CheckTutorialOnAugmentedTab();
        EXPECT_EQ(PanelsOn(), c.augmented);
        AllPanelsOff();
        tutor->CheckClosePopUpStateTutorial();
        // Closing a popup matters at step 4 alone, where it brings up Step615a; entering the
        // workshop at that same step shows Step615c instead.
        EXPECT_EQ(PanelsOn(), c.step == 4 ? std::vector<std::string>{"Step615a"} : std::vector<std::string>{});
    }
}

TEST_F(TutorialManagerTest, TheBackKeyFollowsTheTutorialsRulesByStepAndScreen) {
    tutor->GetGameObject().SetActive(true);
    StepFixed(20);
    // Binds the back key once; from here on the cases change only the step and the screens that
    // are up.
    ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    const Ref<UiWorkshopMenu> workshop = ui->workshopMenu;
    const struct {
        const char* name;
        int step;
        bool workshop, popup, detail, confirmation, loading;
        bool popupAfter, detailAfter, confirmationAfter;
    } cases[] = {
        {"step 6 in the workshop closes its popup", 6, true, true, false, false, false, false, false, false},
        {"step 7 in the workshop closes its popup", 7, true, true, false, false, false, false, false, false},
        {"step 5 in the workshop keeps it", 5, true, true, false, false, false, true, false, false},
        {"step 1 on the detail screen goes back", 1, false, false, true, false, false, false, false, false},
        {"step 1 on the confirmation goes back", 1, false, false, false, true, false, false, false, false},
        {"step 3 does nothing", 3, false, false, false, true, false, false, false, true},
        {"the loading screen blocks it", 1, false, false, false, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The step is written to the user's data here, not to the screen's tutorialPhase as in the
        // test before.
        UserDataManager::Instance()->userData.tutorialStep = c.step;
        // The screens live on from case to case, so each row sets all of them, including those it
        // wants off.
        workshop->GetGameObject().SetActive(c.workshop);
        workshop->workshopPopUp->GetGameObject().SetActive(c.popup);
        ui->manageTorqaInfo->GetGameObject().SetActive(c.detail);
        tutor->step49a->SetActive(c.confirmation);
        tutor->step48a->SetActive(false);
        ui->loading->GetGameObject().SetActive(c.loading);
        Step(0.6);   // past the back key's lock of the normal game
        Ui().PressBack();
        StepFixed(2);
        EXPECT_EQ(workshop->workshopPopUp->GetGameObject().ActiveSelf(), c.popupAfter);
        EXPECT_EQ(ui->manageTorqaInfo->GetGameObject().ActiveSelf(), c.detailAfter);
        EXPECT_EQ(tutor->step49a->ActiveSelf(), c.confirmationAfter);
        // The starter list returns only when a press at step 1 left the detail screen or the
        // confirmation. At step 3, and under the loading screen, the confirmation stays, so the
        // list must stay off.
        EXPECT_EQ(tutor->step48a->ActiveSelf(), (c.detail || c.confirmation) && !c.confirmationAfter && c.step == 1);
        ui->loading->GetGameObject().SetActive(false);
    }
}

// A typed name is escaped, so its tags appear as text and do not colour the label; an empty name
// gives way to the template's.
TEST_F(TutorialManagerTest, TheVictoryTextShowsTheNameAsTypedOrTheTemplatesName) {
    const struct {
        std::string nickname, expected;
    } cases[] = {
        {"Ann", "Well fought, " + engine::EscapeRichText("Ann") + "!"},
        {"", "Well fought, " + tutor->theName + "!"},
        {"<color=red>Ann</color>", "Well fought, " + engine::EscapeRichText("<color=red>Ann</color>") + "!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickname);
        EXPECT_EQ(TutorialManager::VictoryText("Well fought, {0}!", c.nickname, tutor->theName), c.expected);
    }
    // On the screen: the panel shows with the player's name.
    UseLabels(R"x({"n":"lbl_525a","co":"Well fought, {0}!"})x");
    // The nickname is not set in this test, so "Ann" has to come from the set-up.
    tutor->Show525aWin();
    EXPECT_TRUE(tutor->step525a->ActiveSelf());
    EXPECT_EQ(tutor->label252a->text, "Well fought, " + engine::EscapeRichText("Ann") + "!");
}

// ShowFinalTutorial ends the tutorial state at once, while OnFinishTutorial only starts the
// removal: the screen is still there right after the call and gone two physics steps later.
TEST_F(TutorialManagerTest, TheFinalPanelEndsTheTutorialAndTheScreenGoesAPhysicsStepLater) {
    tutor->GetGameObject().SetActive(true);
    StepFixed(4);
    tutor->ShowFinalTutorial();
    EXPECT_FALSE(game->isTutorial);
    EXPECT_EQ(UserDataManager::Instance()->TutorialPhase(), 8);
    EXPECT_TRUE(tutor->step641->ActiveInHierarchy());
    EXPECT_FALSE(tutor->step61a->ActiveSelf());
    tutor->OnFinishTutorial();
    EXPECT_TRUE(ui->tutorial);
    StepFixed(2);
    EXPECT_FALSE(ui->tutorial) << "removed by the screen manager's sequence";
}

} // namespace
