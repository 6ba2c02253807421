/*
 * Runs the screen on which the player picks one of two games or leaves the application. On waking
 * it starts the social and attribution services; Start then wires the buttons and analytics. A tap
 * on a game starts a delayed routine, and the first routine to finish sets gravity and orientation
 * and loads its scene. The flag canSelectGame ties this together: it is raised on enabling,
 * lowered by the winning routine, and read by the back key and the routines. A second flag,
 * isExit, tells which of the two menus is showing.
 */
#include "control/GameSelection.h"

#include "control/AppScenes.h"
#include "control/GameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/device/Analytics.h"
#include "engine/device/AttributionSdk.h"
#include "engine/device/Input.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Screen.h"
#include "engine/device/SocialSdk.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/N_Constants.h"

namespace {

// Null when no engine is running or it has no such system; callers test for that and skip the
// service work.
engine::OutsideServices* Services() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
}

} // namespace

void GameSelection::SendAnalyticEvent(const std::string& eventName, const std::string& parameterName,
                                      const engine::ServiceValue& value) {
    GameManager::SendAnalyticEvent(eventName, parameterName, value);
}

void GameSelection::Awake() {
    engine::Engine* engine = engine::Engine::Current();
    engine::OutsideServices* services = Services();
    if (!engine || !services) return;
    engine::SocialSdk& social = services->Social();
    // The SDK may already be running, for instance when this screen is entered again. Activation
    // is then reported directly, with no second Init.
    if (social.IsInitialized()) {
        ReportActivation();
    } else {
        social.Init(engine::Action<>(*this, &GameSelection::OnSocialInitialized),
                    engine::Action<bool>(*this, &GameSelection::OnSocialHideApp));
    }
    const engine::Configuration& config = engine->GetConfiguration();
    // Started without waiting for the social SDK, whose initialization may still be under way.
    services->Attribution().Init(config.GetString("app.packageName"), config.GetString("attribution.devKey"));
}

void GameSelection::ReportActivation() {
    engine::Engine* engine = engine::Engine::Current();
    engine::OutsideServices* services = Services();
    if (!engine || !services) return;
    services->Social().ActivateApp();
    engine::PlayerPrefs& prefs = engine->GetPrefs();
    // The key reads 0 until it is first written, so this block runs on the first activation and is
    // skipped afterwards. Save writes the mark out at once.
    if (prefs.GetInt(FB_FIRST_LOGIN_KEY, 0) == 0) {
        prefs.SetInt(FB_FIRST_LOGIN_KEY, 1);
        prefs.Save();
    }
}

void GameSelection::OnSocialInitialized() {
    engine::OutsideServices* services = Services();
    // The callback alone does not prove success, so the state is asked again before activation is
    // reported.
    if (services && services->Social().IsInitialized()) ReportActivation();
    else engine::LogDebug("Failed to Initialize the Facebook SDK");
}

// Time stands still while the SDK covers the game and returns to normal speed when the game is
// shown.
void GameSelection::OnSocialHideApp(bool gameShown) { engine::Time::SetTimeScale(gameShown ? 1.0f : 0.0f); }

// Returns to the starting state each time the object is enabled. Without raising canSelectGame
// again, a choice made earlier would keep both games locked.
void GameSelection::OnEnable() {
    isExit = false;
    canSelectGame = true;
    if (loading) loading->SetActive(false);
}

void GameSelection::Start() {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetScreen().SetOrientation(engine::ScreenOrientation::PORTRAIT);
    if (buttonVexmar) buttonVexmar->onClick.Add(*this, &GameSelection::GoToVexmar);
    if (buttonRondix) buttonRondix->onClick.Add(*this, &GameSelection::GoToRondix);
    if (buttonNoExit) buttonNoExit->onClick.Add(*this, &GameSelection::NoExit);
    if (buttonYestExit) buttonYestExit->onClick.Add(*this, &GameSelection::YesExit);
    if (engine::OutsideServices* services = Services()) {
        services->GetAnalytics().Initialize();
        // The callback is a plain function not bound to this object, so it does not depend on the
        // screen still existing.
        services->GetAnalytics().CheckDependencies(engine::Action<int>::Unowned(&GameSelection::OnDependenciesChecked));
    }
}

