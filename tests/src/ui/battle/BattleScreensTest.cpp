// The battle HUD's parts and the popups around a battle, on the shipped screens: the stat bar,
// skill slots, buff icons, the result's figures, rewards and rating, its ways out, the energy
// popup and the pause popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleSelectFixture.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "data/B_TypeTables.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "engine/ui/Animator.h"
#include "engine/core/Time.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AudioManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/BuffList.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/StageRewardList.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/meta/UiRateUsPopup.h"
#include "ui/meta/UiShopMenu.h"

namespace battleselecttest {
namespace {

using engine::Ref;
using ViewState = UIManager::ViewState;

// Runs the battle's UI classes on the screens the base fixture provides. A test drives one widget
// through its public calls, steps the engine by physics steps or seconds, and reads labels, fills
// and active flags back. The expected numbers rest on a physics step of 0.02 s, so 50 steps make
// one second.
class BattleScreensTest : public BattleSelectTest {
protected:
    void SetUp() override {
        // The base runs first: the lines below read the UI manager it leaves in `ui`.
        BattleSelectTest::SetUp();
        gameplay = GameplayManager::Instance();
        ASSERT_TRUE(gameplay);
        hud = ui->GetGameplayUI();
        result = ui->GetWinLosePopUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use these
        // references without checking them again.
        ASSERT_TRUE(hud && result);
    }

    /// A player's top with battle index -1, so the HUD can tell the two sides apart.
    void GivePlayerTop() {
        // SetBuff adds no icon while slot 0 of the manager's tops is empty, so the buff tests call
        // this before they set a buff.
        const Ref<Torqa> player = engine::GameObject::Create("Player")->AddComponent<Torqa>();
        player->torqaType = TorqaType::Player;
        // The buff tests pass this same -1 as SetBuff's last argument to mean the player's side; 1
        // there means the enemy's.
        player->torqaIndexInServer = -1;
        gameplay->torqas[0] = player;
    }

    /// The texts a label shows, one entry per change, while `frames` physics steps run.
    static std::vector<std::string> Watch(BattleScreensTest& test, const engine::Text& label, int frames) {
        // The list opens with the text shown before the first step, so it has at least one entry,
        // and callers that count changes start at index 1.
        std::vector<std::string> seen{label.text};
        for (int i = 0; i < frames; ++i) {
            test.StepFixed(1);
            // Compared with the last entry only: a text that returns later is listed again, while
            // two changes inside one step show as one.
            if (label.text != seen.back()) seen.push_back(label.text);
        }
        return seen;
    }

