#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/device/ServiceCallLog.h"
#include "foundation/Enums.h"
#include "foundation/SceneSingleton.h"

class TutorialManager;

/// The main game's controller: login, requests of every screen and the handling of every
/// answer. This part holds the state other parts write (whether energy is ticking back) and the
/// one analytics entry every screen uses, the root object under which battle tops and effects
/// are placed, and the two requests the battle sends itself (BEGIN and GET_STAT).
class GameManager : public SceneSingleton<GameManager> {
public:
    static constexpr const char* ROOT_OBJECT_NAME = "RootObject";

    /// Energy is below the maximum and comes back over time.
    bool energyTicking = false;
    /// The scene object under which battle tops, effects and the 3D view are placed.
    engine::OptRef<engine::GameObject> rootObject;
    /// The first-run tutorial is running.
    bool isTutorial = false;
    /// The loaded tutorial while it runs.
    engine::OptRef<TutorialManager> tutorialManager;
    /// The stage being fought; empty in a shadow battle.
    std::string currStageId;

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

    // The battle's requests. Both choose the command by `GameplayManager::battleType` ("bs" for
    // stage battles, "b1" for shadow battles) and send nothing for any other type. They are
    // virtual so that a test can answer for the game server in-process.
    /// Asks the server to begin the battle.
    virtual void BeginBattle();
    /// Asks the server for one stat of the top with battle index `index`.
    virtual void GetStatTorqa(int index, Enums::STAT_MODIFIER stat);
};
ENGINE_FIELDS(GameManager, energyTicking, rootObject, isTutorial)
