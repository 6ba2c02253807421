#pragma once
#include <string>
#include <variant>

#include "engine/realtime/ParamObject.h"

namespace engine::realtime {

/// The login of a connection: once per connection, after the connection event.
struct LoginRequest {
    std::string userName;
    std::string password;
    std::string zoneName;    // empty: the connection's zone
    ParamObject params;
};

/// A named command with its parameters; the server answers with extension responses.
struct ExtensionRequest {
    std::string cmd;
    ParamObject params;
};

using Request = std::variant<LoginRequest, ExtensionRequest>;

} // namespace engine::realtime
