#pragma once
#include <string_view>

/// The general logger of the hub, the server selection and the scene-singleton base: plain lines
/// only while `isDebugBuild` is set, error lines always. It has no warning level.
class Orvex {
public:
    /// Cleared at start; nothing in the game sets it.
    static inline bool isDebugBuild = false;

    static void Log(std::string_view message);
    static void LogError(std::string_view message);
};
