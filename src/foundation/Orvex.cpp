/*
 * Passes lines to the engine log, reading the debug flag at each call.
 */
#include "foundation/Orvex.h"

#include "engine/core/Log.h"

void Orvex::Log(std::string_view message) {
    if (isDebugBuild) engine::LogInfo(message);
}

void Orvex::LogError(std::string_view message) { engine::LogError(message); }
