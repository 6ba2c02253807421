#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class InputField;
class Text;
} // namespace engine

namespace arena {

/// The arena's home screen: the player's name, level with the experience bar and boss badges,
/// the balances, the sound and vibration switches, and the ways to a match, the rewards, the top
/// menu and back to the game selection (through a confirmation popup).
class UIHomeMenu : public engine::Component {
public:
    /// Seconds the bar waits between two points of its count.
    static constexpr double XP_STEP_SECONDS = 0.01;

    engine::OptRef<engine::Text> currentPlayerLevel;
    engine::OptRef<engine::Text> nextPlayerLevel;
    engine::OptRef<engine::Text> labelBit;
    engine::OptRef<engine::Text> labelCrystal;
    engine::OptRef<engine::Text> labelXpProgess;
    engine::OptRef<engine::InputField> labelPlayerName;
    engine::OptRef<engine::Image> fillPlayerLevel;
    engine::OptRef<engine::Button> buttonPlay;
    engine::OptRef<engine::Button> buttonRewardMenu;
    engine::OptRef<engine::Button> buttonTorqaMenu;
    engine::OptRef<engine::Button> buttonGoToSelectGame;
    engine::OptRef<engine::Button> buttonCloseGoToSelectGame;
    engine::OptRef<engine::Button> buttonBackToSelectGame;
    engine::OptRef<engine::Button> buttonBgm;
    engine::OptRef<engine::Button> buttonSfx;
    engine::OptRef<engine::Button> buttonVibrate;
    engine::OptRef<engine::GameObject> left;
    engine::OptRef<engine::GameObject> right;
    engine::OptRef<engine::GameObject> bottom;
    engine::OptRef<engine::GameObject> bossIcon;
    engine::OptRef<engine::GameObject> bossIconNext;
    engine::OptRef<engine::Animator> animator;
    engine::OptRef<engine::GameObject> shopNotif;
    engine::OptRef<engine::GameObject> rewardNotif;
    engine::OptRef<engine::Animator> backToSelectGamePopup;
    engine::RoutineHandle ICloseSelectGamePopup;

    void Awake() override;

    /// Starts the show sequence (on the controller) when the screen is hidden and no show is
    /// already on its way, so two calls before the screen appears show it once.
    void Show();
    void Hide();
    void SetPlayerName(const std::string& name);
    /// Stores the name field's text as the player's name (the field's limit bounds it).
    void SetPlayerNameOnInputField();
    void SetCurrentPlayerLevel(int level);
    void SetNextPlayerLevel(int level);
    void SetBit(int bit);
    void SetCrystal(int crystal);
    /// Counts the bar of the home and of the result up from the experience before the last
    /// award (from the current experience when `isFromHome`), one point every 0.01 s.
    void RefreshXpBar(bool isFromHome);
    void ShopNotif(bool isNotif);
    /// Starts a match: home hides, the matchmaking opens 0.5 s later. A second tap meanwhile does
    /// nothing.
    void Play();
    void GoToTorqaMenu();
    void GoToRewardMenu();
    void GoToSettingsMenu();
    void SwitchBgm();
    void SwitchSfx();
    void SwitchVibrate();
    void GoToSelectGamePopup();
    void CloseSelectGamePopup();
    bool IsSelectGamePopupOpen() const;
    /// Leaves the arena for the game selection.
    void BackToSelectGame();
    /// Tints a switch button's image white when on, grey when off.
    static void TintSwitch(engine::OptRef<engine::Button> button, bool on);
    /// The badge a level shows: 0 none, 1 `bossIcon` (every fifth level), 2 `bossIconNext`.
    static int BossBadge(int level);

private:
    engine::Routine ShowSteps();
    engine::Routine HideSteps();
    engine::Routine PlaySteps();
    engine::Routine XpBarSteps(bool isFromHome);
    engine::Routine ClosePopupSteps();
    void NameEdited(std::string text);
    bool playPending = false;
    engine::RoutineHandle showing;   // the show sequence, until it shows the screen
};
ENGINE_FIELDS(UIHomeMenu, currentPlayerLevel, nextPlayerLevel, labelBit, labelCrystal, labelXpProgess, labelPlayerName,
              fillPlayerLevel, buttonPlay, buttonRewardMenu, buttonTorqaMenu, buttonGoToSelectGame,
              buttonCloseGoToSelectGame, buttonBackToSelectGame, buttonBgm, buttonSfx, buttonVibrate, left, right,
              bottom, bossIcon, bossIconNext, animator, shopNotif, rewardNotif, backToSelectGamePopup)
ENGINE_METHODS(UIHomeMenu, Play, GoToTorqaMenu, GoToRewardMenu, GoToSettingsMenu, SwitchBgm, SwitchSfx, SwitchVibrate,
               GoToSelectGamePopup, CloseSelectGamePopup, BackToSelectGame, SetPlayerNameOnInputField)

} // namespace arena
