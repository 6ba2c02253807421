#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A number as decimal digits, as label formatting shapes it: integers exactly, floating-point
/// values by their shortest text (so 0.1f is 0.1, not 0.100000001).
struct DecimalNumber {
    bool negative = false;
    /// Significant digits without leading zeros; empty for zero.
    std::string digits;
    /// How many of `digits` stand before the decimal point (may be negative or past the end).
    int pointPos = 0;
    /// Made from a whole-number type (only those take the "D" format).
    bool integral = false;

    static DecimalNumber FromInteger(std::int64_t value);
    static DecimalNumber FromUnsigned(std::uint64_t value);
    /// Nullopt for NaN and infinities, which no format shapes.
    static std::optional<DecimalNumber> FromDouble(double value);
    static std::optional<DecimalNumber> FromFloat(float value);
};

/// The number formats of composite-format placeholders ("{0:N0}"), with a full stop for the
/// decimal point and commas between groups of three, whatever the machine's locale:
/// - standard: "N"/"n" grouped, "F"/"f" fixed, "P"/"p" times 100 with "%", each followed by
///   0 to 15 decimals (2 when left out); "D"/"d" whole numbers padded with zeros to the given
///   width; "G"/"g" the shortest text;
/// - custom: "0" digit, "#" optional digit, "." decimal point, "," grouping (commas just before
///   the point or the end divide by 1000 each), "%" times 100, literal text before and after
///   (quoted or with a backslash), up to three sections "positive;negative;zero" (the negative
///   one writes its own sign; those two may be text alone; an empty one falls back to the first).
/// Rounding is half away from zero on the decimal digits. A rounded value of zero has no minus
/// sign. Nullopt when the format is none of these (the caller shows the value's own text).
std::optional<std::string> FormatNumber(const DecimalNumber& number, std::string_view format);
