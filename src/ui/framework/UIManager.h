#pragma once
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiTitleScreen.h"

namespace engine {
class RectTransform;
}

class MainCamera;
struct N_Item;
class ServerSelect;
class Torqa3DView;
class UiGameplay;
class UiPause;
class UiPlayerInfo;
class UIShadowBattle;
class UISelectTrail;
class UISelectVovozuv;
class UiWinLosePopUp;
class UiWorkshopMenu;
class UiPveStageSelection;
class UiSocialMenu;

/// The screen manager: creates every screen once and switches between them. This part holds
/// the access to the screens that other parts write to or refresh, the log-out and the way to
/// the server selection, and the popup dimmer, the loading screen and the device back action
/// that popups use; before the screens are loaded there are none to show.
class UIManager : public SceneSingleton<UIManager> {
public:
    static constexpr const char* SERVER_SELECT_TEMPLATE = "Vexmar/Prefabs/UI/SelectServer";

    /// Set when the screens are loaded.
    engine::OptRef<UiHeader> headerUI;
    /// The screen canvas under which menus are placed.
    engine::OptRef<engine::RectTransform> canvas;
    /// The full-screen dimmer behind popups.
    engine::OptRef<engine::GameObject> dimmer;
    /// The loading screen.
    engine::OptRef<engine::GameObject> loading;
    /// Set when the title screen is loaded.
    engine::OptRef<UiTitleScreen> titleScreen;
    /// Set when the home screen is loaded.
    engine::OptRef<UiHome> homeUI;
    /// What the device back key does; none: nothing.
    engine::Action<> backButtonDevice;
    /// Times the server selection was asked for while logged out (the selection screen opens
    /// then, once it is loaded).
    int serverSelectionRequests = 0;
    /// The server-selection pop-up, loaded under the screen canvas the first time it is shown.
    engine::OptRef<ServerSelect> serverSelect;

    /// The header screen, or null before the screens are loaded.
    engine::Ref<UiHeader> GetHeaderUI() const { return headerUI; }
    /// The title screen, or null before it is loaded.
    engine::Ref<UiTitleScreen> GetTitleScreenUI() const { return titleScreen; }
    /// The home screen, or null before it is loaded.
    engine::Ref<UiHome> GetHomeUI() const { return homeUI; }

    /// Hides the loading screen when there is one.
    void HideLoading();
    /// Shows the dimmer when it is hidden.
    void makeDimmerForPopup();
    /// Puts the dimmer back under the canvas and hides it.
    void RemoveDimmerForPopup();
    /// Puts the dimmer back under the canvas.
    void ResetDimmerPosition();
    /// Moves the dimmer under `parent` as its first or last child; nothing when either is missing.
    void SetParentDimmer(engine::Ref<engine::GameObject> parent, bool firstChild);
    /// The home screen's back handling; nothing while the home screen is not loaded.
    void CheckBackOnHome() {}
    /// Sets what the device back key does; an empty action: nothing.
    void SetBackButtonDevice(engine::Action<> action) { backButtonDevice = action; }

    /// Deferred log-out steps, run on the caller's object: one physics step later the screens'
    /// logged-in state goes, the public chat history may be asked for again, the pushed lists
    /// are forgotten, the server address is cleared and the server list fetched again; with
    /// `showLogin` the game controller's log-out runs to its end.
    engine::Routine Logout(bool showLogin);
    /// Logged in: the game controller's quiet reconnection. Otherwise the server selection
    /// ("Vexmar/Prefabs/UI/SelectServer", loaded under the screen canvas on first use), opened one
    /// physics step later; without a screen canvas there is nothing to show it on.
    void ShowServSelect();

    /// The 3D stage under the screens; null before it is loaded.
    engine::OptRef<Torqa3DView> torqa3dView;
    engine::Ref<Torqa3DView> GetTorqa3dView() const { return torqa3dView; }
    /// The battle camera of the 3D view; null while the 3D view is not loaded.
    engine::Ref<MainCamera> GetMainCamera() const;

    /// The battle HUD; null before it is loaded.
    engine::OptRef<UiGameplay> gameplayUI;
    engine::Ref<UiGameplay> GetGameplayUI() const { return gameplayUI; }

    // The screens other parts refresh; each is null until it is loaded, and a refresh of a
    // screen that is not there does nothing.
    engine::OptRef<UiPveStageSelection> pveStageSelection;
    engine::OptRef<UiPlayerInfo> playerInfo;
    engine::OptRef<UiSocialMenu> socialMenu;
    /// The busy overlay's object.
    engine::OptRef<engine::GameObject> loadingProcess;