    // Looked up afresh in SetUp for each test, since gtest builds a new fixture object per test.
    Ref<GameplayManager> gameplay;
    Ref<UiGameplay> hud;
    Ref<UiWinLosePopUp> result;
};

TEST_F(BattleScreensTest, TheStatBarShowsChargeAndHpAndItsTrailFollowsAtTheTimeScale) {
    hud->Show();
    const Ref<TorqaStatUI> bar = hud->GetStatsUI(true);
    bar->UpdateCharge(0.5f);
    EXPECT_EQ(bar->lblCP->text, "50%");
    EXPECT_EQ(bar->charge->color, engine::Color::FromBytes(255, 128, 0, 255));
    bar->UpdateHealthText(-20);
    // Health below zero is clamped for display: -20 reads "0".
    EXPECT_EQ(bar->lblHP->text, "0");
    // Hidden HUD: the charge stays as it was.
    hud->Hide();
    bar->UpdateCharge(0.1f);
    hud->Show();
    // The 0.1 sent while hidden was dropped, not stored for later: showing the HUD again does not
    // bring up "10%".
    EXPECT_EQ(bar->lblCP->text, "50%");

    const struct {
        float scale;
        float from, to;
        float afterOneStep;
    } cases[] = {
        {1.0f, 1.0f, 0.5f, 0.995f},   // a hit: the trail drains 0.005 a step
        {0.5f, 1.0f, 0.5f, 0.9975f},
        {1.0f, 0.2f, 0.6f, 0.25f},    // a heal: it climbs 0.05 a step
        {0.5f, 0.2f, 0.6f, 0.225f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at " << c.scale);
        bar->ForceUpdateHealth(c.from);
        // Lets the trail of the case before settle. Draining a whole bar takes 1 / 0.005 = 200
        // steps, so 400 leave room.
        StepFixed(400);
        ASSERT_FLOAT_EQ(bar->healthEffect->fillAmount, c.from);
        engine::Time::SetTimeScale(c.scale);
        bar->UpdateHealth(c.to);
        EXPECT_FLOAT_EQ(bar->health->fillAmount, c.to) << "the health fill moves at once";
        // At a time scale below 1 a frame of one real step holds less than a physics step.
        ASSERT_TRUE(StepUntil([&] { return bar->healthEffect->fillAmount != c.from; }, 10));
        // The wait above stops at the first change, so this reads the trail after exactly one
        // move.
        EXPECT_NEAR(bar->healthEffect->fillAmount, c.afterOneStep, 1e-5f);
        // Exact equality is meant: the last move has to land on the target, not step past it. The
        // slowest case needs 0.5 / 0.0025 = 200 physics steps, about 400 real ones at half speed,
        // well inside 1000.
        ASSERT_TRUE(StepUntil([&] { return bar->healthEffect->fillAmount == c.to; }, 1000));
        // The time scale belongs to the whole engine. Left at 0.5 it would slow the settling steps
        // of the next case.
        engine::Time::SetTimeScale(1.0f);
    }
}

// AnimateCooldown takes tenths of a second: 10 reads "1.0". Running out only empties the text; the
// slot's joystick stays off until ActivateSkill is called.
TEST_F(BattleScreensTest, SkillSlotsCountDownUntilEmptiedAndKeepTheLockIcon) {
    hud->Show();
    const Ref<SkillButton> slot = hud->GetSkillButtons().at(0);
    slot->SetUnlock(true);
    slot->SetData("SH001");
    slot->UseSkill();
    // A cool-down of 0 empties the text at once; the slot still waits for its ready call.
    slot->AnimateCooldown(0);
    EXPECT_EQ(slot->skillCoolDown->text, "");
    EXPECT_FALSE(slot->skillJoystick->IsEnabled());
    // A count runs on when the HUD goes (the battle ended) and ends empty at 0.
    slot->AnimateCooldown(10);
    EXPECT_EQ(slot->skillCoolDown->text, "1.0");
    hud->Hide();
    // 25 steps of 0.02 s are half a second, so "1.0" has come down to "0.5", and another 25 end
    // it.
    StepFixed(25);
    EXPECT_EQ(slot->skillCoolDown->text, "0.5");
    StepFixed(25);
    EXPECT_EQ(slot->skillCoolDown->text, "");
    // A reset stops a count at its next step.
    hud->Show();
    slot->AnimateCooldown(50);
    StepFixed(1);
    // The count of 50 stands for five seconds, so without the reset the label would still read
    // close to 4.9 after the next five steps.
    slot->ResetCooldown();
    StepFixed(5);
    EXPECT_EQ(slot->skillCoolDown->text, "");
    slot->ActivateSkill();
    EXPECT_TRUE(slot->skillJoystick->IsEnabled());
    // A locked slot keeps its lock icon when it gets a skill.
    slot->SetUnlock(false);
    slot->SetData("SH002");
    // The lock affects only what the slot shows: the new skill id is still taken over while the
    // lock sprite stays.
    EXPECT_EQ(slot->GetSkillId(), "SH002");
    EXPECT_EQ(slot->skillIcon->sprite.Str(), SkillButton::LOCKED_SPRITE);
    EXPECT_TRUE(slot->lockIconSkill->ActiveSelf());
}

// The label drops by one whole second at a time and the icon goes at the first tick with no time
// left. A buff of 2.5 s therefore reads 2.5, 1.5, 0.5 and is removed at 3.0 s, not at 2.5 s.
TEST_F(BattleScreensTest, ABuffCountdownNeverShowsANegativeTime) {
    GivePlayerTop();
    hud->Show();
    const struct {
        const char* stat;
        float duration;
        std::vector<std::string> texts;   // what the icon shows while it lives
        double goneAfter;
    } cases[] = {
        {"ATK", 5.0f, {"5", "4", "3", "2", "1"}, 5.0},
        {"DEF", 2.5f, {"2.5", "1.5", "0.5"}, 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        // Each case starts from an empty list, as the icon of the case before has expired; that is
        // why the size below is exactly 1.
        hud->SetBuff(1, c.stat, c.duration, -1);
        ASSERT_EQ(hud->buffListPlayer.size(), 1u);
        // The reference turns false once the icon is destroyed, so it has to be tested before each
        // read of the label.
        const Ref<BuffList> icon = hud->buffListPlayer.front();
        std::vector<std::string> seen{icon->labelCoundown->text};
        // The added 0.5 rounds to the nearest step. Without it a quotient a hair under 150 would
        // be cut to 149.
        const int steps = static_cast<int>(c.goneAfter / 0.02 + 0.5);
        // Stops two steps before the end, so the icon has to be alive after the loop; the three
        // steps that follow carry it one step past the end.
        for (int i = 0; i < steps - 2 && icon; ++i) {
            StepFixed(1);
            if (icon && icon->labelCoundown->text != seen.back()) seen.push_back(icon->labelCoundown->text);
        }
        EXPECT_EQ(seen, c.texts);
        EXPECT_TRUE(icon) << "still shown just before its end";
        StepFixed(3);
        EXPECT_FALSE(icon) << "gone at its end";
        EXPECT_TRUE(hud->buffListPlayer.empty());
    }
    // The last reading of a fractional time is 0, not a negative second.
    const struct {
        float remaining;
        const char* text;
    } readings[] = {{5.0f, "5"}, {4.5f, "4.5"}, {2.3f - 1.0f, "1.3"}, {0.0f, "0"}, {-0.5f, "0"}};
    // 2.3f - 1.0f is not exactly 1.3 in floating point, so this case also checks that the text is
    // cut to one decimal place.
    for (const auto& r : readings) EXPECT_EQ(BuffList::CountdownText(r.remaining), r.text) << r.remaining;
}

TEST_F(BattleScreensTest, ABuffShownOnASideIsNotAddedTwiceThereButOnTheOtherSide) {
    GivePlayerTop();
    hud->Show();
    hud->SetBuff(1, "ATK", 5.0f, -1);
    // One second passes between the two calls, so that a restarted buff would read "5" and an
    // untouched one "4".
    StepFixed(50);
    hud->SetBuff(1, "ATK", 5.0f, -1);   // the same icon on the same side: ignored, the first keeps its time
    hud->SetBuff(1, "ATK", 5.0f, 1);    // the other side shows it too
    EXPECT_EQ(hud->ShownBuffs(true), std::vector<std::string>{"stats_dmg_up"});
    EXPECT_EQ(hud->ShownBuffs(false), std::vector<std::string>{"stats_dmg_up"});
    EXPECT_EQ(hud->buffListPlayer.front()->labelCoundown->text, "4");
    // Without a player's top nothing is added.
    gameplay->torqas[0] = {};
    hud->SetBuff(1, "DEF", 5.0f, 1);
    // The enemy list still holds only the ATK icon from before; the DEF call added none, though it
    // named the enemy's side.
    EXPECT_EQ(hud->buffListEnemy.size(), 1u);
}

// The size of the target sets the number of visible counts: 10 goes up one by one, 11 jumps in a
// single change, 10'000 takes 20 changes of 500 on average, and 150'000 takes 150 of 1000. A
// negative target also takes one change.
TEST_F(BattleScreensTest, FiguresCountUpInStepsByTheirSize) {
    const struct {
        int target;
        std::size_t steps;
        const char* last;
    } cases[] = {
        {10, 10, "10"}, {11, 1, "11"}, {10'000, 20, "10000"}, {150'000, 150, "150000"}, {-5, 1, "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The 0.9 is added away from zero to tell cutting from rounding: 10.9 has to end on "10"
        // and -5.9 on "-5". The last argument, -3, is the health left.
        result->SetFinalData(7, static_cast<float>(c.target) + (c.target < 0 ? -0.9f : 0.9f), 0, 0, -3.0f);
        // Sized for the longest case: two physics steps for each of its 150 changes, plus ten
        // spare.
        const std::vector<std::string> seen = Watch(*this, *result->labelHighestdamage, 2 * 150 + 10);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), c.last) << "fractions are cut";
        std::size_t counted = 0;
        // Readings of "0" are skipped because a label going back to zero at the start is no count.
        // Index 0 is the text from before the first step.
        for (std::size_t i = 1; i < seen.size(); ++i) counted += seen[i] != "0";
        EXPECT_EQ(counted, c.steps);
        EXPECT_EQ(result->labelHealthLeft->text, "0") << "health left never below 0";
        EXPECT_EQ(result->labelTimeFinishStage->text, "7s");
    }
    // A battle time of 0 ends on the time-out text.
    result->SetFinalData(0, 0, 0, 0, 0);
    // Ten steps give the finish-time label time to reach its closing text.
    StepFixed(10);
    EXPECT_EQ(result->labelTimeFinishStage->text, battlescreens::Label("lbl_time_out"));
}

// Runs a skill cool-down on the HUD while two results count up one after the other, to show that
// stopping the first result's counting reaches only the result's own labels.
TEST_F(BattleScreensTest, ResultCountUpsLeaveTheHudsCountdownsRunning) {
    hud->Show();
    const Ref<SkillButton> slot = hud->GetSkillButtons().at(0);
    slot->AnimateCooldown(20);
    result->SetFinalData(1, 9'000, 0, 0, 0);
    StepFixed(10);
    // Taken while the first count is under way; the check at the end that it is not "9000" proves
    // that the second result really interrupted it.
    const std::string firstCount = result->labelHighestdamage->text;
    // A second result stops the first one's count-ups, and nothing else.
    result->SetFinalData(1, 50, 0, 0, 0);
    StepFixed(10);
    // Twenty steps have run since the cool-down began: 2.0 s less 20 * 0.02 s leaves 1.6.
    EXPECT_EQ(slot->skillCoolDown->text, "1.6");
    StepFixed(200);
    // Had the first count survived, it would have gone on writing to the same label and 50 would
    // not be the last value.
    EXPECT_EQ(result->labelHighestdamage->text, "50");
    EXPECT_EQ(slot->skillCoolDown->text, "");
    EXPECT_NE(firstCount, "9000");
}

TEST_F(BattleScreensTest, TheRewardsAreLaidOutByTheirCount) {
    // One to five rows have a layout of their own, six do not, so the loop covers both answers of
    // RewardLayoutFor.
    for (std::size_t rows = 1; rows <= 6; ++rows) {
        SCOPED_TRACE(rows);
        result->ResetState();
        std::vector<N_Item> items;
        for (std::size_t i = 0; i < rows; ++i) items.emplace_back("IM040", static_cast<int>(i) + 1);
        const Ref<engine::RectTransform> container = result->rewardsContainer;
        // A marker position: if it is still (1, 1) after the win, the layout code left the
        // container alone.
        container->anchoredPosition = {1, 1};
        result->setReward(items);
        result->Win();
        // The rows are read only after the WIN state is reached, when the result has built them.
        ASSERT_TRUE(StepUntil([&] { return result->state == UiWinLosePopUp::STATE::WIN; }, 500));
        ASSERT_EQ(result->rewardList.size(), rows);
        UiWinLosePopUp::RewardLayout layout;
        if (UiWinLosePopUp::RewardLayoutFor(rows, layout)) {
            EXPECT_EQ(container->anchoredPosition, glm::vec2(224, layout.y));
            EXPECT_EQ(container->GetGameObject().GetComponent<engine::HorizontalLayoutGroup>()->spacing, layout.spacing);
            for (std::size_t i = 0; i < rows; ++i)
                EXPECT_EQ(result->rewardList[i]->GetGameObject().GetComponent<engine::RectTransform>()->sizeDelta,
                          glm::vec2(layout.widths[i], 70));
        } else {
            EXPECT_EQ(container->anchoredPosition, glm::vec2(1, 1)) << "six rows keep the template's layout";
        }
        EXPECT_EQ(result->rewardText->GetGameObject().ActiveSelf(), rows >= 2) << "the caption rides on the first of two";
        result->Hide();
        // Hiding drops the rows, so the next round counts only its own.
        EXPECT_TRUE(result->rewardList.empty());
    }
}

// The shown rating walks from 1698 to 1701 through each whole point. The rank-up effect is
// expected on the readings 1699 and 1700, but not on the last one, 1701.
TEST_F(BattleScreensTest, TheRatingStepsOnePointACycleAndFlagsTheTierBound) {
    gameplay->battleType = Enums::BATTLE_TYPE::SHADOW_BATTLE;
    UserDataManager::Instance()->userData.rating = 1701;
    result->SetRatingBase(1698);
    result->SetRatingOld(1698);
    result->SetRatingOld(1701);   // the lobby's player-info answer: 1698 before, 1701 now
    result->Win();
    std::vector<int> shown;
    std::vector<int> fxAt;
    // The condition doubles as a recorder: it notes each new rating once, together with whether
    // the effect was on at that moment. A skipped point would leave a gap in `shown`.
    ASSERT_TRUE(StepUntil([&] {
        if (shown.empty() || shown.back() != result->ratingBase) {
            shown.push_back(result->ratingBase);
            if (result->rankChangeFx->ActiveSelf() && result->fxUpRank1->ActiveSelf()) fxAt.push_back(result->ratingBase);
            // Switched off after each reading, so an effect seen at the next point was started
            // anew and is not left over from this one.
            result->rankChangeFx->SetActive(false);
        }
        return result->ratingBase == 1701;
    }, 500));
    EXPECT_EQ(shown, (std::vector<int>{1698, 1699, 1700, 1701}));
    EXPECT_EQ(fxAt, (std::vector<int>{1699, 1700}));
    EXPECT_EQ(result->labelRatingValue->text, "1701");
}

// With the old and the new rating both at 1500 there is no point to step through, and the result
// still has to reach its WIN state.
TEST_F(BattleScreensTest, ARatingThatDoesNotMoveEndsItsAnimation) {
    gameplay->battleType = Enums::BATTLE_TYPE::SHADOW_BATTLE;
    UserDataManager::Instance()->userData.rating = 1500;
    result->SetRatingBase(1500);
    result->SetRatingOld(1500);
    result->SetRatingBase(1500);
    result->Win();
    ASSERT_TRUE(StepUntil([&] { return result->state == UiWinLosePopUp::STATE::WIN; }, 500));
    // Had it kept waiting, a later change of the lobby's values would move the shown rating.
    result->SetRatingOld(1510);
    result->SetRatingBase(1500);
    // One second is time enough for an animation still waiting on these values to pick up 1510 and
    // give itself away.
    StepFixed(50);
    EXPECT_EQ(result->ratingBase, 1500);
}

// Leaving a lost battle has to lead straight to the one view that fits it. The counters are
// compared with their values from just before the press, because they keep growing over the cases.
TEST_F(BattleScreensTest, BackSwitchesViewsOnce) {
    const struct {
        const char* name;
        Enums::BATTLE_TYPE type;
        bool tutorial;
        ViewState view;
    } cases[] = {
        {"a stage battle", Enums::BATTLE_TYPE::NORMAL_MODE, false, ViewState::BattleMode},
        {"a shadow battle", Enums::BATTLE_TYPE::SHADOW_BATTLE, false, ViewState::PVP},
        {"the tutorial", Enums::BATTLE_TYPE::NORMAL_MODE, true, ViewState::Home},
    };
    const Ref<GameManager> game = GameManager::Instance();
    // The tutorial's manager hears the result's call; kept inactive, it starts no tutorial.
    const Ref<engine::GameObject> holder = engine::GameObject::Create("Tutorial");
    holder->SetActive(false);
    ui->tutorial = holder->AddComponent<TutorialManager>();
    ui->tutorial->step525a = engine::GameObject::Create("Step525a");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before ended in a menu view, so each one is put back into gameplay first.
        ui->SetState(ViewState::Gameplay, true);
        StepFixed(5);
        gameplay->battleType = c.type;
        game->isTutorial = c.tutorial;
        result->setReward({N_Item("IM040", 1)});
        result->Lose();
        // The buttons are pressed once `canRetry` is set, when the result has finished coming up.
        ASSERT_TRUE(StepUntil([&] { return result->canRetry; }, 500));
        const int exits = ui->rateUsPopup->stageEnteredCount;
        // This number changes when the stage map builds its rows, so it betrays a visit to the map
        // even if another view is showing by the time of the check.
        const int mapRuns = stages->rowsGeneration;
        // Cleared right before the press, so the panel can only have been opened by BackButton.
        ui->tutorial->step525a->SetActive(false);
        result->BackButton();
        StepFixed(30);
        EXPECT_FALSE(result->IsShown());
        EXPECT_EQ(ui->currentState, c.view);
        // The other target was not visited on the way.
        EXPECT_EQ(stages->rowsGeneration != mapRuns, c.type == Enums::BATTLE_TYPE::NORMAL_MODE && !c.tutorial);
        EXPECT_EQ(ui->tutorial->step525a->ActiveSelf(), c.tutorial) << "the tutorial's victory panel";
        EXPECT_EQ(ui->rateUsPopup->stageEnteredCount, exits + (c.tutorial ? 0 : 1)) << "rate-us counts no exit in the tutorial";
        // The flag sits on the game manager, which the cases share; left on, it would turn a
        // following case into a tutorial.
        game->isTutorial = false;
    }
}

TEST_F(BattleScreensTest, TheEnergyPopupsBackFollowsTheScreenUnderIt) {
    // Over the stage map device back leads to the PvE mode menu; over a lost result it leaves it.
    OpenMap();
    ui->ShowPopup(UIManager::Popup::NotEnoughtPopup);
    StepFixed(30);
    ASSERT_TRUE(ui->notEnoughtPopup->IsShown());
    // The popup is closed before back is pressed, so the press tests what is left in charge of the
    // button afterwards: the stage map, which leads to PVE.
    ui->notEnoughtPopup->Hide();
    Step(0.6);
    Ui().PressBack();
    StepFixed(30);
    EXPECT_EQ(ui->currentState, ViewState::PVE);
}

// Quit serves the popup over the map as well as over a result. Here no result was open, so the
// view goes Home and the rate-us counter must not move.
TEST_F(BattleScreensTest, QuitFromTheStageMapCountsNoBattleExit) {
    OpenMap();
    const int exits = ui->rateUsPopup->stageEnteredCount;
    ui->ShowPopup(UIManager::Popup::NotEnoughtPopup);
    StepFixed(30);
    ui->notEnoughtPopup->Quit();
    StepFixed(30);
    EXPECT_EQ(ui->currentState, ViewState::Home);
    EXPECT_EQ(ui->rateUsPopup->stageEnteredCount, exits) << "no battle was left";
}

TEST_F(BattleScreensTest, TheShopOverAResultStays) {
    const Ref<GameManager> game = GameManager::Instance();
    ui->SetState(ViewState::Gameplay, true);
    StepFixed(5);
    gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    result->Lose();
    ASSERT_TRUE(StepUntil([&] { return result->canRetry; }, 500));
    // A refresh inside its 30-s window answers at once: the shop opens before the result is left.
    game->RefreshShop(engine::Action<bool>());
    const int exits = ui->rateUsPopup->stageEnteredCount;
    ui->ShowPopup(UIManager::Popup::NotEnoughtPopup);
    StepFixed(30);
    // Opening the shop also has to close the result beneath it. The 60 steps give a late view
    // change from that closing time to show up, which would replace the shop.
    ui->notEnoughtPopup->GoToShop();
    StepFixed(60);
    EXPECT_FALSE(result->IsShown());
    EXPECT_EQ(ui->currentState, ViewState::Shop);
    EXPECT_EQ(ui->GetShop()->stateShowed, UiShopMenu::ShopState::Elite);
    // Going to the shop from a result does count as leaving a battle, unlike Quit from the map.
    EXPECT_EQ(ui->rateUsPopup->stageEnteredCount, exits + 1);
}

// Covers both ends of the settings: the controls after Init, and the stored values after the popup
// was shown and closed without touching a slider.
TEST_F(BattleScreensTest, AFirstPauseKeepsTheAudioDefaults) {
    const Ref<UiPause> pause = ui->GetUIPause();
    pause->Init();
    EXPECT_FLOAT_EQ(pause->bgmSlider->GetValue(), AudioManager::DEFAULT_BGM_VOLUME);
    EXPECT_FLOAT_EQ(pause->sfxSlider->GetValue(), AudioManager::DEFAULT_SFX_VOLUME);
    EXPECT_TRUE(pause->graphicMed->IsOn());
    EXPECT_FALSE(pause->graphicLow->IsOn());
    EXPECT_FALSE(pause->graphicHigh->IsOn());
    ui->ShowPopup(UIManager::Popup::Pause);
    StepFixed(30);
    pause->Hide();
    StepFixed(30);
    engine::PlayerPrefs& prefs = GetEngine().GetPrefs();
    // The fallback of -1 is no valid volume, so a key that was not written fails the check instead
    // of passing as a default.
    EXPECT_FLOAT_EQ(prefs.GetFloat(UiPause::BGM_SAVED_STRING, -1), AudioManager::DEFAULT_BGM_VOLUME);
    EXPECT_FLOAT_EQ(prefs.GetFloat(UiPause::SFX_SAVED_STRING, -1), AudioManager::DEFAULT_SFX_VOLUME);
}

TEST_F(BattleScreensTest, EachWaveShowsItsOwnSignAndTheFinalWarningGoesAfterAMoment) {
    hud->Show();
    const std::vector<Ref<engine::Animator>> signs = {hud->signGauntletModePhase1, hud->signGauntletModePhase2,
                                                      hud->signGauntletModePhase3, hud->signGauntletModePhaseWarning};
    for (int wave = 1; wave <= 5; ++wave) {
        SCOPED_TRACE(wave);
        // All four signs go off before each call, so what is on afterwards was switched on by this
        // wave.
        for (const Ref<engine::Animator>& sign : signs) sign->GetGameObject().SetActive(false);
        hud->ShowSignGauntlet(wave);
        // Wave n lights sign n and no other. Wave 5 has no sign, so all four must stay off.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(signs[static_cast<std::size_t>(i)]->GetGameObject().ActiveSelf(), wave == i + 1);
        EXPECT_FALSE(hud->signBattleMode->GetGameObject().ActiveSelf());
    }
    // The round for wave 5 left the warning off, so it is raised again to time it: still there
    // after 1.1 s, gone by 1.3 s.
    hud->ShowSignGauntlet(4);
    Step(1.1);
    EXPECT_TRUE(hud->signGauntletModePhaseWarning->GetGameObject().ActiveSelf());
    Step(0.2);
    EXPECT_FALSE(hud->signGauntletModePhaseWarning->GetGameObject().ActiveSelf());
}

// The rank is the number of unlocked slots: rank 1 opens the first, rank 3 all three. The order of
// the cases matters, because ranks 4 and 0 are expected to leave the three unlocked slots that
// rank 3 set up.
TEST_F(BattleScreensTest, ARankOutsideOneToThreeLeavesTheSkillSlotsAsTheyWere) {
    hud->Show();
    const std::shared_ptr<P_Torqa> known = DataViewManager::Instance()->GetTorqaByID("GD003");
    ASSERT_TRUE(known);
    const struct {
        int rank;
        std::vector<bool> unlocked;
        std::vector<std::string> ids;
    } cases[] = {
        {1, {true, false, false}, {"SH001", "", ""}},
        {3, {true, true, true}, {"SH001", "SH002", "SH043"}},
        {4, {true, true, true}, {"", "", ""}},   // after the reset below: as they were, no ids
        {0, {true, true, true}, {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        // A copy, so the rank given here does not alter the entry that the data manager hands out.
        auto top = std::make_shared<P_Torqa>(*known);
        auto rank = std::make_shared<B_Rank>();
        rank->id = c.rank;
        top->rank = rank;
        // Empties the ids that rank 3 filled in. If a rank out of range did write to the slots, an
        // id would reappear.
        if (c.rank > 3 || c.rank < 1)
            for (int i = 0; i < 3; ++i) hud->skillButtons[static_cast<std::size_t>(i)]->SetData("");
        hud->SetData(top, known);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(hud->skillButtons[i]->isUnlock, c.unlocked[i]) << i;
            EXPECT_EQ(hud->skillButtons[i]->GetSkillId(), c.ids[i]) << i;
        }
    }
}

// A skill whose action is 1 or 2 gets a handle range of 1, provided its slot lies within the rank;
// actions 0 and 3 keep the shipped range. The fourth control, the companion's, gets 1 at any of
// these ranks.
TEST_F(BattleScreensTest, AimedSkillsWithinTheRankAndTheCompanionGetTheWholeDragRange) {
    const std::shared_ptr<P_Torqa> known = DataViewManager::Instance()->GetTorqaByID("GD003");
    ASSERT_TRUE(known);
    const float shipped = hud->skillJoystick.at(0)->handleRange;
    // The shipped range must differ from 1, or a widened control could not be told from an
    // untouched one.
    ASSERT_LT(shipped, 1.0f);
    const struct {
        int rank;
        std::vector<int> actions;
        std::vector<float> ranges;
    } cases[] = {
        {3, {1, 0, 2}, {1, shipped, 1, 1}},
        {2, {2, 3, 1}, {1, shipped, shipped, 1}},   // the third lies beyond the rank
        {1, {0, 1, 2}, {shipped, shipped, shipped, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        // Controls that are not widened are left as they are, so a 1 from the case before would
        // otherwise carry over.
        for (const Ref<engine::Joystick>& control : hud->skillJoystick) control->handleRange = shipped;
        auto top = std::make_shared<P_Torqa>(*known);
        auto rank = std::make_shared<B_Rank>();
        rank->id = c.rank;
        top->rank = rank;
        // The skills of the known top are replaced, so only the actions listed in the case decide
        // the outcome.
        top->skills.clear();
        for (const int action : c.actions) {
            top->skills.push_back(std::make_shared<P_Skill>());
            top->skills.back()->action = action;
        }
        hud->SetAimButton(top);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(hud->skillJoystick[i]->handleRange, c.ranges[i]) << i;
    }
}

// The same video offer is taken once after a win and once after a defeat; the three analytics
// events have to come in order and name the right outcome.
TEST_F(BattleScreensTest, TheFreeCrystalReportsTheResultItWasOfferedOn) {
    auto* outside = GetEngine().GetSystem<engine::OutsideServices>();
    auto& platform = outside->DesktopPlatform()->script;
    platform.rewardedLoaded = true;
    platform.rewardedCompletes = true;
    gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    const struct {
        bool won;
        std::vector<std::string> events;
    } cases[] = {
        {true, {"ClickWatchAdsFreeCrystalWin Crystal 5", "SuccessWatchAdsFreeCrystalOnWin Crystal 2", "r_ads_end RewardedAdsMenu player_win"}},
        {false, {"ClickWatchAdsFreeCrystalLose Crystal 5", "SuccessWatchAdsFreeCrystalOnLose Crystal 2", "r_ads_end RewardedAdsMenu player_lose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.won);
        ui->SetState(ViewState::Gameplay, true);
        StepFixed(5);
        if (c.won) result->Win();
        else result->Lose();
        ASSERT_TRUE(StepUntil([&] { return result->canRetry; }, 500));
        // Switched on by hand, so the test does not depend on whether this result would have made
        // the offer.
        result->freeCrystalButton->SetActive(true);
        // Drops the calls logged while the battle ended, leaving only those the offer causes.
        outside->Calls().Clear();
        result->WatchAdsFreeCrystal();
        StepFrames(3);
        EXPECT_FALSE(result->freeCrystalButton->ActiveSelf()) << "the offer goes while its video plays";
        std::vector<std::string> events;
        for (const engine::ServiceCall& call : outside->Calls().CallsTo("Analytics")) {
            if (call.call != "LogEvent") continue;
            std::string line;
            // Joins the arguments with single spaces, the form in which the cases list their
            // events.
            for (const std::string& arg : call.args) line += (line.empty() ? "" : " ") + arg;
            events.push_back(line);
        }
        EXPECT_EQ(events, c.events);
        result->Hide();
    }
}

// One button, three outcomes: a shadow battle moves on to its own menu, the tutorial starts again
// at no cost, and a stage that costs 5 with 0 energy left brings up the energy popup.
TEST_F(BattleScreensTest, RetryInAShadowBattleContinuesAndInTheTutorialReentersWithoutEnergy) {
    const Ref<GameManager> game = GameManager::Instance();
    const struct {
        const char* name;
        Enums::BATTLE_TYPE type;
        bool tutorial;
        int energy;
    } cases[] = {
        {"a shadow battle", Enums::BATTLE_TYPE::SHADOW_BATTLE, false, 5},
        {"the tutorial", Enums::BATTLE_TYPE::NORMAL_MODE, true, 0},
        {"a stage without energy", Enums::BATTLE_TYPE::NORMAL_MODE, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui->SetState(ViewState::Gameplay, true);
        StepFixed(5);
        gameplay->battleType = c.type;
        game->isTutorial = c.tutorial;
        // A cost above zero makes both other cases tell: it exceeds the stage's energy of 0, and
        // the tutorial's change to 0 shows that the stage was entered anew.
        game->currentStageCost = 5;
        UserDataManager::Instance()->GetPuser()->e = c.energy;
        result->Lose();
        ASSERT_TRUE(StepUntil([&] { return result->canRetry; }, 500));
        result->RetryButton();
        StepFixed(40);
        if (c.type == Enums::BATTLE_TYPE::SHADOW_BATTLE) {
            EXPECT_EQ(ui->currentState, ViewState::ShadowBattleMode) << "as continue";
            EXPECT_FALSE(result->IsShown());
        } else if (c.tutorial) {
            EXPECT_FALSE(result->IsShown());
            EXPECT_EQ(game->currentStageCost, 0) << "stage SE999 at cost 0, without an energy check";
        } else {
            EXPECT_TRUE(result->IsShown()) << "the result stays under the energy popup";
            EXPECT_TRUE(ui->notEnoughtPopup->IsShown());
            EXPECT_FALSE(result->loseRetryButton->ActiveSelf());
            // Closed here, so the popup does not stay open after the case.
            ui->notEnoughtPopup->Hide();
        }
        game->isTutorial = false;
        result->Hide();
    }
}

TEST_F(BattleScreensTest, DoubleRewardsMultiplyEveryRowAndSwapTheContinueButton) {
    gameplay->battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    result->setReward({N_Item("IM040", 2), N_Item("IM041", 3)});
    result->Win();
    ASSERT_TRUE(StepUntil([&] { return result->state == UiWinLosePopUp::STATE::WIN; }, 500));
    // Called after the WIN state, when the rows exist. Each row's own quantity is multiplied: 2
    // becomes 4 and 3 becomes 6.
    result->SetMultiplierRewards(2);
    ASSERT_EQ(result->rewardList.size(), 2u);
    EXPECT_EQ(result->rewardList[0]->quantity, 4);
    EXPECT_EQ(result->rewardList[1]->quantity, 6);
    // The two continue buttons swap, so just one of them is offered after the doubling.
    EXPECT_FALSE(result->winContinueButton->ActiveSelf());
    EXPECT_TRUE(result->winContinueAfterAdsButton->ActiveSelf());
}

} // namespace
} // namespace battleselecttest
