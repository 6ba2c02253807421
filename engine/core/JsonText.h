#pragma once
// The engine's one way of reading JSON text from outside (configuration, records, tables,
// templates, manifests, stored data, answers of peers): the whole byte range is read, capped in
// size and depth, never throwing, and naming where the text went wrong.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Outcome of reading JSON: ok, or an error naming the field path ("items[2].q: expected number")
/// or the position in the text.
struct JsonResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

inline constexpr std::size_t JSON_MAX_BYTES = std::size_t{16} << 20;
inline constexpr int JSON_MAX_DEPTH = 64;

/// The checks made before any parse, which every JSON reader of the engine shares: refuses input
/// over `maxBytes` and input holding a NUL byte (naming its line and column).
JsonResult CheckJsonText(std::string_view text, std::size_t maxBytes = JSON_MAX_BYTES);

/// Parses all of `text` as one JSON value without throwing; refuses input over `maxBytes`, nested
/// deeper than JSON_MAX_DEPTH or holding a NUL byte (naming the line and column), anything but
/// white space after the value, and numbers too large for a double (naming their path, "c[3].hp").
/// Leaves `out` alone on failure; quoted input in the error is escaped for the log.
JsonResult ParseJson(std::string_view text, nlohmann::json& out, std::size_t maxBytes = JSON_MAX_BYTES);
/// The same, keeping object keys in the order written (templates: component order matters).
JsonResult ParseJson(std::string_view text, nlohmann::ordered_json& out, std::size_t maxBytes = JSON_MAX_BYTES);

/// Serialises without throwing; bytes that are not valid UTF-8 are written as U+FFFD.
std::string DumpJson(const nlohmann::ordered_json& value, int indent = -1);

} // namespace engine
