// The battle HUD and the popups around a battle in the running game against the devserver's
// battle player, clicked from the stage popup: the HUD in play, a skill drag, a potion, pause,
// the quit question both ways, a won and a lost result with retry and the energy popup, and a
// shadow battle's rating and share.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleRoadFixture.h"
#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "battle/TorqaMachine.h"
#include "control/GameManager.h"
#include "data/P_Skill.h"
#include "data/P_Stage.h"
#include "data/P_Torqa.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "engine/core/Color.h"
#include "engine/core/TextHelper.h"
#include "engine/device/OutsideServices.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/device/ServiceCallLog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AudioManager.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/StageRewardList.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiQuit.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/meta/UiRateUsPopup.h"

namespace battleroad {
namespace {

using engine::Ref;
using json = nlohmann::ordered_json;
using Result = UiWinLosePopUp::STATE;

/// The distinct texts a label showed, in order.
class TextLog {
public:
    explicit TextLog(Ref<engine::Text> label) : label(label) { Look(); }
    void Look() {
        if (label && (seen.empty() || seen.back() != label->text)) seen.push_back(label->text);
    }
    std::vector<std::string> seen;

private:
    Ref<engine::Text> label;
};

class BattleHudRoadNetTest : public BattleRoadFixture {
protected:
    /// The demo script on a server whose clock moves by hand (battle time, cooldown ends, the
    /// time-out), its potion answered, up to home with the news refused.
    void ReachHomeWithAManualClock(json script) {
        newsAfterLogin = false;   // the news popup would cover home's buttons
        script["battles"]["potions"] = {{"IM040", {{"st", 5}, {"v", 50}}}};
        devserver::DevServerOptions options;
        options.manualClock = true;
        StartGame(options);
        std::string error;
        ASSERT_TRUE(devserver::LoadScript(script, server, &web, error)) << error;
        ASSERT_NO_FATAL_FAILURE(ReachHomeOnTheLoadedScript());
        SetFrameLength(1.0 / 60.0);   // a phone's frames, so that a drag and a countdown take many
        hud = ui->GetGameplayUI();
        result = ui->GetWinLosePopUp();
        gameplay = GameplayManager::Instance();
        ASSERT_TRUE(hud && result && gameplay);
    }

    bool ShownNow(const engine::Component& screen) const { return screen.GetGameObject().ActiveInHierarchy(); }
    bool ResultShows(Result state) const { return result->IsShown() && result->state == state; }

    /// Popups take taps only after their opening guard.
    void Tap(engine::Ref<engine::GameObject> target) {
        Step(1.0);
        ASSERT_TRUE(target);
        ASSERT_TRUE(Ui().Click(target)) << PathOf(*target);
    }

    Ref<Torqa> Enemy() const { return gameplay->GetTorqaById(gameplay->GetCurrEnemyIndex()); }

    /// The potion and stat requests of a stage battle since the log was cleared, as "c" or "c st".
    std::vector<std::string> ItemAndStatRequests() const {
        std::vector<std::string> out;
        for (const devserver::Request& r : server.Requests())
            if (r.cmd == "bs" && (r.c == 11 || r.c == 13))
                out.push_back(std::to_string(*r.c) + (*r.c == 13 ? " " + std::to_string(r.params.GetInt("st")) : ""));
        return out;
    }

    /// The joystick drives the player's top into the enemy until `done`.
    template <class F>
    bool DriveUntil(F done, int limit = 3000) {
        return StepUntil([&] {
            AimAtEnemy();
            return done();
        }, limit);
    }

