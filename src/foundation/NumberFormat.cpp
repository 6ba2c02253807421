/*
 * Formats numbers as text by working on decimal digits instead of binary floating point. A
 * DecimalNumber holds a sign, a digit string without outer zeros and pointPos, the count of digits
 * before the point; zero has no digits. The From functions build this form, and FormatNumber sends
 * it to Standard for formats like "N2" or to Custom for patterns like "#,##0.0". Both scale first,
 * then round, then write the text. A format that cannot be used gives an empty optional, not an
 * exception.
 */
#include "foundation/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

// Upper limit for decimals in custom patterns and for the precision of standard formats.
constexpr int MAX_DECIMALS = 15;

// Brings digits into the one form the other helpers expect. "00120" with the point after 3 digits
// loses two leading zeros, which moves the point to 1, and then its trailing zero, which does not
// move it: "12" with pointPos 1, or 1.2.
DecimalNumber FromDigits(std::string digits, bool negative, int pointPos) {
    DecimalNumber d;
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return d;   // zero, without a sign
    pointPos -= static_cast<int>(first);
    digits.erase(0, first);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    d.negative = negative;
    d.digits = std::move(digits);
    d.pointPos = pointPos;
    return d;
}

/// "-1.2345e-03" (the shortest scientific text) as digits and point position.
std::optional<DecimalNumber> FromScientific(std::string_view text) {
    // For "-1.2345e-03" the digits are "12345" and the exponent is -3, so pointPos becomes -2,
    // which reads as 0.0012345.
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    if (e == std::string_view::npos) return std::nullopt;
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.') digits += c;
    std::string_view exponentText = text.substr(e + 1);
    // std::from_chars does not accept a leading plus sign, which std::to_chars writes for
    // exponents such as "e+05".
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    const auto result = std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    if (result.ec != std::errc{}) return std::nullopt;
    // Scientific text has one digit before its point, hence the exponent plus one.
    return FromDigits(std::move(digits), negative, exponent + 1);
}

template <class F>
std::optional<DecimalNumber> FromFloating(F value) {
    // Infinity and NaN have no digits to work on.
    if (!std::isfinite(value)) return std::nullopt;
    char buffer[64];
    // Without a precision argument this writes the shortest text that reads back as the same
    // value, so 0.1 arrives as "1e-01" with no binary noise.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (result.ec != std::errc{}) return std::nullopt;
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

/// `d` rounded half away from zero to `decimals` places after the point.
DecimalNumber Rounded(DecimalNumber d, int decimals) {
    // Number of leading digits that survive. 9.996 to 2 decimals has pointPos 1, so 3 digits are
    // kept and the 6 decides the rounding.
    const long keep = static_cast<long>(d.pointPos) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return d;
    // The first dropped place is then a zero in front of the stored digits, so the value rounds to
    // zero: 0.004 to 1 decimal gives keep = -1.
    if (keep < 0) return DecimalNumber{};
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') d.digits[static_cast<std::size_t>(i--)] = '0';
        // Every kept digit was a 9, or none was kept. 9.996 turns "999" into "1000" and moves the
        // point to 2, giving 10; 0.05 to 1 decimal keeps nothing and becomes 0.1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    // Normalizing again strips new zeros and drops the sign of a result that became zero, so
    // -0.001 to 2 decimals does not print as "-0.00".
    return FromDigits(std::move(d.digits), d.negative, d.pointPos);
}

// Restores the trailing zeros that normalizing removed: "12" with pointPos 4 gives "1200". Values
// below one give an empty string, and the caller decides whether a 0 is shown.
std::string IntegerDigits(const DecimalNumber& d) {
    if (d.pointPos <= 0) return "";
    const auto length = static_cast<std::size_t>(d.pointPos);
    std::string out = d.digits.substr(0, length);
    out.append(length > out.size() ? length - out.size() : 0, '0');
    return out;
}

std::string FractionDigits(const DecimalNumber& d, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        // The position can lie before or after the stored digits, and both read as 0. "12345" with
        // pointPos -2 and a count of 5 gives "00123".
        const long at = static_cast<long>(d.pointPos) + i;
        out += at >= 0 && at < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(at)] : '0';
    }
    return out;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of remaining digits is a multiple of three: 1234567
        // gets one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

DecimalNumber Scaled(DecimalNumber d, int powersOfTen) {
    // Moving the point is exact, with no rounding. Zero is left alone, because a positive pointPos
    // without digits would make IntegerDigits return a run of zeros.
    if (!d.digits.empty()) d.pointPos += powersOfTen;
    return d;
}

