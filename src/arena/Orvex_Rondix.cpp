/*
 * Forwards messages to the engine's log while isDebugBuild is set; with its default value both
 * calls write nothing.
 */
#include "arena/Orvex_Rondix.h"

#include <string>

#include "engine/core/Log.h"

namespace arena {

void Orvex_Rondix::Log(std::string_view message) {
    if (isDebugBuild) engine::LogInfo(std::string(message));
}

void Orvex_Rondix::LogWarning(std::string_view message) {
    if (isDebugBuild) engine::LogWarning(std::string(message));
}

} // namespace arena
