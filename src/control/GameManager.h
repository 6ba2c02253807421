#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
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
enum class ProgressionStatus : std::uint8_t;
}
namespace server {
struct N_Login;
}
class TutorialManager;
class UiPlayerInfo;
struct N_Chat;
struct N_Item;
struct P_User;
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
    /// An achievement or mission claim waits for its answer: one claim at a time, so an answer
    /// reaches the row that asked.
    bool claimPending = false;
    engine::Action<bool> onOpenedSlot;
    engine::Action<bool> onUsedItem;
    engine::Action<bool> onSocialActivity;
    /// The friend action (a `SOCIAL_COMMAND`) whose answer `onSocialActivity` waits for: other
    /// friend answers and the server's online pushes leave it waiting.
    int socialActivityCommand = 0;
    /// Null when the purchase answer carried no purchase record.
    engine::Action<const P_TxShop*> onBoughtItemWithBit;
    /// No result when the sync answer carried no list.
    engine::Action<const std::optional<SocialResult>&> onSyncSocialFinished;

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
    /// A rewarded video offered by `box` (a `RewardedAdsMenu` value in `type`): the START
    /// request, the video, and on a watched video the END request behind the busy overlay. Only
    /// the button sound without a loaded video.
    void StartRewardedAds(engine::Ref<engine::GameObject> box, int type, bool isEnergy, std::string id, int rid);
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

    // ---- stage battles: entry and the still-in-battle check
    /// Energy cost of the stage being entered; taken from the player's energy when the server
    /// accepts the entry.
    int currentStageCost = 0;
    /// Enters a stage (the shadow battle with an empty id and cost 0): the loading screen, the
    /// entry request of the battle type set on `GameplayManager` and the "ENTER_BATTLE" event.
    /// Any other battle type sends nothing and reports nothing.
    void GoToBattle(std::string stageId, int stageCost);
    /// One second and one physics step later, `CheckIsOnBattle`; the activity answer repeats it
    /// while the server still reports the battle.
    void CheckStillBattle();
    /// Asks the server whether the player is still in a battle (IS_ON_BATTLE).
    void CheckIsOnBattle();

    // ---- stage battles: requests and the battle's callbacks
    /// The last potion used in battle; one is taken from the inventory when its answer succeeds.
    std::string lastItemUsedId;
    /// One physics step later, the END request of the current battle (the quit's confirmation).
    /// The answer then only closes the books: no result is shown for a battle that was left.
    void EndBattle();
    void UsePotion(std::string id);
    const std::string& GetCurrenStageId() const { return currStageId; }
    /// The battle's report of a collision or a cast; only in play, and only for CASTING_SKILL,
    /// COLLIDING_OBSTACLE and COLLIDING_TORQA.
    void OnGameplayAction(Enums::BATTLE_COMMAND command, int actorIndex);
    /// Every skill use of a top, a companion or a hit volume; an empty skill id sends nothing.
    void OnGameplaySkill(int actorIndex, const std::string& skillId, Enums::SKILL_COMMAND skillCommand);
    /// A codex was triggered for the top with battle index `id` (as text): its effect on that top
    /// and the HUD's codex sign. Nothing for a text that is no number or a codex without a skill.
    void ProcessCodexTriggered(const std::string& id);
    /// The result steps of a battle's END answer (deferred). Only the first END answer of a
    /// battle that has not been left shows its result; see `EndBattle`.
    engine::Routine _ProcessBattleStageEnd(N_Packet packet);
    void ProcessBattleStageEnd(const N_Packet& packet);
    /// The same for a shadow battle: no failure notice, the name "PVP ShadowBattle".
    engine::Routine _ProcessShadowFightEnd(N_Packet packet);
    void ProcessShadowFightEnd(const N_Packet& packet);

    // ---- handlers by request code
    void ProcessChatPacket(const N_Packet& packet);
    void ProcessUserActivity(const N_Packet& packet);
    void ProcessEquipped(const N_Packet& packet);
    void ProcessRefreshShop(const N_Packet& packet);
    void ProcessRefreshNews(const N_Packet& packet);
    void ProcessDoExchange(const N_Packet& packet);
    void ProcessBattleStage(const N_Packet& packet);
    void ProcessShadowFight(const N_Packet& packet);
    void ProcessSocial(const N_Packet& packet);
    /// Calls the waiting friend action back when `command` is its answer.
    void FinishSocialActivity(int command, bool success);
    void ProcessDaily(const N_Packet& packet);
    void ProcessActivity(const N_Packet& packet);
    void ProcessMailPacket(const N_Packet& packet);
    void ProcessVovozuvCodexTrail(const N_Packet& packet);

    // ---- menus: energy, menu requests and their answers, companion/codex/trail, adverts
    /// The stored setting that keeps the id of the energy-full notification.
    static constexpr const char* LOCAL_NOTIF_KEY = "ln";
    static constexpr int LOCAL_NOTIF_DEFAULT = 1001;
    static constexpr int ENERGY_MAX = 100;
    /// The rename ticket a rename uses.
    static constexpr const char* RENAME_TICKET = "IM175";
    /// The Torqa icon and name the player-info popup shows for a Torqa the tables lack.
    static constexpr const char* UNKNOWN_TORQA_ICON = "GD999";
    static constexpr const char* UNKNOWN_TORQA_NAME = "?";
    /// The energy of the last synced player record.
    int _energy = 0;
    /// A purchase with in-game currency waits for its answer.
    bool isBuyItem = false;
    /// Item id of the current single rewarded-video offer; "" when none.
    std::string rewardId;
    /// The server's must-show-adverts count from the last advert answer.
    int mustShowAds = 0;
    /// While set, no interstitial advert is asked for after a battle.
    bool isFromGoogle = false;
    /// When the leaderboard resets: seconds since 1970, UTC; 0 before the server said.
    std::int64_t endTimeLeaderBoard = 0;

    /// The energy countdown: the top bar's timer label, the point added locally each period and
    /// the sync that confirms it.
    void Update() override;
    /// Back from the background: the player record is synced at once.
    void OnApplicationPause(bool paused) override;
    /// A synced player record: stored, the energy countdown and notification set from it, the
    /// top bar refreshed.
    void ApplySyncedUser(std::shared_ptr<P_User> user);
    /// Restarts the countdown from the server's values (`lastEpochTime` in seconds since 1970,
    /// UTC) and replaces the energy-full notification; at full energy only cancels it.
    void UpdateEnergy(int energy, std::int64_t lastEpochTime);
    /// Shows the top bar's timer at "03:00" below full energy, hides it at full energy; nothing
    /// without a player record.
    void RunTimerEnergy();
    int LocalNotifInt() const;
    void SetLocalNotifInt(int id);

    void BuyItem(std::string shopItemId, int quantity, engine::Action<const P_TxShop*> onBought);
    void SendChat(std::string message, Enums::CHAT_COMMAND command, std::string receiver);
    void SyncSocial(engine::Action<const std::optional<SocialResult>&> onSynced);
    void AddFriend(int userId, std::string playerName, engine::Action<bool> onDone);
    void AcceptFriend(int userId, std::string playerName, engine::Action<bool> onDone);
    void RejectFriendRequest(int userId, std::string playerName, engine::Action<bool> onDone);
    void RemoveFriend(int userId, std::string playerName, engine::Action<bool> onDone);
    void SearchPlayer(std::string playerName);
    void BlackListSocial(int userId, std::string playerName, engine::Action<bool> onDone);
    void ApplicationListSocial(int userId, std::string playerName);
    void GetSocial(int userId, std::string playerName);
    void SyncDailyReward();
    void ChangeTorqa(std::string torqaId, engine::Action<bool> onChanged);
    /// An empty list sends nothing; no list sends an empty one.
    void UpdateEquippedItem(const std::vector<std::string>* potionIds);
    void SetAugmented(const std::vector<std::string>* chipIds);
    void OpenSlotAugmented(engine::Action<bool> onOpened);
    void DoSellItem(std::string itemId, int quantity);
    /// A name that is the current nickname in upper case shows the rename popup's error and sends
    /// nothing; otherwise the rename ticket is used with the new name.
    void RenameUserName(std::string newName);
    /// Makes `avatar` the player's at once (the stored record, the top bar and `profile`'s
    /// picture) and asks the server; a refusal puts the avatar shown before back.
    void ChooseAvatar(int avatar, engine::Ref<UiPlayerInfo> profile);
    /// The avatar shown before the choice the server has not answered yet; -1 when none waits.
    int avatarBeforeChoice = -1;
    /// The answer to the avatar choice: kept, or the avatar shown before put back.
    void AvatarChoiceAnswered(bool accepted);
    engine::Ref<UiPlayerInfo> avatarProfile;
    void GetAchievement();
    void UpdateCounter();
    void GetCounter();
    /// Both send nothing while another claim waits for its answer; the busy overlay blocks input
    /// from the send to the answer.
    void ClaimAchievement(std::string achievementId, engine::Action<bool> onClaimedDone);
    void ClaimMission(std::string missionId, engine::Action<bool> onClaimedDone);
    void GetCounterClaim();
    void GetMission();
    void GetStage();
    /// The public broadcast has no server request: nothing is sent.
    void SendPublicBroadcast(std::string message) { (void)message; }

    void GCTsyncAll();
    void GCTsyncEquipment();
    void GCTsyncInventory();
    /// "null" unequips.
    void GCTsetVovozuv(std::string id);
    /// 9999 unequips.
    void GCTsetCodex(int index);
    /// "null" unequips.
    void GCTsetTrail(std::string id);
    void GCTupgradeVovozuv(std::string id);
    void GCTupgradetTrail(std::string id);

    /// The result popup's double-reward video; nothing without a loaded video.
    void StartRewardedAdsEndBattle();
    void EndRewardedAds(bool isEnergy, std::string id, int rid);
    void EndRewardedAdsEndBattle();
    const std::string& GetRewardItemId() const { return rewardId; }
    /// Leaving the result popup: an interstitial advert unless the server turned them off.
    void CheckIsFromGoogle();

    /// Each second, the time left until `endTimeLeaderBoard` on the leaderboard: the last server
    /// time plus the monotonic time since it arrived (and `secondsElapsed` more) is now. One
    /// countdown: a new start replaces the running one. Stops at 0.
    void StartTimerResetLeaderboard(int secondsElapsed);

    // ---- shadow battles
    /// The progression name of every shadow battle.
    static constexpr const char* SHADOW_PROGRESSION_NAME = "PVP ShadowBattle";
    static constexpr int SHADOW_BATTLE_SECONDS = 60;
    /// Tries of a refused opponent request, a second apart, before the failure notice.
    static constexpr int GET_ENEMY_TRIES = 3;
    /// The free count has been taken from the server since the connection was made.
    bool isShadowFightOpened = false;
    /// The unscaled engine time at which `timeServer` arrived; -1 before the first time sync.
    double timeServerAt = -1;
    // The ladder's and the lobby's requests (each sends only its sub-command).
    void ShadowBattleGetInfoReward();
    void ShadowBattleGetHallOfFame();
    void ShadowBattlegetInfoPlayer();
    void ShadowBattlegetInfoEnemy();
    void ShadowBattleGetTopTen();
    void ShadowBattleRefreshEnemy();

