/*
 * Splits, trims and reads numbers from list texts without copying characters. The views returned
 * by SplitKeepEmpty and TrimWhiteSpace point into the caller's text, which must outlive them.
 */
#include "data/TextParsing.h"

#include <charconv>

std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // The rest after the last separator is a part too, even when empty: "a,b," gives "a", "b"
        // and "".
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view TrimWhiteSpace(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> ParseDecimalInt(std::string_view text) {
    text = TrimWhiteSpace(text);
    // from_chars takes a "-" but not a "+"; either may come once, right before the digits.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The second test refuses a number followed by other characters: "12x" reads 12 but stops
    // before the x.
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}