std::optional<std::string> Standard(const DecimalNumber& number, char kind, int precision, bool givenPrecision) {
    const int decimals = givenPrecision ? precision : 2;
    switch (kind) {
    case 'N':
    case 'F':
    case 'P': {
        // A percentage is scaled before it is rounded, so the decimals count on the percent value:
        // 0.12345 with 2 decimals becomes 12.345 and prints as "12.35%".
        const DecimalNumber r = Rounded(kind == 'P' ? Scaled(number, 2) : number, decimals);
        std::string whole = IntegerDigits(r);
        if (whole.empty()) whole = "0";
        std::string out = r.negative ? "-" : "";
        out += kind == 'F' ? whole : Grouped(whole);
        if (decimals > 0) out += "." + FractionDigits(r, decimals);
        if (kind == 'P') out += '%';
        return out;
    }
    case 'D': {
        // Works only for numbers built from integers; a double is refused even when its value is
        // whole.
        if (!number.integral) return std::nullopt;
        std::string whole = IntegerDigits(number);
        if (whole.empty()) whole = "0";
        const auto width = static_cast<std::size_t>(givenPrecision ? precision : 1);
        // Padding is added before the sign, so the width counts digits only: -7 with "D3" gives
        // "-007".
        if (whole.size() < width) whole.insert(0, width - whole.size(), '0');
        return (number.negative ? "-" : "") + whole;
    }
    default:
        return std::nullopt;
    }
}

/// One section of a custom format: literal text around a numeric core of 0 # , .
struct Section {
    std::string prefix, suffix;
    int minInteger = 0;
    // Decimals up to this count are always written, and those from here to the decimals field only
    // when they are not trailing zeros. "0.0##" gives 1 and 3.
    int requiredDecimals = 0;
    int decimals = 0;
    bool grouping = false;
    int scale = 0;   // powers of ten: +2 per percent sign, -3 per scaling comma
};

bool IsCore(char c) { return c == '0' || c == '#' || c == '.' || c == ','; }

/// Literal text with quotes and backslashes resolved; false when it holds a digit placeholder.
bool ReadLiteral(std::string_view text, std::string& out, int& scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) return false;
            out.append(text.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 >= text.size()) return false;
            out += text[++i];
        } else if (c == '0' || c == '#') {
            // A placeholder outside the core means the pattern holds two numeric parts, such as "0
            // 0", which is refused.
            return false;
        } else {
            // Only a bare percent sign multiplies by 100; one in quotes or after a backslash is
            // plain text.
            if (c == '%') scale += 2;
            out += c;
        }
    }
    return true;
}

/// `literalOnly`: a section of the negative or zero value may be text alone ("zero").
std::optional<Section> ParseSection(std::string_view text, bool literalOnly) {
    Section s;
    // The core starts at the first unquoted placeholder character.
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            i = close;
        } else if (c == '\\') {
            ++i;
        } else if (c == '0' || c == '#') {
            start = i;
            break;
        }
    }
    if (start == std::string_view::npos) {
        // Text alone is accepted for the second and third sections; the first needs a placeholder.
        if (!literalOnly || !ReadLiteral(text, s.prefix, s.scale)) return std::nullopt;
        return s;
    }
    // A point or comma just before the first placeholder belongs to the core.
    while (start > 0 && (text[start - 1] == '.' || text[start - 1] == ',')) --start;
    std::size_t end = start;
    while (end < text.size() && IsCore(text[end])) ++end;
    if (!ReadLiteral(text.substr(0, start), s.prefix, s.scale) || !ReadLiteral(text.substr(end), s.suffix, s.scale))
        return std::nullopt;

    const std::string_view core = text.substr(start, end - start);
    const std::size_t point = core.find('.');
    std::string_view integer = core.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : core.substr(point + 1);
    // Each comma at the end of the integer part divides by a thousand: "0,," sets the scale to -6,
    // so 1234567 prints as 1. They are removed here so that they do not switch on grouping.
    while (!integer.empty() && integer.back() == ',') {
        s.scale -= 3;
        integer.remove_suffix(1);
    }
    // From the first 0 onward each placeholder demands a digit, even a '#': "#,##0" needs 1 digit,
    // "0##" needs 3.
    const std::size_t firstZero = integer.find('0');
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (integer[i] == ',') s.grouping = true;
        else if (firstZero != std::string_view::npos && i >= firstZero) ++s.minInteger;
    }
    for (char c : fraction) {
        if (c != '0' && c != '#') continue;
        ++s.decimals;
        // Records the position of the last 0, so "0.#0" requires both decimals.
        if (c == '0') s.requiredDecimals = s.decimals;
    }
    if (s.decimals > MAX_DECIMALS || s.minInteger > 64) return std::nullopt;
    return s;
}

