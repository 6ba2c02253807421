#pragma once
#include <string_view>

namespace arena {

/// The arena's logger: plain and warning lines, written only while `isDebugBuild` is set.
class Orvex_Rondix {
public:
    /// Cleared at start; nothing in the arena sets it.
    static inline bool isDebugBuild = false;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
};

} // namespace arena
