#pragma once
#include <deque>
#include <string>
#include <vector>

#include "arena/InGameNotification.h"
#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Transform;
}

namespace arena {

class UIGameplayMenu;
class UIHomeMenu;
class UILeave;
class UILoading;
class UIMatchmaking;
class UIPause;
class UIResult;
class UIReward;
class UISettings;
class UITorqaMenu;

/// The arena's screen manager: creates every screen from its template while the arena starts,
/// filling the loading bar, then switches between the menu states, handles the device back key,
/// refreshes the reward screens and shows the in-game banners one after the other. It also runs
/// the screens' deferred steps.
class UIManager_Rondix : public SceneSingleton<UIManager_Rondix> {
public:
    enum class MENU_STATE {
        NONE = 0,
        LOADING = 1,
        HOME = 2,
        MATCHMAKING = 3,
        GAMEPLAY = 4,
        RESULT = 5,
        LEAVE = 6,
        TORQAMENU = 7,
        SETTINGS = 8,
        REWARD = 9,
        PAUSE = 10,
    };
    static constexpr float BAR_STEP = 0.1f;

    MENU_STATE currentState = MENU_STATE::NONE;
    /// Resource folder of the screen templates.
    std::string PATH = "Rondix/Prefabs/UI/";
    /// Parent of every created screen (set by the scene).
    engine::OptRef<engine::GameObject> canvas;
    /// The loading screen (set by the scene).
    engine::OptRef<UILoading> loading;
    engine::OptRef<engine::GameObject> home, matchmaking, gameplay, result, settings, torqaMenu, rewards, leave,
        inGameNotification, pause;
    engine::OptRef<UIHomeMenu> uiHome;
    engine::OptRef<UIMatchmaking> uiMatchmaking;
    engine::OptRef<UIGameplayMenu> uiGameplay;
    engine::OptRef<UIResult> uiResult;
    engine::OptRef<UISettings> uiSettings;
    engine::OptRef<UITorqaMenu> uiTorqaMenu;
    engine::OptRef<UIReward> uiRewards;
    engine::OptRef<UILeave> uiLeave;
    engine::OptRef<InGameNotification> uiInGameNotificationUI;
    engine::OptRef<UIPause> uiPause;
    /// Ids a banner was asked for since the arena started.
    std::vector<std::string> notificationShowed;
    /// Banner requests waiting; one starts per frame.
    std::deque<engine::Routine> notificationQueue;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    /// Creates the screens one after the other under `canvas`, inactive, raising the loading bar
    /// by 0.1 eleven times, then shows home and hides the loading screen; await it. A screen
    /// whose template is missing stays absent. When the tables could not be loaded the loading
    /// screen shows why for a few seconds before home opens.
    engine::Routine Init();
    /// Loads the template `path` + `name` asynchronously and hands the copy, made under `parent`
    /// and set active or not as asked, to `callback`; nothing (after a warning) when there is no
    /// such template. Await it.
    static engine::Routine Load(std::string path, std::string name, engine::Action<engine::Ref<engine::GameObject>> callback,
                                engine::Ref<engine::Transform> parent, bool setActive);
    template <class T>
    static engine::Ref<T> Get(const engine::Ref<engine::GameObject>& object) {
        return object ? object->GetComponent<T>() : engine::Ref<T>();
    }

    /// `ChangeMenu` on the arena's screen manager, when there is one.
    static void GoTo(MENU_STATE state);
    /// Switches the visible screens to `state` and records it; the two flags go to the result.
    void ChangeMenu(MENU_STATE state, bool isEndGame = false, bool isWin = false);
    /// Asks for a recount of the claimable rewards. Requests of one kind made in one frame start
    /// one refresh, after the last of them; a new-login request is never folded into another.
    void RefreshRewarded(bool isNewLogin);
    /// Queues a banner request; each id gives at most one banner while the arena runs.
    void RewardNotif(std::string id, bool isNotif, InGameNotification::STATE state);
    /// A new quest day: no claimed quests and the six daily counters at 0.
    void ResetQuestCount();
    /// Marks the rate-us request once; nothing is shown.
    void ShowRateUs();
    /// The device back key, by the current state.
    void OnBackKey();
    /// Reward refreshes started since the arena started.
    int RewardRefreshesStarted() const { return refreshesStarted; }

private:
    engine::Routine RefreshRewardedSteps(bool isNewLogin);
    engine::Routine Notify(std::string id, bool isNotif, InGameNotification::STATE state);
    void AddFill();
    bool pendingRefresh[2] = {false, false};   // [isNewLogin]
    int refreshesStarted = 0;
};
ENGINE_FIELDS(UIManager_Rondix, canvas, loading)

} // namespace arena