void GameSelection::OnDependenciesChecked(int status) {
    if (status != 0) engine::LogError("Could not resolve all analytics dependencies: " + std::to_string(status));
}

void GameSelection::Update() {
    engine::Engine* engine = engine::Engine::Current();
    // Once a game has won the switch, the back key is ignored, so the exit menu cannot open while
    // its scene loads.
    if (!engine || !canSelectGame || !engine->GetInput().BackKeyPressed()) return;
    PlayButtonSound();
    SwitchMenu();
}

void GameSelection::SwitchMenu() {
    // The old state picks the animation and the new one picks the menu. From the game choice,
    // false becomes true: STATE_GAME_TO_QUIT plays, the game menu is hidden and the exit menu
    // appears.
    const bool wasExit = isExit;
    isExit = !isExit;
    if (animatorMenu) animatorMenu->Play(wasExit ? STATE_QUIT_TO_GAME : STATE_GAME_TO_QUIT);
    if (menuGame) menuGame->SetActive(!isExit);
    if (menuExit) menuExit->SetActive(isExit);
}

void GameSelection::NoExit() {
    PlayButtonSound();
    // The flag reads "shown", so the switch below goes back to the game choice.
    isExit = true;
    SwitchMenu();
}

void GameSelection::YesExit() {
    // The event is sent before Quit, while the application is still running.
    SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::EXIT_GAME_ON_GAME_SELECTION), "exit",
                      std::string("gameselection"));
    PlayButtonSound();
    engine::Application::Quit();
}

void GameSelection::GoToVexmar() {
    SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::CHOOSE_PLAY_VEXMAR), "game", std::string("vexmar"));
    PlayButtonSound();
    // A repeated tap restarts this game's own wait. The other game's routine is not stopped;
    // GoToGame settles which of them wins.
    engine::StopRoutine(IGoToVexmar);
    IGoToVexmar = StartRoutine(GoToGame(VEXMAR_GRAVITY, true, AppScenes::MAIN_VEXMAR), "switch");
}

void GameSelection::GoToRondix() {
    SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::CHOOSE_PLAY_RONDIX), "game", std::string("rondix"));
    PlayButtonSound();
    // Held apart from the other game's routine, so stopping this one leaves that one running.
    engine::StopRoutine(IGoToRondix);
    IGoToRondix = StartRoutine(GoToGame(RONDIX_GRAVITY, false, AppScenes::MAIN_RONDIX), "switch");
}

// The scene name is taken by value because it is used after the wait, when the caller's string may
// be gone.
engine::Routine GameSelection::GoToGame(float gravity, bool landscape, std::string scene) {
    const engine::Ref<GameSelection> self(this);
    if (loading) loading->SetActive(true);
    co_await engine::WaitForSeconds(SWITCH_SECONDS);
    // The first switch to finish wins; a later one of either game ends here. The gravity is the
    // winner's, set as its scene loads: set at the tap, a later tap on the other game would
    // leave its gravity behind for this one.
    if (!self || !self->canSelectGame) co_return;
    // No wait lies between the test above and this line, so a second routine that resumes later
    // finds the flag lowered and changes nothing.
    self->canSelectGame = false;
    engine::Physics::SetGravity({0.0f, gravity, 0.0f});
    if (engine::Engine* engine = engine::Engine::Current())
        engine->GetScreen().SetOrientation(landscape ? engine::ScreenOrientation::LANDSCAPE_LEFT : engine::ScreenOrientation::PORTRAIT);
    engine::SceneManager::LoadScene(scene);
}

void GameSelection::PlayButtonSound() {
    // A missing source or an unset sound name just means silence; the button's action goes on.
    if (!audioSource || soundButton.empty()) return;
    if (const std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(soundButton.Str())) audioSource->PlayOneShot(clip);
}
