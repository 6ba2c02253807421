/*
 * Converts colours between float channels and text. Parsing tries the names first, then hex
 * digits, and builds the result through FromBytes; writing rounds each channel back to a byte
 * through ToByte.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr NamedColor NAMED[] = {
    {"white", {1, 1, 1, 1}},       {"black", {0, 0, 0, 1}},       {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},        {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"clear", {0, 0, 0, 0}},     {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
};
} // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const NamedColor& n : NAMED) {
        // Only the input is lowered, so names in the table must be written in lower case.
        if (n.name.size() == text.size() &&
            std::equal(text.begin(), text.end(), n.name.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return n.color;
    }
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    int digits[8] = {};
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigit(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    if (text.size() == 3) {
        // Multiplying by 17 doubles a digit: "#F80" gives 15 * 17 = 255, 8 * 17 = 136 and 0, the
        // same as "#FF8800".
        return FromBytes(digits[0] * 17, digits[1] * 17, digits[2] * 17);
    }
    const int alpha = text.size() == 8 ? digits[6] * 16 + digits[7] : 255;
    return FromBytes(digits[0] * 16 + digits[1], digits[2] * 16 + digits[3], digits[4] * 16 + digits[5], alpha);
}

std::uint8_t Color::ToByte(float v) {
    // Written as a negated test so that NaN, which fails every comparison, becomes 0 instead of
    // reaching lround.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    // Rounds to nearest: 0.5 gives 127.5 and so 128, and bytes from FromBytes come back unchanged.
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

std::string Color::ToHex() const {
    // Room for '#', eight digits and the closing null.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", R8(), G8(), B8(), A8());
    return buffer;
}

Color Color::Lerp(Color from, Color to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace engine
