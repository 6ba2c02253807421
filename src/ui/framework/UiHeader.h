#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
class Text;
} // namespace engine
class ItemList;
class UiNotification;

/// The top bar of every full-screen menu: nickname, avatar, tier, equipped Torqa, energy with its
/// timer, Bit and Crystal, signal, battery, server name and clock, and the toast bar. Its buttons
/// lead back, to the settings, the own profile, help, the Torqa list and the Bit shop; the energy
/// button opens a chooser of the energy packs the player owns. Game control writes the server
/// time, the latency and the server name into it.
class UiHeader : public engine::Component {
public:
    /// The energy packs the chooser lists, in no particular order; any other pack is left out.
    static constexpr const char* ENERGY_PACKS[] = {"IM131", "IM132", "IM133"};
    /// The pack the no-pack popup's find-item button points at.
    static constexpr const char* FIND_ENERGY_PACK = "IM131";
    static constexpr int ENERGY_MAX = 100;
    /// The picture of the equipped Torqa when none is equipped.
    static constexpr const char* STAND_BY_TORQA = "GD999";
    /// The equipped-Torqa frame's anchored x when shown and when slid out.
    static constexpr float FRAME_SHOWN_X = -25.7f, FRAME_HIDDEN_X = 80.0f, FRAME_Y = -6.0f;
    static constexpr float FRAME_SLIDE = 0.05f;

    engine::OptRef<engine::Text> lblPlayerName;
    engine::OptRef<engine::Text> lblAmountEnergy;
    engine::OptRef<engine::Text> lblAmountBit;
    engine::OptRef<engine::Text> lblAmountCrystal;
    engine::OptRef<engine::Text> lblLatency;
    engine::OptRef<engine::Text> lblTimer;
    engine::OptRef<engine::Text> labelTimeServer;
    engine::OptRef<engine::Text> labelServerName;
    engine::OptRef<engine::Text> labelEnergyPackName;
    engine::OptRef<engine::Text> labelEnergyPackDesc;
    engine::OptRef<engine::Text> labelEnergyFilled;
    engine::OptRef<engine::Image> iconAvatar;
    engine::OptRef<engine::Image> iconRank;
    engine::OptRef<engine::Image> iconTorqaEquipped;
    engine::OptRef<engine::Image> signal;
    /// A filled image: its fill is the battery level.
    engine::OptRef<engine::Image> batteryImage;
    engine::OptRef<engine::GameObject> settingsButton;
    engine::OptRef<engine::GameObject> backButton;
    engine::OptRef<engine::GameObject> noSignal;
    engine::OptRef<engine::ParticleSystem> signalFx;
    /// The energy timer bar, shown while energy is below the maximum.
    engine::OptRef<engine::GameObject> timerObject;
    engine::OptRef<engine::GameObject> plusEnergyButton;
    engine::OptRef<engine::GameObject> infiniteIcon;
    engine::OptRef<engine::RectTransform> equippedTorqaFrame;
    engine::OptRef<engine::GameObject> energyPopUp;
    engine::OptRef<engine::GameObject> gotEnergyPopUp;
    engine::OptRef<engine::GameObject> DontHaveEnergyPackPopup;
    engine::OptRef<engine::GameObject> energyRefill;
    engine::OptRef<engine::GameObject> energyFull;
    engine::OptRef<engine::RectTransform> containerEnergy;
    engine::OptRef<engine::GameObject> buttonOn;
    engine::OptRef<engine::GameObject> buttonOff;
    engine::OptRef<engine::GameObject> fxGotEnergy;
    engine::OptRef<engine::GameObject> fxGotCrystal;
    engine::OptRef<engine::GameObject> fxGotGotBit;
    engine::OptRef<UiNotification> uiNotification;
    /// The chooser's row, copied once a listed pack (kept inactive in the template).
    engine::OptRef<ItemList> itemEnergy;

    /// The chooser's rows now shown; empty before the chooser was first opened.
    std::vector<engine::Ref<ItemList>> itemList;
    /// The pack selected in the chooser.
    std::string energyId;
    /// Energy of the last pack used from the chooser.
    int energyGot = 0;
    /// The last latency given to `SetSignal`, in ms; 0 means no signal.
    int latencyPing = 0;
    /// The name last given to `SetServerName`.
    std::string serverName;
    /// From the opening of the chooser or the got-energy popup until it closes; an item-use answer
    /// then goes to `UnpackSucces`.
    bool isEnergyPopUpOpened = false;
    /// What the back button does; none: it goes to the home view.
    engine::Action<> OnBtnBackClicked;

    /// The first enabling: the plus-energy button and the energy label on, the unlimited icon off.
    void Awake() override;
    /// Each enabling writes the texts at once.
    void OnEnable() override;