std::string Render(const DecimalNumber& rounded, const Section& s) {
    // Can be empty for values below one, so "#.##" prints 0.5 as ".5".
    std::string whole = IntegerDigits(rounded);
    if (static_cast<int>(whole.size()) < s.minInteger) whole.insert(0, static_cast<std::size_t>(s.minInteger) - whole.size(), '0');
    if (s.grouping) whole = Grouped(whole);
    std::string fraction = FractionDigits(rounded, s.decimals);
    while (static_cast<int>(fraction.size()) > s.requiredDecimals && fraction.back() == '0') fraction.pop_back();
    std::string out = s.prefix + whole;
    if (!fraction.empty()) out += "." + fraction;
    return out + s.suffix;
}

/// The sections of a custom format, split at unquoted semicolons.
std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = format.find(c, i + 1);
            // An unclosed quote swallows the rest of the format, and ParseSection then refuses
            // that section.
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(format.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    // The remainder is pushed even when empty, so there is at least one section and parsed[0] in
    // Custom exists.
    out.push_back(format.substr(begin));
    return out;
}

std::optional<std::string> Custom(const DecimalNumber& number, std::string_view format) {
    const std::vector<std::string_view> sections = Sections(format);
    if (sections.size() > 3) return std::nullopt;
    std::vector<std::optional<Section>> parsed;
    for (std::string_view text : sections) {
        parsed.push_back(text.empty() ? std::nullopt : ParseSection(text, !parsed.empty()));
        // Tells a section left empty, which is allowed after the first, from one that failed to
        // parse, which rejects the whole format.
        if (!text.empty() && !parsed.back()) return std::nullopt;
    }
    if (!parsed[0]) return std::nullopt;

    // The negative section writes its own sign; an empty one falls back to the first with a '-'.
    const bool ownSign = number.negative && parsed.size() > 1 && parsed[1];
    const Section& chosen = ownSign ? *parsed[1] : *parsed[0];
    // The zero section is chosen after rounding, so with "0.0;;zero" the value 0.04 prints "zero".
    DecimalNumber rounded = Rounded(Scaled(number, chosen.scale), chosen.decimals);
    if (rounded.digits.empty() && parsed.size() > 2 && parsed[2]) {
        const Section& zero = *parsed[2];
        return Render(Rounded(DecimalNumber{}, zero.decimals), zero);
    }
    std::string out = Render(rounded, chosen);
    // The sign comes from the rounded value, so -0.001 with "0.00" prints "0.00". With "0;(0)" the
    // second section is used and -5 prints "(5)".
    if (!ownSign && rounded.negative) out.insert(0, "-");
    return out;
}

} // namespace

DecimalNumber DecimalNumber::FromInteger(std::int64_t value) {
    // The magnitude as unsigned, so the most negative value has one too.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // FromUnsigned also marks the number as integral, which the D format relies on.
    DecimalNumber d = FromUnsigned(magnitude);
    d.negative = value < 0;
    return d;
}

DecimalNumber DecimalNumber::FromUnsigned(std::uint64_t value) {
    const std::string text = std::to_string(value);
    // The point starts after the last digit: 1200 is stored as "12" with pointPos 4.
    DecimalNumber d = FromDigits(text, false, static_cast<int>(text.size()));
    d.integral = true;
    return d;
}

std::optional<DecimalNumber> DecimalNumber::FromDouble(double value) { return FromFloating(value); }
// Passes the float on without widening it: as a double, 0.1f would show digits such as
// 0.10000000149.
std::optional<DecimalNumber> DecimalNumber::FromFloat(float value) { return FromFloating(value); }

std::optional<std::string> FormatNumber(const DecimalNumber& number, std::string_view format) {
    if (format.empty()) return std::nullopt;
    // A letter and at most two digits is a standard format, as composite formatting reads them.
    const char letter = format.front();
    if (((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && format.size() <= 3) {
        int precision = 0;
        const std::string_view digits = format.substr(1);
        for (char c : digits) {
            // A letter followed by something other than digits is a custom pattern, so "x0" prints
            // 5 as "x5".
            if (c < '0' || c > '9') return Custom(number, format);
            precision = precision * 10 + (c - '0');
        }
        // Checked before the letter is looked at, so "N20" is refused and not cut down to 15.
        if (precision > MAX_DECIMALS) return std::nullopt;
        // Lower-case letters mean the same as capitals: "n2" equals "N2".
        const char kind = static_cast<char>(letter >= 'a' ? letter - 'a' + 'A' : letter);
        return Standard(number, kind, precision, !digits.empty());
    }
    return Custom(number, format);
}
