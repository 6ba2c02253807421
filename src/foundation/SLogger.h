#pragma once
#include <string_view>

namespace server {

/// The network layer's logger: connection, requests, table loading and printed records. Every
/// line carries a fixed prefix and is written only while `isDebug` is set.
class SLogger {
public:
    /// Cleared at start; the game controller clears it again after a successful login.
    static inline bool isDebug = false;

    static constexpr const char* DEBUG_PREFIX = "[SLOGGER > DEBUG] ";
    static constexpr const char* WARNING_PREFIX = "[SLOGGER > WARNING] ";
    static constexpr const char* ERROR_PREFIX = "[SLOGGER > ERROR] ";
    static constexpr const char* INSPECTOR_PREFIX = "[SLOGGER > Inspector] ";
    static constexpr const char* NETWORK_IN_PREFIX = "[SLOGGER > NETWORK(IN)] ";
    static constexpr const char* NETWORK_OUT_PREFIX = "[SLOGGER > NETWORK(OUT)] ";

    /// Progress (information level).
    static void D(std::string_view message);
    /// Retries, unexpected answers, table problems (warning level).
    static void W(std::string_view message);
    /// Connection, login and socket errors (error level).
    static void E(std::string_view message);
    /// Printed records and client state (information level).
    static void Inspector(std::string_view message);
    /// Incoming event parameters (warning level).
    static void N_In(std::string_view message);
    /// Outgoing extension requests (warning level).
    static void N_Out(std::string_view message);
};

} // namespace server
