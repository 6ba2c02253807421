#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class InputField;
class Text;
} // namespace engine

namespace arena {

/// The arena's home screen: the player's name, level and balances, and the ways to a match, the
/// rewards, the top menu and back to the game selection. This part holds what the controller and
/// the screen manager reach: showing and hiding, the labels, the switch buttons, the button
/// groups and the back-to-game-selection popup; the screen's own sequences come with the screens.
class UIHomeMenu : public engine::Component {
public:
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

    /// Shows the screen with the profile's name, level and balances.
    void Show();
    void Hide();
    void SetPlayerName(const std::string& name);
    void SetCurrentPlayerLevel(int level);
    void SetNextPlayerLevel(int level);
    void SetBit(int bit);
    void SetCrystal(int crystal);
    void GoToSelectGamePopup();
    void CloseSelectGamePopup();
    bool IsSelectGamePopupOpen() const;
    /// Tints a switch button's image white when on, grey when off.
    static void TintSwitch(engine::OptRef<engine::Button> button, bool on);
};
ENGINE_FIELDS(UIHomeMenu, currentPlayerLevel, nextPlayerLevel, labelBit, labelCrystal, labelXpProgess, labelPlayerName,
              fillPlayerLevel, buttonPlay, buttonRewardMenu, buttonTorqaMenu, buttonGoToSelectGame,
              buttonCloseGoToSelectGame, buttonBackToSelectGame, buttonBgm, buttonSfx, buttonVibrate, left, right,
              bottom, bossIcon, bossIconNext, animator, shopNotif, rewardNotif, backToSelectGamePopup)
ENGINE_METHODS(UIHomeMenu, GoToSelectGamePopup, CloseSelectGamePopup)

} // namespace arena
