#pragma once
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"
#include "ui/framework/UiHeader.h"

class ServerSelect;
class Torqa3DView;
class UiHome;
class UiPlayerInfo;
class UiPveStageSelection;
class UiSocialMenu;

/// The screen manager: creates every screen once and switches between them. This part holds
/// the access to the screens that other parts write to or refresh, the log-out and the way to
/// the server selection; before the screens are loaded there are none to show.
class UIManager : public SceneSingleton<UIManager> {
public:
    static constexpr const char* SERVER_SELECT_TEMPLATE = "Vexmar/Prefabs/UI/SelectServer";

    /// Set when the screens are loaded.
    engine::OptRef<UiHeader> headerUI;
    /// Times the server selection was asked for while logged out (the selection screen opens
    /// then, once it is loaded).
    int serverSelectionRequests = 0;
    /// The server-selection pop-up, loaded under the screen canvas the first time it is shown.
    engine::OptRef<ServerSelect> serverSelect;

    /// The header screen, or null before the screens are loaded.
    engine::Ref<UiHeader> GetHeaderUI() const { return headerUI; }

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

    // The screens other parts refresh; each is null until it is loaded, and a refresh of a
    // screen that is not there does nothing.
    engine::OptRef<UiHome> homeUI;
    engine::OptRef<UiPveStageSelection> pveStageSelection;
    engine::OptRef<UiPlayerInfo> playerInfo;
    engine::OptRef<UiSocialMenu> socialMenu;
    /// The busy overlay's object.
    engine::OptRef<engine::GameObject> loadingProcess;

    engine::Ref<UiHome> GetHomeUI() const { return homeUI; }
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

private:
    engine::Routine OpenServerSelect();
};
ENGINE_FIELDS(UIManager, headerUI, torqa3dView, homeUI, pveStageSelection, playerInfo, socialMenu, loadingProcess)