    /// Activates a hidden bar, reads the battery and starts the toasts; a shown bar stays as it is.
    void Show();
    /// Deactivates the bar and stops its notification toast.
    void Hide();
    bool IsShown() const;
    /// Full refresh: the texts 0.1 s later, avatar, tier and energy.
    void SetData();
    /// Nickname (an empty one leaves the label), Bit, Crystal and the equipped Torqa's picture.
    void SetText();
    /// The energy label: the player's energy and "/100", above 100 in green.
    void SetEnergy();
    void Rename(std::string newName);
    void SetAvatar(engine::SpriteName sprite);
    engine::OptRef<engine::Image> GetAvatar() const { return iconAvatar; }
    engine::OptRef<engine::RectTransform> GetPLayerNameRectTransform() const;
    engine::OptRef<UiNotification> GetUiNotificationBar() const { return uiNotification; }
    engine::OptRef<engine::Text> GetAmountEnergy() const { return lblAmountEnergy; }
    engine::OptRef<engine::Text> GetTimerLabel() const { return lblTimer; }
    engine::OptRef<engine::GameObject> GetTimerBar() const { return timerObject; }
    /// Keeps the region name and shows it on the server label when it is not empty.
    void SetServerName(std::string name);
    /// The server clock: `millis` (ms since 1970, UTC, as text) in the calendar clock's local time,
    /// plus `addHour` hours, as "hh:mm am". Text that is not a whole number leaves the label.
    void SetTimeServer(std::string millis, int addHour = 0);
    /// The latency of a ping answer in ms; 0 shows the no-signal icon.
    void SetSignal(int latency);
    /// The battery fill's colour for a level of 0 to 1: red to 0.25, amber to 0.5, blue above.
    static engine::Color GetBatteryColor(float level);

    void ActivateGotEnergyFx();
    void ActivateGotCrystalFx();
    void ActivateGotBitFx();
    void ShowEquippedTorqaFrame();
    void HideEquippedTorqaFrame();

    /// Opens the chooser of the owned energy packs, or the no-pack popup when there is none.
    void ShowChooseEnergy();
    /// Selects the chooser's rows of `row`'s pack and enables the use button.
    void CheckEnergyPopUpButton(engine::Ref<ItemList> row);
    /// Uses the selected pack; the chooser stays open until the answer.
    void UnpackEnergy();
    /// The answer of the pack's use, `get` being the energy it gave.
    void UnpackSucces(int get);
    void OpenEnergyPopUp();
    void OpenDontHaveEnergyPopUp();
    void OpenGotEnergyPopUp();
    void ClosePopUpEnergyPopUp();
    void CloseDontHaveEnergyPopUp();
    void ClosePopUpGotEnergyPopUp();
    void ClickFindItem();
    /// The Bit top-up: the shop's Bit tab, refreshing the shop first when it is not open.
    void BuyBit();
    void OnShopRefreshedToBit(bool isSuccess);

    /// The back button: ignored during the screen manager's back lock; runs `OnBtnBackClicked`, or
    /// goes home without one, then starts the lock.
    void ClickBackButton();
    void ShowSettingMenu();
    void ShowPlayerInfo();
    void OpenHelp();
    void GoToTorqaList();

private:
    void ReadBattery();
    /// Moves a popup under the canvas (drawn over everything) or back under the bar, as last child.
    void MovePopUp(const engine::OptRef<engine::GameObject>& popup, bool toCanvas);
    void ClosePopUp(const engine::OptRef<engine::GameObject>& popup);
    void ShowRewardFx(const engine::OptRef<engine::GameObject>& fx);
};
ENGINE_FIELDS(UiHeader, lblPlayerName, lblAmountEnergy, lblAmountBit, lblAmountCrystal, lblLatency, lblTimer,
              labelTimeServer, labelServerName, labelEnergyPackName, labelEnergyPackDesc, labelEnergyFilled, iconAvatar,
              iconRank, iconTorqaEquipped, signal, batteryImage, settingsButton, backButton, noSignal, signalFx,
              timerObject, plusEnergyButton, infiniteIcon, equippedTorqaFrame, energyPopUp, gotEnergyPopUp,
              DontHaveEnergyPackPopup, energyRefill, energyFull, containerEnergy, buttonOn, buttonOff, fxGotEnergy,
              fxGotCrystal, fxGotGotBit, uiNotification, itemEnergy)
ENGINE_METHODS(UiHeader, Show, Hide, ClickBackButton, ShowSettingMenu, ShowPlayerInfo, OpenHelp, GoToTorqaList,
               ShowChooseEnergy, UnpackEnergy, ClosePopUpEnergyPopUp, ClosePopUpGotEnergyPopUp, CloseDontHaveEnergyPopUp,
               ClickFindItem, BuyBit)