    Ref<UiGameplay> hud;
    Ref<UiWinLosePopUp> result;
    Ref<GameplayManager> gameplay;
};

TEST_F(BattleHudRoadNetTest, AStageFightFromThePopupThroughPauseAWinALossAndAQuit) {
    ASSERT_NO_FATAL_FAILURE(ReachHomeWithAManualClock(DemoScript()));
    const Ref<UserDataManager> user = UserDataManager::Instance();
    const Ref<UiPveStageSelection> stages = ui->GetPveStageSelection();
    ASSERT_NO_FATAL_FAILURE(OpenStageMap());

    // The map scrolled a little before the stage is chosen.
    ASSERT_TRUE(stages->stageScroll);
    stages->stageScroll->SetHorizontalNormalizedPosition(0.05f);
    StepFrames(2);
    const float scrolled = stages->stageScroll->GetHorizontalNormalizedPosition();
    ASSERT_NO_FATAL_FAILURE(OpenFirstStagePopup());
    const std::shared_ptr<P_Stage> stage = KiloRows(*stages).front()->pStage;
    ASSERT_TRUE(stage && !stage->enemies.empty());

    // Into the fight: the names, the time, the HP numbers hidden until play, full charge.
    const Ref<TorqaStatUI> bar = hud->playerStat;
    TextLog hp(bar->lblHP);
    ASSERT_NO_FATAL_FAILURE(FightFromThePopup());
    ASSERT_TRUE(StepUntil([&] {
        hp.Look();
        return gameplay->IsGameplay();
    }, 1200));
    EXPECT_EQ(hud->lblTimerGameplay->text, "89");
    EXPECT_EQ(bar->lblCP->text, "100%");
    ASSERT_TRUE(StepUntil([&] {
        hp.Look();
        return hp.seen.back() == "400";
    }, 100));
    ASSERT_GE(hp.seen.size(), 2u);
    EXPECT_EQ(hp.seen[hp.seen.size() - 2], "-") << testing::PrintToString(hp.seen);
    StepFrames(60);   // the names come a moment after the set-up
    EXPECT_EQ(hud->lblPlayerName->text, engine::text::ToUpper(user->TorqaEquipped()->Name()));
    EXPECT_EQ(hud->lblEnemyName->text, engine::text::ToUpper(stage->enemies.front()->Name()));
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-hud.png"));
    // The enemy holds still while the HUD's controls are tried.
    const Ref<Torqa> enemy = Enemy();
    ASSERT_TRUE(enemy && enemy->torqaMachine);
    enemy->torqaMachine->SetEnabled(false);

    // A drag on the first skill's control casts it: grey, the cast sent, its countdown, and
    // ready again when the server says so.
    const Ref<SkillButton> skill = hud->skillButtons.at(0);
    ASSERT_FALSE(skill->GetSkillId().empty());
    server.ClearLog();
    ASSERT_TRUE(Ui().BeginDrag(PathOf(skill->skillJoystick->GetGameObject())));
    Ui().MoveDragTo({60, 0});
    Ui().EndDrag();
    EXPECT_EQ(skill->skillIcon->color, engine::Color::FromBytes(50, 50, 50));
    ASSERT_TRUE(StepUntil([&] { return !skill->skillCoolDown->text.empty(); }, 50));
    std::vector<devserver::Request> casts;
    for (const devserver::Request& r : server.Requests())
        if (r.cmd == "bs" && r.c == 5) casts.push_back(r);
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_EQ(casts[0].params.GetUtfString("skid"), skill->GetSkillId());
    TextLog cooldown(skill->skillCoolDown);
    ASSERT_TRUE(StepUntil([&] {
        cooldown.Look();
        return skill->skillCoolDown->text.empty();
    }, 200));
    ASSERT_GE(cooldown.seen.size(), 10u);
    EXPECT_GE(std::stof(cooldown.seen.front()), 1.9f) << "from the cool-down of 2 s";
    EXPECT_LT(std::stof(cooldown.seen[cooldown.seen.size() - 2]), 0.1f);
    EXPECT_EQ(skill->skillIcon->color, engine::Color::FromBytes(50, 50, 50)) << "grey until the server's word";
    server.AdvanceClock(2);
    ASSERT_TRUE(StepUntil([&] { return skill->skillIcon->color == engine::Color::White(); }, 50));
    EXPECT_TRUE(skill->skillJoystick->IsEnabled());

    // The potion: drunk, then the health asked for; its slot counts 30 down to 1.
    ASSERT_EQ(hud->labelpotionValue.at(0)->text, "3");
    server.ClearLog();
    ASSERT_TRUE(Ui().Click(hud->potionButton.at(0)->GetGameObject()));
    TextLog potion(hud->potionCooldwn.at(0));
    ASSERT_TRUE(StepUntil([&] {
        potion.Look();
        return !hud->potionCooldwn[0]->GetGameObject().ActiveSelf();
    }, 1600));
    EXPECT_EQ(ItemAndStatRequests(), (std::vector<std::string>{"11", "13 5"}));
    std::vector<std::string> counted;
    for (int s = 30; s >= 1; --s) counted.push_back(std::to_string(s));
    EXPECT_EQ(std::vector<std::string>(potion.seen.end() - std::min<std::ptrdiff_t>(30, potion.seen.size()), potion.seen.end()), counted);
    EXPECT_TRUE(hud->potionButton[0]->interactable);
    EXPECT_EQ(hud->labelpotionValue[0]->text, "2");

    // Pause: on a new install the music at 0.9 and the effects at 0.7.
    const Ref<UiPause> pause = ui->GetUIPause();
    const Ref<UiQuit> quit = ui->quit;
    ASSERT_TRUE(Ui().Click(hud->pauseButton->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return ShownNow(*pause); }, 100));
    EXPECT_TRUE(gameplay->IsPaused());
    EXPECT_FLOAT_EQ(pause->bgmSlider->GetValue(), AudioManager::DEFAULT_BGM_VOLUME);
    EXPECT_FLOAT_EQ(pause->sfxSlider->GetValue(), AudioManager::DEFAULT_SFX_VOLUME);
    // The quality toggle on is the stored quality's.
    const int quality = GetEngine().GetPrefs().GetInt(UiPause::GRAPHICS_SAVED_STRING, UiPause::graphicMedVal);
    EXPECT_EQ(pause->graphicLow->IsOn(), quality == UiPause::graphicLowVal);
    EXPECT_EQ(pause->graphicMed->IsOn(), quality == UiPause::graphicMedVal);
    EXPECT_EQ(pause->graphicHigh->IsOn(), quality == UiPause::graphicHighVal);
    EXPECT_FALSE(hud->skillUI->ActiveSelf());
    Step(0.5);
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-pause.png"));
    // Quit → No: the question, then the pause popup again, the battle paused throughout.
    ASSERT_NO_FATAL_FAILURE(Tap(pause->GetGameObject().GetTransform().Find("Frame/Quit")->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return ShownNow(*quit); }, 100));
    EXPECT_FALSE(ShownNow(*pause));
    Step(0.5);
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-quit.png"));
    ASSERT_NO_FATAL_FAILURE(Tap(quit->GetGameObject().GetTransform().Find("Frame/No")->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return ShownNow(*pause) && !ShownNow(*quit); }, 100));
    EXPECT_TRUE(gameplay->IsPaused());
    // Resume: the battle and the HUD's controls are back.
    ASSERT_NO_FATAL_FAILURE(Tap(pause->GetGameObject().GetTransform().Find("Frame/Resume")->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return !ShownNow(*pause); }, 100));
    EXPECT_FALSE(gameplay->IsPaused());
    EXPECT_TRUE(hud->skillUI->ActiveSelf());
    EXPECT_TRUE(hud->pauseButton->GetGameObject().ActiveSelf());

    // The win: eight seconds on the server's clock, then the clashes. The figures count up and
    // the one reward row takes its layout.
    enemy->torqaMachine->SetEnabled(true);
    server.AdvanceClock(6);
    TextLog time(result->labelTimeFinishStage);
    TextLog health(result->labelHealthLeft);
    ASSERT_TRUE(DriveUntil([&] {
        time.Look();
        health.Look();
        return ResultShows(Result::WIN);
    }));
    ASSERT_TRUE(StepUntil([&] {
        time.Look();
        health.Look();
        return result->canRetry;
    }, 200));
    std::vector<std::string> seconds;
    for (int s = 0; s <= 8; ++s) seconds.push_back(std::to_string(s) + "s");
    ASSERT_GE(time.seen.size(), seconds.size());
    EXPECT_EQ(std::vector<std::string>(time.seen.end() - static_cast<std::ptrdiff_t>(seconds.size()), time.seen.end()), seconds);
    const int left = static_cast<int>(result->healthLeft);
    EXPECT_GT(left, 100);
    std::vector<std::string> hundreds;
    for (int h = 0; h < left; h += 100) hundreds.push_back(std::to_string(h));
    hundreds.push_back(std::to_string(left));
    ASSERT_GE(health.seen.size(), hundreds.size());
    EXPECT_EQ(std::vector<std::string>(health.seen.end() - static_cast<std::ptrdiff_t>(hundreds.size()), health.seen.end()), hundreds);
    ASSERT_EQ(result->rewardList.size(), 1u);
    const Ref<StageRewardList> reward = result->rewardList.front();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->itemId, "IM001");
    EXPECT_EQ(reward->quantity, 100);
    EXPECT_TRUE(reward->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(result->rewardsContainer->anchoredPosition, glm::vec2(224, 12));
    EXPECT_EQ(reward->GetGameObject().GetComponent<engine::RectTransform>()->sizeDelta, glm::vec2(70, 70));
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-won.png"));

    // Continue: back on the map, scrolled where it was.
    ASSERT_NO_FATAL_FAILURE(Tap(result->winContinueButton));
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::BattleMode && RowsBuilt(*stages); }, 400));
    StepFrames(5);
    EXPECT_FALSE(result->IsShown());
    EXPECT_NEAR(stages->stageScroll->GetHorizontalNormalizedPosition(), scrolled, 1e-4f);

    // A lost fight (the server's time runs out); without energy its retry opens the energy
    // popup over the result, whose quit goes home in one view switch.
    ASSERT_NO_FATAL_FAILURE(OpenFirstStagePopup());
    ASSERT_NO_FATAL_FAILURE(FightFromThePopup());
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1200));
    server.ClearLog();
    server.AdvanceClock(91);
    ASSERT_TRUE(StepUntil([&] { return ResultShows(Result::LOSE) && result->canRetry; }, 600));
    Step(0.5);
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-lost.png"));
    user->GetPuser()->SetEnergy(stage->cost - 1);
    ASSERT_NO_FATAL_FAILURE(Tap(result->loseRetryButton));
    const Ref<UiNotEnoughtEnergyPopUp> energy = ui->notEnoughtPopup;
    ASSERT_TRUE(StepUntil([&] { return energy->IsShown(); }, 100));
    EXPECT_TRUE(result->IsShown()) << "the result stays under the energy popup";
    EXPECT_EQ(server.CountRequests("bs", 6), 0u) << "no entry without energy";
    Step(0.5);
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("battle-energy.png"));
    const int mapRuns = stages->rowsGeneration;
    const int exits = ui->rateUsPopup->stageEnteredCount;
    std::vector<View> views;
    ASSERT_NO_FATAL_FAILURE(Tap(energy->GetGameObject().GetTransform().Find("Frame/Quit")->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] {
        if (views.empty() || views.back() != ui->GetCurrentState()) views.push_back(ui->GetCurrentState());
        return AtHome();
    }, 200));
    StepFrames(20);
    EXPECT_EQ(views, std::vector<View>{View::Home});
    EXPECT_EQ(stages->rowsGeneration, mapRuns) << "the stage map was not passed on the way";
    EXPECT_FALSE(result->IsShown());
    EXPECT_FALSE(energy->IsShown());
    EXPECT_EQ(ui->rateUsPopup->stageEnteredCount, exits + 1);

    // Pause → quit → Yes: home, the battle ended on the server, and no result.
    user->GetPuser()->SetEnergy(stage->cost * 2);
    ASSERT_NO_FATAL_FAILURE(OpenStageMap());
    ASSERT_NO_FATAL_FAILURE(OpenFirstStagePopup());
    ASSERT_NO_FATAL_FAILURE(FightFromThePopup());
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1200));
    server.ClearLog();
    ASSERT_TRUE(Ui().Click(hud->pauseButton->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return ShownNow(*pause); }, 100));
    ASSERT_NO_FATAL_FAILURE(Tap(pause->GetGameObject().GetTransform().Find("Frame/Quit")->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return ShownNow(*quit); }, 100));
    ASSERT_NO_FATAL_FAILURE(Tap(quit->GetGameObject().GetTransform().Find("Frame/Yes")->GetGameObject()));
    bool resultSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        resultSeen = resultSeen || result->IsShown();
        return AtHome();
    }, 300));
    for (int i = 0; i < 120; ++i) {
        StepFixed(1);
        resultSeen = resultSeen || result->IsShown();
    }
    EXPECT_FALSE(resultSeen);
    EXPECT_EQ(server.CountRequests("bs", 2), 1u) << "the END request";
    EXPECT_FALSE(gameplay->IsGameplay());
    EXPECT_FALSE(ShownNow(*hud));
}

