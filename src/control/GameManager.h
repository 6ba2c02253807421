#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/device/ServiceCallLog.h"
#include "foundation/Enums.h"
#include "foundation/SceneSingleton.h"

class TutorialManager;

/// The main game's controller: login, requests of every screen and the handling of every
/// answer. This part holds the state other parts read and write (whether energy is ticking back,
/// the tutorial, the terms, the profile routing, a guest's account binding, the stage being
/// fought), the one analytics entry every screen uses, the root object under which battle tops and
/// effects are placed, the requests the screens ask it for and the two the battle sends itself
/// (BEGIN and GET_STAT). The answers to the screens' requests, and so the completions they hand
/// over, join it with the controller's answer handling.
class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr const char* ROOT_OBJECT_NAME = "RootObject";
    /// Seconds within which a second shop refresh answers at once without a request.
    static constexpr double SHOP_REFRESH_SECONDS = 30;

    /// Energy is below the maximum and comes back over time.
    bool energyTicking = false;
    /// The first-run tutorial is running.
    bool isTutorial = false;
    /// The loaded tutorial while it runs.
    engine::OptRef<TutorialManager> tutorialManager;
    /// The next inspect answer opens the profile popup.
    bool isPlayerInfo = false;
    /// A guest is binding an account.
    bool BA = false;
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

    /// The root object; an empty scene object is made for it when there is none (also after a
    /// scene load took the last one away).
    engine::Ref<engine::GameObject> GetRootObject();

    /// One named event with one parameter, fanned out to the social network's app events, the
    /// analytics service (value as text) and the game-analytics design events (the value when it
    /// is a floating-point number, else 0). Nothing is reported back; without a running engine
    /// it does nothing.
    static void SendAnalyticEvent(const std::string& eventName, const std::string& parameterName,
                                  const engine::ServiceValue& value);

    /// The way back to the login (deferred steps): one physics step later the stored
    /// credentials and the player state are cleared. The controller's own state, the login
    /// screen and the rest of the road join it when the controller is built.
    engine::Routine Logout();
    /// The quiet reconnection: the client reconnects from scratch.
    void RetryConnection();
    /// The post-login refresh burst; counted until the controller sends it.
    void ReloadPotLoginned() { ++reloadBursts; }
    int reloadBursts = 0;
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
    /// Asks the server to begin the battle.
    virtual void BeginBattle();
    /// Asks the server for one stat of the top with battle index `index`.
    virtual void GetStatTorqa(int index, Enums::STAT_MODIFIER stat);
    void SetGetStats(bool buff, bool debuff, bool set) {
        isGetStatBuff = buff;
        isGetStatDebuff = debuff;
        isGetStatSet = set;
    }

    engine::Action<bool> onShopRefreshed;
    engine::Action<bool> onUsedItem;

private:
    engine::Routine SyncEnergySteps();
    double lastShopRefresh = -1;
    int evoRequiment = 0;
};
ENGINE_FIELDS(GameManager, energyTicking, rootObject, isTutorial)
