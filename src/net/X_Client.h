#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class X_DatabaseManager;

/// The game's one connection to the game server, kept across scene loads. This part holds the
/// access to it and to its table holder; the connection itself is the network layer's.
class X_Client : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "X_Client";
    static constexpr const char* DATABASE_MANAGER_NAME = "DatabaseManager";

    /// The one client: the known one, else the first in the scenes, else a new object
    /// "X_Client" kept across scene loads. The table holder child is made when missing.
    /// Null without a running engine.
    static engine::Ref<X_Client> Instance();
    /// The table holder on the client's child "DatabaseManager", made when missing.
    static engine::Ref<X_DatabaseManager> DatabaseManager();
};
