#pragma once
#include <string>

#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/device/ServiceCallLog.h"

namespace engine {
class Animator;
class AudioSource;
class Button;
} // namespace engine

/// The hub, the app's first scene: starts the outside analytics and attribution services, offers
/// the two games in portrait and loads the chosen one a second after the tap; the device back key
/// toggles an exit question.
class GameSelection : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "GameSelection/GameSelection";
    static constexpr const char* FB_FIRST_LOGIN_KEY = "FBFirstLogin";
    static constexpr const char* STATE_QUIT_TO_GAME = "LoaderMenuQuitToGame";
    static constexpr const char* STATE_GAME_TO_QUIT = "LoaderMenuGameToQuit";
    /// Seconds between a game tap and its scene load.
    static constexpr double SWITCH_SECONDS = 1.0;
    static constexpr float VEXMAR_GRAVITY = -15.0f;
    static constexpr float RONDIX_GRAVITY = -400.0f;

    /// True while a game may still be chosen; cleared when a scene load starts.
    bool canSelectGame = true;
    /// True while the exit question is shown.
    bool isExit = false;
    engine::Ref<engine::Button> buttonVexmar;
    engine::Ref<engine::Button> buttonRondix;
    engine::Ref<engine::Button> buttonNoExit;
    engine::Ref<engine::Button> buttonYestExit;
    /// The loading picture shown while a switch waits.
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Animator> animatorMenu;
    /// The game choice and the exit question; the animator's states carry no motion, so the
    /// switch shows one and hides the other when it plays.
    engine::Ref<engine::GameObject> menuGame;
    engine::Ref<engine::GameObject> menuExit;
    engine::OptRef<engine::AudioSource> audioSource;
    engine::ClipName soundButton;
    engine::RoutineHandle IGoToVexmar;
    engine::RoutineHandle IGoToRondix;

    /// The outside services: the social network (its activation, once "FBFirstLogin"), the
    /// attribution SDK with the package name and developer key settings.
    void Awake() override;
    void OnEnable() override;
    /// Portrait, the buttons, the design-event analytics and its dependency check.
    void Start() override;
    /// The back key toggles the exit question while a game may be chosen.
    void Update() override;

    void GoToVexmar();
    void GoToRondix();
    /// Flips between the game choice and the exit question.
    void SwitchMenu();
    /// The exit question's answers.
    void NoExit();
    void YesExit();
    /// The hub's copy of the analytics fan-out (`GameManager::SendAnalyticEvent`).
    static void SendAnalyticEvent(const std::string& eventName, const std::string& parameterName,
                                  const engine::ServiceValue& value);

private:
    /// Deferred steps of one switch: the loading picture, one second, then, when no other switch
    /// got there first, the game's gravity, orientation and scene.
    engine::Routine GoToGame(float gravity, bool landscape, std::string scene);
    void PlayButtonSound();
    void OnSocialInitialized();
    void OnSocialHideApp(bool gameShown);
    void ReportActivation();
    static void OnDependenciesChecked(int status);
};
ENGINE_FIELDS(GameSelection, buttonVexmar, buttonRondix, buttonNoExit, buttonYestExit, loading, animatorMenu, menuGame,
              menuExit, audioSource, soundButton)
ENGINE_METHODS(GameSelection, GoToVexmar, GoToRondix, SwitchMenu, NoExit, YesExit)
