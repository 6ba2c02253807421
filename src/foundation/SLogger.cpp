/*
 * Six entry points differ only in level and prefix and share one helper that does the writing. The
 * debug flag is tested there, so it silences errors as well as progress lines.
 */
#include "foundation/SLogger.h"

#include <string>

#include "engine/core/Log.h"

namespace server {

namespace {
void Write(engine::LogLevel level, const char* prefix, std::string_view message) {
    // Tested before the line is joined, so a silenced call skips that work; callers still build
    // their own message first.
    if (!SLogger::isDebug) return;
    std::string line(prefix);
    line += message;
    engine::Log(level, line);
}
} // namespace

void SLogger::D(std::string_view message) { Write(engine::LogLevel::INFO, DEBUG_PREFIX, message); }
void SLogger::W(std::string_view message) { Write(engine::LogLevel::WARNING, WARNING_PREFIX, message); }
void SLogger::E(std::string_view message) { Write(engine::LogLevel::ERROR, ERROR_PREFIX, message); }
void SLogger::Inspector(std::string_view message) { Write(engine::LogLevel::INFO, INSPECTOR_PREFIX, message); }
void SLogger::N_In(std::string_view message) { Write(engine::LogLevel::WARNING, NETWORK_IN_PREFIX, message); }
void SLogger::N_Out(std::string_view message) { Write(engine::LogLevel::WARNING, NETWORK_OUT_PREFIX, message); }

} // namespace server
