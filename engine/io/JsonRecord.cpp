#include "engine/io/JsonRecord.h"

#include <charconv>

namespace engine {

JsonResult ParseJson(std::string_view text, nlohmann::json& out, std::size_t maxBytes) {
    if (text.size() > maxBytes) {
        return {false, "input is " + std::to_string(text.size()) + " bytes, over the limit of " +
                           std::to_string(maxBytes)};
    }
    // nlohmann parses nesting of any depth; count it first so hostile input is refused cheaply.
    // Brackets inside strings do not count; malformed text is left for the parser to report.
    int depth = 0;
    int line = 1;
    std::size_t lineStart = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > JSON_MAX_DEPTH) {
                return {false, "nesting deeper than " + std::to_string(JSON_MAX_DEPTH) + " at line " +
                                   std::to_string(line) + ", column " + std::to_string(i - lineStart + 1)};
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 1, column 9: ..."
        std::string_view message = e.what();
        if (const auto end = message.find("] "); message.starts_with("[json.exception") && end != message.npos) {
            message.remove_prefix(end + 2);
        }
        return {false, "invalid JSON: " + std::string(message)};
    } catch (const std::exception& e) {
        return {false, std::string("invalid JSON: ") + e.what()};
    }
    return {};
}

std::string DumpJson(const nlohmann::ordered_json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";   // only on allocation failure: replace mode does not throw on bad UTF-8
    }
}

namespace json_detail {

nlohmann::ordered_json FloatValue(float value) {
    if (!std::isfinite(value)) return value;   // written as null, as JSON has no NaN or infinity
    char buffer[32];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    std::from_chars(buffer, printed.ptr, widened);
    return widened;
}

} // namespace json_detail
} // namespace engine
