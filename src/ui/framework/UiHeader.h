#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine
class UiNotification;

/// The top bar of the menus: nickname, currencies and energy, the settings and back buttons.
/// This part holds what the screen manager, the player record and the server choice use: the
/// two buttons the views switch, the back action, the equipped-Torqa frame, the labels the
/// refresh writes, the energy timer bar and the server name. The energy chooser, the clock, the
/// signal and the reward effects join it with the top bar's own work.
class UiHeader : public engine::Component {
public:
    engine::OptRef<engine::GameObject> settingsButton;
    engine::OptRef<engine::GameObject> backButton;
    engine::OptRef<engine::GameObject> equippedTorqaFrame;
    engine::OptRef<engine::Text> lblPlayerName;
    engine::OptRef<engine::Text> lblAmountBit;
    engine::OptRef<engine::Text> lblAmountCrystal;
    engine::OptRef<engine::Text> lblAmountEnergy;
    engine::OptRef<engine::Image> iconAvatar;
    engine::OptRef<UiNotification> uiNotification;
    /// The energy timer bar, shown while energy is below the maximum; set by the template.
    engine::OptRef<engine::GameObject> timerObject;
    /// The label that names the chosen server region; set by the template.
    engine::OptRef<engine::Text> lblServerName;
    /// What the back button does; none: it goes to the home view.
    engine::Action<> OnBtnBackClicked;
    /// The text the energy label shows.
    std::string amountEnergyText;
    /// The region name last given to `SetServerName`.
    std::string serverName;

    void Show();
    /// Deactivates the bar and stops its notification toast.
    void Hide();
    bool IsShown() const;
    /// Writes the player's nickname (an empty one leaves the label), Bit, Crystal and energy.
    void SetData();
    /// The energy label: the player's energy and "/100".
    void SetEnergy();
    void SetAvatar(engine::SpriteName sprite);
    void ShowEquippedTorqaFrame();
    void HideEquippedTorqaFrame();
    /// Reward effects of a credited item; the bar shows none yet.
    void ActivateGotBitFx() {}
    void ActivateGotEnergyFx() {}
    void ActivateGotCrystalFx() {}
    /// The back button: ignored during the screen manager's back lock; runs `OnBtnBackClicked`, or
    /// goes home without one, then starts the lock.
    void ClickBackButton();

    engine::OptRef<engine::GameObject> GetTimerBar() const { return timerObject; }
    /// Writes the energy label's text.
    void SetAmountEnergyText(std::string text);
    /// Keeps the region name and shows it on the server label when it is not empty.
    void SetServerName(std::string name);
    /// The server time (ms since 1970, UTC, as text) for the clock, shown in local time; the
    /// clock itself comes with the top bar's own work, this keeps the last text.
    void SetTimeServer(std::string time) { timeServer = std::move(time); }
    /// The measured latency in ms for the signal icon; kept until the icon comes.
    void SetSignal(int latency) { signalLatency = latency; }
    std::string timeServer;
    int signalLatency = -1;
};
ENGINE_FIELDS(UiHeader, settingsButton, backButton, equippedTorqaFrame, lblPlayerName, lblAmountBit, lblAmountCrystal,
              lblAmountEnergy, iconAvatar, uiNotification, timerObject, lblServerName)
ENGINE_METHODS(UiHeader, Show, Hide, ClickBackButton)
