#pragma once
#include <cstdint>
#include <string>

namespace engine::realtime {

/// The user a login made, as the server named it.
struct RealtimeUser {
    std::int32_t id = 0;
    std::string name;
    bool isItMe = true;
};

} // namespace engine::realtime
