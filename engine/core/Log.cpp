#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::DEBUG: return "debug";
    case LogLevel::INFO: return "info";
    case LogLevel::WARNING: return "warning";
    case LogLevel::ERROR: return "error";
    }
    return "?";
}

void LogCapture::Add(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex);
    entries.push_back({level, std::string(text)});
    if (level >= echoLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool LogCapture::Contains(LogLevel level, std::string_view needle) const {
    std::lock_guard lock(mutex);
    for (const auto& e : entries) {
        if (e.level == level && e.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::AnyContains(std::string_view needle) const {
    std::lock_guard lock(mutex);
    for (const auto& e : entries) {
        if (e.text.find(needle) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

void Log(LogLevel level, std::string_view text) {
    if (Engine* engine = Engine::Current()) {
        engine->GetLog().Add(level, text);
        return;
    }
    if (level >= LogLevel::INFO) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
}

} // namespace engine
