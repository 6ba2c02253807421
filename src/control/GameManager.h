#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"
#include "engine/device/ServiceCallLog.h"
#include "foundation/SceneSingleton.h"

/// The main game's controller: login, requests of every screen and the handling of every
/// answer. This part holds the state other parts write (whether energy is ticking back) and the
/// one analytics entry every screen uses.
class GameManager : public SceneSingleton<GameManager> {
public:
    /// Energy is below the maximum and comes back over time.
    bool energyTicking = false;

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
};
ENGINE_FIELDS(GameManager, energyTicking)
