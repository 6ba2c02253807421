#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour with float channels 0..1 (alpha 1 is opaque). Screens write colours as bytes
/// (`Color::FromBytes(255, 128, 0)`) or as "#RRGGBBAA" text, as rich text and templates do.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    /// Channels given as 0..255.
    static constexpr Color FromBytes(int red, int green, int blue, int alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    /// "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' optional), or a name: white, black, red, green,
    /// blue, yellow, cyan, magenta, grey/gray, clear, orange, purple. Nullopt for anything else.
    static std::optional<Color> Parse(std::string_view text);
    /// "#RRGGBBAA", upper case.
    std::string ToHex() const;

    std::uint8_t R8() const { return ToByte(r); }
    std::uint8_t G8() const { return ToByte(g); }
    std::uint8_t B8() const { return ToByte(b); }
    std::uint8_t A8() const { return ToByte(a); }

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// Linear blend; t is clamped to 0..1.
    static Color Lerp(Color from, Color to, float t);

    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(Color, Color) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

private:
    static std::uint8_t ToByte(float v);
};

} // namespace engine
