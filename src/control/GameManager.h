#pragma once
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/N_Packet.h"
#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/device/ServiceCallLog.h"
#include "foundation/Enums.h"
#include "foundation/NetworkEnum.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class HttpRequest;
}
namespace server {
struct N_Login;
}
class TutorialManager;
struct N_Chat;
struct P_Item;
struct P_Newss;
struct P_TxShop;
struct SocialResult;

/// The main game's controller: it runs the login road from the title screen to the first server
/// answer (stored account, platform login or guest, the server-status check, the server choice,
/// the login and its errors), applies the post-login records and sends the reload burst, hands
/// every server answer to its handler, reacts to each disconnection, and sends the requests of
/// the screens and of the battle. One scene-wide object, kept across scene loads.
class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr const char* ROOT_OBJECT_NAME = "RootObject";
    static constexpr const char* SAVED_LOGIN_MODE_KEY = "savedLoginMode";
    static constexpr const char* SAVED_GCID_KEY = "savedgcid";
    static constexpr const char* SAVED_LANGUAGE_KEY = "savedLanguageInt";
    /// Seconds within which a second shop refresh answers at once without a request.
    static constexpr double SHOP_REFRESH_SECONDS = 30;
    /// Tries of the server-status check before the check-connection warning.
    static constexpr int STATUS_TRIES = 3;
    /// Connection failures in a row after which the title screen goes back to the login.
    static constexpr int FAILED_CONNECTIONS_LIMIT = 6;
    /// The response watchdog's seconds while an account binding waits for its answer.
    static constexpr int BIND_SENDING_TIME = 30;
    /// The token stored with a guest id that the platform gave no data for; it only marks the
    /// credentials as a guest's and is never sent.
    static constexpr const char* GUEST_PLACEHOLDER_TOKEN = "guest";

    // ---- state read and written by other parts
    engine::Action<int> onInitProgress;
    std::string dbPath = "/DB/";
    std::string langUsed = "en";
    /// A guest is binding its progress to a platform account (set by the settings popup).
    bool BA = false;
    /// The device id sent at login and binding ("savedgcid").
    std::string cgid;
    int intSavedLoginMode = 0;
    bool hasCalledPostLogin = false;
    /// `SuccesPotLoginned` ran since the last reconnection or logout.
    bool postLogined = false;
    /// Connection failures counted since the last successful connection.
    int retryCount = 0;
    bool inRetry = false;
    /// The stored-settings key of the push player id.
    std::string pushIdKey;
    bool isTutorial = false;
    engine::OptRef<TutorialManager> tutorialManager;
    /// The public chat history arrived since the last logout.
    bool gotChat = false;
    /// The player just came back from a battle.
    bool afterBattle = false;
    /// Energy is below the maximum and comes back over time.
    bool energyTicking = false;
    int regenSeconds = 180;
    float energyTimeLeft = -1;
    int energyLastTicking = -9999;
    int ShadowFightFreeCount = 5;
    /// The nickname asked for by the last rename.
    std::string tempRename;
    /// The next inspect answer opens the profile popup.
    bool isPlayerInfo = false;
    bool isRewardedAdsReady = false;
    /// The terms count as accepted.
    bool eula = false;
    /// The scene object under which battle tops, effects and the 3D view are placed.
    engine::OptRef<engine::GameObject> rootObject;
    /// The stage being fought; empty in a shadow battle.
    std::string currStageId;
    /// Stored before an over-time action asks for a top's HP; every stat answer is applied as a
    /// plain value, so nothing reads them.
    bool isGetStatBuff = false;
    bool isGetStatDebuff = false;
    bool isGetStatSet = false;
    /// The last server time received (ms since 1970, UTC, as text).
    std::string timeServer;
    /// Raised for each chat message: kind 2 own message, 1 another player's.
    engine::Event<const N_Chat&, int> onChatReceived;

    // ---- post-login
    bool isDailyRewardWait = false;
    std::vector<std::shared_ptr<P_Item>> itemDailyReward;
    std::vector<int> quantityitemDailyReward;
    std::shared_ptr<P_Newss> newsGet;
    bool newsAlreadyOpened = false;
    /// Reload bursts sent since the start (each login sends at most one).
    int reloadBursts = 0;

    // ---- one-shot result callbacks, cleared by a reconnection or logout
    engine::Action<bool> onRefreshShopFinish;
    engine::Action<bool> onTorqaChanged;
    engine::Action<bool> onClaimed;
    engine::Action<bool> onOpenedSlot;
    engine::Action<bool> onUsedItem;
    engine::Action<bool> onSocialActivity;
    engine::Action<const P_TxShop&> onBoughtItemWithBit;
    engine::Action<const SocialResult&> onSyncSocialFinished;

    /// Answers whose handlers are built with their screens: each records the packet's code and
    /// sub-command here until then.
    std::vector<std::pair<N_Constants::REQUEST::CODE, int>> pendingHandlerPackets;

    /// When the scene starts: the root object and the notifications cleared.
    void Start() override;

    /// The root object; an empty scene object is made for it when there is none (also after a
    /// scene load took the last one away).
    engine::Ref<engine::GameObject> GetRootObject();

    /// One named event with one parameter, fanned out to the social network's app events, the
    /// analytics service (value as text) and the game-analytics design events (the value when it
    /// is a floating-point number, else 0). Without a running engine it does nothing.
    static void SendAnalyticEvent(const std::string& eventName, const std::string& parameterName,
                                  const engine::ServiceValue& value);

    // ---- start and login road
    /// Subscribes to the client's events, picks the table folder and language from the stored
    /// language and starts the table load. Runs once: a later call only takes the new progress
    /// callback (and reports 100 at once when the tables are already in).
    void Init(engine::Action<int> progress);
    /// The table loader's progress: the title screen's bottom line, then the callback.
    void InitProgress(int percent);
    /// A failed table load: the message popup with the loader's reason.
    void InitFailed(std::string reason);
    /// The player accepted the terms: the stored account, or the login.
    void CheckAuthentication();
    void CheckCGID(std::vector<std::string> uniqueIdToken);
    void AuthenticateUser(std::string uniqueId, std::string token, std::string email);
    void ShowLogin();
    void ForceShowLogin();
    /// The platform's login answer (unique id, token), also the end of the stored-account road.
    void OnPlatformLoginSuccess(std::vector<std::string> data);
    /// The server-status check, up to three tries; an empty answer connects.
    engine::Routine readyToConnect(std::string uid, std::string token);
    void Connect(std::string uniqueId, std::string token);
    void OnConnectionCompleted(NetworkEnum::CONNECTION_RESULT result);
    void OnLoginCompleted(NetworkEnum::LOGIN_RESULT result, const std::any& data);
    void CheckIfTutorial();
    engine::Routine _CheckIfTutorial();
    engine::Routine EnableTutorial();
    void RegisterNickname(std::string nickname);
    void SetAfterBattle(bool value) { afterBattle = value; }
    /// The server clock: ms since 1970, UTC.
    double CurrentTime() const;
    /// Hides `object` after `seconds` when it is still active then.
    void DisableObject(engine::Ref<engine::GameObject> object, float seconds);
    void QuitGame();
    /// An id ending with "-GA" belongs to a guest (whoever made it).
    static bool IsGuest(const std::string& uniqueId);

    // ---- post-login data and the reload burst
    void ProcessPostLoginData(const N_Packet& packet);
    void SuccesPotLoginned();
    /// The reload burst: at most once a login, whichever caller comes first.
    void ReloadPotLoginned();
    void OpenPopUpNews();
    void ShowDailyReward();

    // ---- answers
    void OnPacketReceived(const N_Packet& packet);
    /// A handler's failure notice: no title, the packet's message (or `fallbackText`), "lbl_okay".
    void ShowFailureNotice(const N_Packet& packet, const std::string& fallbackText);

    // ---- disconnection, reconnection and logout
    void OnDisconnected(NetworkEnum::DISCONNECTED_REASON reason, const std::string& message);
    /// The quiet reconnection: the login's state and the one-shot callbacks are dropped and the
    /// client reconnects from scratch.
    void RetryConnection();
    void RestartGame() { RetryConnection(); }
    engine::Routine _DoRetry();
    /// Ends a battle that was running when the connection came back.
    void KickFromGameplay();
    void BackToLogin();
    /// The way back to the login (deferred steps).
    engine::Routine Logout();
    void ClearData();

    // ---- requests of the screens and the battle
    /// Within `SHOP_REFRESH_SECONDS` of the last refresh `onDone` runs with true at once and
    /// nothing is sent; otherwise the time and `onDone` are kept (the shop answer calls it) and the
    /// shop request goes out.
    void RefreshShop(engine::Action<bool> onDone);
    /// Keeps `onUsedItem` for the answer and sends the use-item request; `evolveRequiment` has no
    /// effect.
    void DoUseItem(std::string itemId, engine::Action<bool> onUsedItem, int evolveRequiment);
    /// One physics step later, the user sync request (its answer refreshes the energy).
    void SyncEnergy();
    /// Asks for the rewarded-advert offers (REWARDED_ADS_GET, then REWARDED_ADS_POSSIBLE_REWARDS).
    void SendRewardedAdsRequest(bool isEnergy, std::string id);
    void SetEvolveRequiment(int quantity) { evoRequiment = quantity; }
    int GetEvoRequiment() const { return evoRequiment; }
    // The battle's requests. Both choose the command by `GameplayManager::battleType` ("bs" for
    // stage battles, "b1" for shadow battles) and send nothing for any other type. They are
    // virtual so that a test can answer for the game server in-process.
    virtual void BeginBattle();
    virtual void GetStatTorqa(int index, Enums::STAT_MODIFIER stat);
    /// Asks the server to cancel the skill `skillId` of the top with battle index `index` (a hit
    /// volume that ends its skill on contact).
    virtual void CancelSkill(int index, const std::string& skillId);
    void SetGetStats(bool buff, bool debuff, bool set) {
        isGetStatBuff = buff;
        isGetStatDebuff = debuff;
        isGetStatSet = set;
    }

    // ---- handlers of later parts: they record the packet (`pendingHandlerPackets`)
    void _ProcessChatPacket(const N_Packet& packet);
    void ProcessUserActivity(const N_Packet& packet);
    void ProcessEquipped(const N_Packet& packet);
    void ProcessRefreshShop(const N_Packet& packet);
    void ProcessRefreshNews(const N_Packet& packet);
    void ProcessDoExchange(const N_Packet& packet);
    void ProcessBattleStage(const N_Packet& packet);
    void ProcessShadowFight(const N_Packet& packet);
    void ProcessSocial(const N_Packet& packet);
    void ProcessDaily(const N_Packet& packet);
    void ProcessActivity(const N_Packet& packet);
    void ProcessMailPacket(const N_Packet& packet);
    void ProcessVovozuvCodexTrail(const N_Packet& packet);

private:
    server::N_Login BuildLogin(const std::string& uniqueId, const std::string& token) const;
    void OnStatusAnswered(const engine::HttpRequest& request);
    void OnFailedConnection();
    /// The retry of the warning after six failed connections past the title screen.
    void RetryAfterFailures();
    void ClearOneShotCallbacks();
    void RecordPending(const N_Packet& packet) { pendingHandlerPackets.emplace_back(packet.code, packet._msg); }
    engine::Routine SyncEnergySteps();
    engine::Routine DisableObjectSteps(engine::Ref<engine::GameObject> object, float seconds);
    void StartTutorialCheck();

    bool initialized = false;
    /// Guards of one login: the tutorial check, the battle kick and the burst run once each.
    bool tutorialCheckStarted = false;
    bool burstSent = false;
    /// A disconnection showed the busy overlay; the next login takes it away.
    bool disconnectOverlay = false;
    engine::RoutineHandle statusCheck;
    double lastShopRefresh = -1;
    int evoRequiment = 0;
};
ENGINE_FIELDS(GameManager, energyTicking, rootObject, isTutorial)
