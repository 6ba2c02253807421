#pragma once
#include <string>

#include "engine/core/Component.h"

/// Receives the push service's player id for this install and keeps it for the login record.
class ThirdPartyCallback : public engine::Component {
public:
    /// The stored-settings key of the push player id (the game controller's `pushIdKey`).
    static constexpr const char* PUSH_ID_KEY = "keyOS";

    void OnPushPlayerIdReceived(const std::string& playerId) { StorePushPlayerId(playerId); }
    /// Stores the id and saves the stored settings at once.
    static void StorePushPlayerId(const std::string& playerId);
};