TEST_F(BattleHudRoadNetTest, AWonShadowFightStepsTheRatingAPointACycleAndSharesItsPicture) {
    ASSERT_NO_FATAL_FAILURE(ReachHomeWithAManualClock(DemoScript()));
    const Ref<UserDataManager> user = UserDataManager::Instance();
    ASSERT_TRUE(Click("Home/BottomButtons/Battle"));
    ASSERT_TRUE(StepUntil([&] { return Shown("SelectMode"); }, 200));
    Step(0.3);
    ASSERT_TRUE(Click("SelectMode/Pvp"));
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::PVP && Shown("SelectPVPMode"); }, 200));
    Step(0.3);
    ASSERT_TRUE(Click("SelectPVPMode/Scroll/Viewport/Cards/ShadowBattle"));
    const Ref<UIShadowBattle> lobby = ui->GetShadowBattleUI();
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::ShadowBattleMode && lobby->enemyFrame->ActiveSelf(); }, 600));
    Step(0.5);
    const int before = user->GetRating();
    ASSERT_EQ(before, 1200);

    ASSERT_TRUE(Click("ShadowBattle/Buttons/Battle/Active"));
    ASSERT_TRUE(StepUntil([&] { return gameplay->IsGameplay(); }, 1500));
    EXPECT_EQ(gameplay->battleType, Enums::BATTLE_TYPE::SHADOW_BATTLE);
    TextLog rating(result->labelRatingValue);
    ASSERT_TRUE(DriveUntil([&] {
        rating.Look();
        return ResultShows(Result::WIN);
    }));
    ASSERT_TRUE(StepUntil([&] {
        rating.Look();
        return result->labelRatingValue->text == std::to_string(user->GetRating());
    }, 400));
    EXPECT_EQ(user->GetRating(), before + 25);
    // One point a cycle, from the rating before the fight to the new one.
    std::vector<std::string> steps;
    for (int r = before + 1; r <= before + 25; ++r) steps.push_back(std::to_string(r));
    ASSERT_GE(rating.seen.size(), steps.size());
    EXPECT_EQ(std::vector<std::string>(rating.seen.end() - static_cast<std::ptrdiff_t>(steps.size()), rating.seen.end()), steps);
    EXPECT_EQ(result->labelRatingGet->text, "+25");
    EXPECT_TRUE(result->ratingFrame->ActiveSelf());
    EXPECT_FALSE(result->isNotPVPWInFrame->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return result->canRetry; }, 200));
    ASSERT_NO_FATAL_FAILURE(KeepScreenshot("shadow-won.png"));

    // The share: the overlay, then its button hands the screen as a Base64 JPEG to the share call.
    engine::ServiceCallLog& calls = GetEngine().GetSystem<engine::OutsideServices>()->Calls();
    ASSERT_NO_FATAL_FAILURE(Tap(result->shareButtonWin));
    ASSERT_TRUE(result->shareUI->ActiveSelf());
    ASSERT_NO_FATAL_FAILURE(Tap(result->shareUI->GetTransform().Find("ShareNow")->GetGameObject()));
    ASSERT_TRUE(StepUntil([&] { return calls.Count("Orvex_SDK", "ShareMe") == 1; }, 30));
    std::ifstream saved(DataDir() + "/shared/share-1.jpg", std::ios::binary);
    const std::string picture{std::istreambuf_iterator<char>(saved), {}};
    ASSERT_GT(picture.size(), 3u) << "the share decoded the Base64 into a picture";
    EXPECT_EQ(picture.substr(0, 3), std::string("\xFF\xD8\xFF")) << "a JPEG";
    const engine::ServiceCall* share = calls.Last("Orvex_SDK", "ShareMe");
    ASSERT_TRUE(share && !share->args.empty());
    EXPECT_EQ(share->args[0], std::to_string((picture.size() + 2) / 3 * 4)) << "the Base64 text's length";
    ASSERT_TRUE(StepUntil([&] { return !result->shareUI->ActiveSelf(); }, 200));

    // Continue: back to the lobby.
    ASSERT_NO_FATAL_FAILURE(Tap(result->winContinueButton));
    ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::ShadowBattleMode && lobby->IsShown(); }, 300));
    EXPECT_FALSE(result->IsShown());
}

} // namespace
} // namespace battleroad
