/*
 * Sends log lines to the running engine's capture, or straight to stderr when no engine is
 * current. The capture guards its entries with one mutex, so threads can add lines while others
 * search or copy them. Escaping is a separate step that callers apply to outside text before
 * logging it, since Log writes what it is given.
 */
#include "engine/core/Log.h"

#include <unicode/utf8.h>

#include <cstdint>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/LogEscape.h"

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
        // A string_view need not end in a null, so the length is passed along. Printing under the
        // lock keeps echoed lines in the order of the entries.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads keep
    // logging.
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

std::string EscapeForLog(std::string_view text, std::size_t maxBytes) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    const std::string tail = "... (" + std::to_string(text.size()) + " bytes)";
    // For a 200-byte input the tail takes 15 bytes, so a limit of 120 leaves 105 for text. A limit
    // no longer than the tail leaves the tail alone.
    const std::size_t budget = maxBytes > tail.size() ? maxBytes - tail.size() : 0;
    std::string out;
    std::size_t cut = 0;   // the longest run of whole pieces that leaves room for the tail
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    std::int64_t i = 0;
    // Stops soon after the limit is passed, so a huge input isn't escaped in full.
    while (i < length && out.size() <= maxBytes) {
        const std::int64_t begin = i;
        UChar32 c = 0;
        // Moves i past one whole character or ill-formed sequence; c is negative for the latter.
        U8_NEXT(bytes, i, length, c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            // Ill-formed sequences (c < 0) and control characters alike, byte by byte.
            for (std::int64_t b = begin; b < i; ++b) {
                out += "\\x";
                out += HEX[bytes[b] >> 4];
                out += HEX[bytes[b] & 0xF];
            }
        } else {
            out.append(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(i - begin)));
        }
        // Moves only between whole pieces, so a cut never splits an escape or a character.
        if (out.size() <= budget) cut = out.size();
    }
    // Text that fits the limit needs no tail, even when it is over the budget.
    if (out.size() <= maxBytes && i == length) return out;
    out.resize(cut);
    return out + tail;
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
