#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Longest quote of outside input that `EscapeForLog` keeps by default, in bytes of its result.
inline constexpr std::size_t LOG_QUOTE_MAX_BYTES = 120;

/// Outside input (file contents, names read from a file or a peer) made fit to quote in a log
/// line: a byte that is not printable text (control characters, DEL, C1 controls, anything that
/// is not valid UTF-8) becomes "\xNN", a backslash "\\", and a result longer than `maxBytes` is cut
/// at a character boundary and ends "... (N bytes)", N being the input's size.
std::string EscapeForLog(std::string_view text, std::size_t maxBytes = LOG_QUOTE_MAX_BYTES);

} // namespace engine