    engine::Ref<UiPveStageSelection> GetPveStageSelection() const { return pveStageSelection; }
    engine::Ref<UiPlayerInfo> GetUIPlayerInfo() const { return playerInfo; }
    engine::Ref<UiSocialMenu> GetSocialMenu() const { return socialMenu; }

    /// Shows or hides the busy overlay; `instant` changes nothing.
    void ActivateLoadingProcess(bool isActive, [[maybe_unused]] bool instant) {
        if (loadingProcess) loadingProcess->SetActive(isActive);
    }
    bool IsLoadingProccesActive() const { return loadingProcess && loadingProcess->ActiveSelf(); }
    /// Has the daily menu rebuild its login-reward list from the data views. The daily menu is not
    /// built yet, so there is no list to rebuild; it reads the data views when it opens.
    void SetDailyRewardList() {}

    // Views and popups as the battle uses them. The views' own set-up and the popups' closing
    // pass come with the screen framework; until then a view change sets game speed 1 and keeps
    // the new view, and a popup is opened on its screen when that screen is loaded.

    /// The main-game views.
    enum class ViewState : int {
        Home = 0, SelectMode = 1, ManageTorqa = 2, DailyMenu = 3, Shop = 4, Workshop = 5, Matching = 6,
        Gameplay = 7, LeaderBoard = 8, Social = 9, Convert = 10, Init = 11, Achievement = 12, PVP = 13, PVE = 14,
        GauntletMode = 15, BattleMode = 16, ShadowBattleMode = 17, SelectGCT = 18, SelectVovozuv = 19,
        SelectCodex = 20, SelectTrail = 21, SelectServer = 22,
    };
    /// The popups that lie over the active menu.
    enum class Popup : int {
        DailyRewardPopupList = 0, NewsPopup = 1, SettingsPopup = 2, QuitPopup = 3, Pause = 4, ClosePopUp = 5,
        Win = 6, Lose = 7, NotEnoughtPopup = 8, Login = 9, Nickname = 10, SocialChat = 11, RateUs = 12,
        PlayerInfo = 13, RenamePopup = 14, PublicBroadcast = 15, TorqaShop = 16, RedeemPopup = 17, ItemInfo = 18,
        NavigationPopup = 19, RewardedAdsPopup = 20,
    };

    /// The view last entered through `SetState`.
    ViewState currentState = ViewState::Init;
    /// Game speed 1 and the new view; the Gameplay view shows the battle HUD.
    void SetState(ViewState viewState, bool isDefault);
    ViewState GetCurrentState() const { return currentState; }
    /// One physics step later: the pause popup (Pause) or the result popup on its win or lose
    /// frame (Win, Lose), when loaded; other popups have no screen yet.
    void ShowPopup(Popup popup);
    /// Hands the rewards to the result popup when it is loaded.
    void SetRewardWinPopUp(const std::vector<N_Item>& items);

    engine::OptRef<UiPause> pausePopup;
    engine::OptRef<UiWinLosePopUp> winLosePopUp;
    engine::OptRef<UIShadowBattle> shadowBattle;
    engine::OptRef<UiWorkshopMenu> workshopMenu;
    engine::OptRef<UISelectVovozuv> selectVovozuv;
    engine::OptRef<UISelectTrail> selectTrail;
    engine::Ref<UiPause> GetUIPause() const { return pausePopup; }
    engine::Ref<UiWinLosePopUp> GetWinLosePopUp() const { return winLosePopUp; }
    engine::Ref<UIShadowBattle> GetShadowBattleUI() const { return shadowBattle; }
    engine::Ref<UiWorkshopMenu> GetWorkshop() const { return workshopMenu; }
    engine::Ref<UISelectVovozuv> GetSelectVovozuv() const { return selectVovozuv; }
    engine::Ref<UISelectTrail> GetSelectTrail() const { return selectTrail; }

private:
    engine::Routine OpenServerSelect();
    static engine::Routine OpenPopup(engine::Ref<UIManager> self, Popup popup);
};
ENGINE_FIELDS(UIManager, headerUI, canvas, dimmer, loading, titleScreen, homeUI, torqa3dView, gameplayUI,
              pveStageSelection, playerInfo, socialMenu, loadingProcess, pausePopup, winLosePopUp, shadowBattle,
              workshopMenu, selectVovozuv, selectTrail)