private:
    /// The rewarded video started from a box, kept for its completion.
    struct PendingAdvert {
        engine::Ref<engine::GameObject> box;
        int type = 0;
        bool isEnergy = false;
        std::string id;
        int rid = 0;
    };
    PendingAdvert pendingAdvert;
    void OnRewardedAdsWatched(bool watched);
    server::N_Login BuildLogin(const std::string& uniqueId, const std::string& token) const;
    void OnStatusAnswered(const engine::HttpRequest& request);
    void OnFailedConnection();
    /// The retry of the warning after six failed connections past the title screen.
    void RetryAfterFailures();
    void ClearOneShotCallbacks();
    engine::Routine SyncEnergySteps();
    engine::Routine CheckStillBattleSteps();
    engine::Routine EndBattleSteps();
    void ProcessBattleStageEnterBattle(const N_Packet& packet);
    void ProcessBattleStageGetNEnemy(const N_Packet& packet);
    void ProcessBattleStageGetPBattle(const N_Packet& packet);
    void ProcessBattleStageGetEnemy(const N_Packet& packet);
    void ProcessBattleStageGetNSKillResult(const N_Packet& packet);
    void ProcessBattleStageUseItem(const N_Packet& packet);
    void ProceesBattleStageGetNStat(const N_Packet& packet);
    void ProcessBattleStageGetDropsItem(const N_Packet& packet);
    void ProcessBattleStageLog(const N_Packet& packet);
    /// The END answer of a battle: the result shown (`showResult`) or, for a battle that is
    /// over for the player, analytics and progression only.
    void ReportBattleResult(const N_Packet& packet, bool showResult, bool shadow);
    /// Both battles' END answer: only the first of a battle runs its result steps.
    void AnswerBattleEnd(const N_Packet& packet, bool shadow);
    /// An END answer without a result: the Fail event, then the still-in-battle check.
    void EndWithoutResult(const std::string& progressionName);
    static void Progression(engine::ProgressionStatus status, const std::string& name, std::optional<int> score);
    /// Both battles' collision and cooldown answers; false when the packet is none of them.
    bool ProcessBattleCollisionOrCooldown(const N_Packet& packet);
    /// A skill result; with `refusalReadiesSkill` a result of code 0 only readies the skill.
    void ApplySkillResult(const N_Packet& packet, bool refusalReadiesSkill);

    // ---- shadow battles: the answers of code 11
    void ProcessShadowFigthtEnterBattle(const N_Packet& packet);
    void ProcessShadowFigthtUseItem(const N_Packet& packet);
    void ProcessShadowFigthtGetRewards(const N_Packet& packet);
    void ProcessShadowFigthtGetInfoPlayer(const N_Packet& packet);
    void ProcessShadowFigthtGetTopTen(const N_Packet& packet);
    void ProcessShadowFightGetEnemy(const N_Packet& packet);
    void ProcessShadowFigthtRefreshEnemy(const N_Packet& packet);
    void ProcessShadowFigthtGetHallOfFame(const N_Packet& packet);
    /// One second of real time later, the opponent asked again after a refusal.
    engine::Routine RetryGetEnemySteps();
    /// Refused opponent requests in a row.
    int getEnemyRefusals = 0;
    engine::RoutineHandle getEnemyRetry;
    /// The stage's progression name by the stage selection's kind: "PVE Arcade" or "PVE Gauntlet".
    static std::string StageProgressionName();
    /// Per battle (from `GoToBattle`): the battle was left by the quit or a kick, and its END
    /// answer has come.
    bool battleLeft = false;
    bool battleEndAnswered = false;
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

    // ---- menus (their answers and deferred steps)
    engine::Routine _ProcessChatPacket(N_Packet packet);
    void ProcessNewsNChat(const N_Chat& chat, int command);
    void ProcessGCTSyncAll(const N_Packet& packet);
    void ProcessGCTSyncInventory(const N_Packet& packet);
    void ProcessGCTSyncEquipment(const N_Packet& packet);
    void ProcessGCTSet(const N_Packet& packet);
    void ProcessGCTUpgrade(const N_Packet& packet);
    void UserActivityChooseTorqa(const std::string& torqaId);
    void UserActivityGetPUser(const N_Packet& packet);
    void UserActivityGetNItems(const N_Packet& packet);
    void UserActivityUseItem();
    void UserActivitySyncDailyRewards(const N_Packet& packet);
    void UserActivityFailed(const N_Packet& packet);
    void ProcessChangeTorqaEquipped(const N_Packet& packet);
    void ProcessChangeItemEquipped(const N_Packet& packet);
    void ProcessActivityBindAccount(const N_Packet& packet);
    void ProcessActivityShadowFightResetTime(const N_Packet& packet);
    void ProcessActivityGetNCounter(const N_Packet& packet);
    void ProcessActivityGetNItems(const N_Packet& packet);
    /// Takes the claim's callback and puts up the busy overlay; false while a claim waits.
    bool BeginClaim(engine::Action<bool> onClaimedDone);
    void ProcessActivityGetNIsInBattle(const N_Packet& packet);
    bool ProcessActivityByRecord(const N_Packet& packet);
    void ProcessActivityGetNAds(const N_Packet& packet);
    void ProcessActivityGetRewardedAdsPossibleRewards(const N_Packet& packet);
    void ProcessActivityGetNRewardedAds(const N_Packet& packet);
    void ProcessActivityM(const N_Packet& packet);
    void ProcessActivityRewardedAdsEndBattle(const N_Packet& packet);
    void OnRewardedAdsEndBattleWatched(bool watched);
    engine::Routine TimerResetLeaderboardSteps(int secondsElapsed);
    /// The busy overlay hidden (the answers' common first step).
    static void HideBusyOverlay();
    /// The player-record sync with every optional value unset.
    static void SendUserSync();
    /// The failure notice by error number: `msg`, else the label of row `em`, else nothing.
    void ShowFailureNoticeByNumber(const N_Packet& packet);
    /// The tutorial's step, stored and reported, and the tutorial manager's phase.
    void SetTutorialStep(int step);
    engine::RoutineHandle leaderboardTimer;
};
ENGINE_FIELDS(GameManager, energyTicking, rootObject, isTutorial)
