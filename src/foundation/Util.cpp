/*
 * Helpers for looking up request codes, logging event parameters, filling placeholders in
 * composite text, checking dates and turning numbers into text. FormatValues first turns written
 * line breaks into real ones, then copies the text in one pass, swapping each usable placeholder
 * for its argument. CheckDate trims its input and tries a year-first reader, then one that follows
 * the locale's field order; both use the same cursor and the same time-of-day reader. No results
 * are kept between calls.
 */
#include "foundation/Util.h"

#include "engine/core/Configuration.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/LocaleDates.h"
#include "engine/device/DeviceInfo.h"
#include "foundation/SLogger.h"

std::string ReplaceEscapedLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes before the look ahead, so a backslash at the very end is copied as
        // it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace server {

namespace {

// Without a format argument, to_chars writes the shortest text that reads back as the same value,
// whatever the locale. The longest 64-bit integer or double fits well within 64 characters, so the
// error code needs no test.
template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool ParseSmallInt(std::string_view digits, int& out) {
    // Nine digits at most keep the value within int: 999999999 fits, while ten digits might not.
    if (digits.empty() || digits.size() > 9) return false;
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size()) return false;
    out = value;
    return true;
}

/// A cursor over the text of a date, taking runs of digits and single separators.
struct DateReader {
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at >= text.size(); }
    // The end of the text reads as '\0', so callers can compare the next character without testing
    // Done first.
    char Peek() const { return Done() ? '\0' : text[at]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    // Moves the cursor only on success. It stops after maxDigits and leaves the rest: with a limit
    // of 2, "123" yields 12 and the '3' then fails the caller's separator test.
    bool Number(std::size_t minDigits, std::size_t maxDigits, int& out) {
        std::size_t end = at;
        while (end < text.size() && end - at < maxDigits && text[end] >= '0' && text[end] <= '9') ++end;
        if (end - at < minDigits) return false;
        if (!ParseSmallInt(text.substr(at, end - at), out)) return false;
        at = end;
        return true;
    }
    void SkipSpaces() {
        while (Peek() == ' ') ++at;
    }
};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool ValidDate(int year, int month, int day) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be in range before it is used as an index into DAYS.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const int last = DAYS[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= last;
}

/// "H:mm", "H:mm:ss" or "H:mm:ss.fff", then an optional "AM"/"PM" (12-hour) and an optional zone.
bool ReadTime(DateReader& r, bool allowMeridiem) {
    int hour = 0, minute = 0, second = 0;
    if (!r.Number(1, 2, hour) || !r.Take(':') || !r.Number(2, 2, minute)) return false;
    if (r.Take(':')) {
        if (!r.Number(2, 2, second)) return false;
        if (r.Take('.')) {
            int fraction = 0;
            // The fraction is only checked for form, one to seven digits; its value is not used.
            if (!r.Number(1, 7, fraction)) return false;
        }
    }
    if (minute > 59 || second > 59) return false;
    r.SkipSpaces();
    if (allowMeridiem && (r.Peek() == 'A' || r.Peek() == 'P' || r.Peek() == 'a' || r.Peek() == 'p')) {
        ++r.at;
        if (!r.Take('M') && !r.Take('m')) return false;
        // Returns without looking for a zone, so text after "PM" is left over and fails the
        // caller's Done test. Hour 0 is refused here but accepted on the 24-hour path below.
        return hour >= 1 && hour <= 12;
    }
    if (hour > 23) return false;
    if (r.Take('Z')) return true;
    if (r.Peek() == '+' || r.Peek() == '-') {
        ++r.at;
        int zoneHours = 0, zoneMinutes = 0;
        if (!r.Number(2, 2, zoneHours)) return false;
        // The colon is optional: "+07:00" and "+0700" both pass.
        r.Take(':');
        if (!r.Number(2, 2, zoneMinutes)) return false;
        return zoneHours <= 14 && zoneMinutes <= 59;
    }
    return true;
}

// The reader is taken by value, so a failed attempt leaves the caller's cursor where it was.
bool ReadIsoDate(DateReader r) {
    int year = 0, month = 0, day = 0;
    if (!r.Number(4, 4, year)) return false;
    const char separator = r.Peek();
    if (separator != '-' && separator != '/') return false;
    ++r.at;
    // The second separator must equal the first: "2024-2-5" passes, "2024-2/5" does not.
    if (!r.Number(1, 2, month) || !r.Take(separator) || !r.Number(1, 2, day)) return false;
    if (!ValidDate(year, month, day)) return false;
    if (r.Done()) return true;
    // After the date comes either 'T' directly or at least one blank; anything else ends the
    // check.
    if (!r.Take('T')) {
        if (!r.Take(' ')) return false;
        r.SkipSpaces();
    }
    return ReadTime(r, false) && r.Done();
}

/// A two-digit year as dates written by hand mean it: 00 to 49 this century, 50 to 99 the last.
int FullYear(int year, std::size_t digits) { return digits == 2 ? (year < 50 ? 2000 + year : 1900 + year) : year; }

/// Day, month and year in the locale's order, with one of '/', '-', '.' between them (the same
/// one throughout, blanks allowed after it, a closing one after the last field when it is '.'),
/// then an optional time of day.
bool ReadLocaleDate(DateReader r, engine::text::LocaleDateOrder::Order order) {
    using Order = engine::text::LocaleDateOrder::Order;
    // Holds the numbers in the order written; the field indices below give them their meaning.
    int fields[3] = {0, 0, 0};
    std::size_t yearDigits = 0;
    const int yearField = order == Order::YEAR_MONTH_DAY ? 0 : 2;
    char separator = '\0';
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            const char c = r.Peek();
            if (separator == '\0' && (c == '/' || c == '-' || c == '.')) separator = c;
            // If the text ends early, as in "5", both sides are '\0' and this passes, but Number
            // then finds no digit and refuses the text.
            if (!r.Take(separator)) return false;
            r.SkipSpaces();
        }
        const std::size_t start = r.at;
        if (!r.Number(1, k == yearField ? 4 : 2, fields[k])) return false;
        if (k == yearField) {
            yearDigits = r.at - start;
            // Number lets one to four digits through for the year, so lengths 1 and 3 are refused
            // here.
            if (yearDigits != 2 && yearDigits != 4) return false;
        }
    }
    if (separator == '.') r.Take('.');
    // "2/5/24" is 5 February 2024 when the month comes first and 2 May 2024 when the day does.
    // With the year first, the day is field 2 and the month field 1.
    const int dayField = order == Order::DAY_MONTH_YEAR ? 0 : order == Order::MONTH_DAY_YEAR ? 1 : 2;
    const int monthField = order == Order::MONTH_DAY_YEAR ? 0 : 1;
    if (!ValidDate(FullYear(fields[yearField], yearDigits), fields[monthField], fields[dayField])) return false;
    if (r.Done()) return true;
    if (!r.Take(' ')) return false;
    r.SkipSpaces();
    return ReadTime(r, true) && r.Done();
}

} // namespace

std::string Util::AsString(N_Constants::REQUEST::CODE code) {
    const auto it = N_Constants::REQUEST::CODES.find(code);
    if (it != N_Constants::REQUEST::CODES.end()) return it->second;
    // An unlisted code is reported and gives an empty string, so callers must be ready for one.
    SLogger::E("REQUEST Code Not Found: " + N_Constants::REQUEST::CodeName(code));
    return "";
}

void Util::PrintParams(const std::vector<Param>* params) {
    // Leaves before any text is built, since the logger would drop it anyway.
    if (!SLogger::isDebug) return;
    if (!params) {
        SLogger::D("evt.params is null");
        return;
    }
    std::string text;
    for (const Param& p : *params) {
        if (p.isParamObject) {
            text += p.value.value_or("null");
        } else {
            // Keys are always text, so the type named is always the text type.
            text += p.key + " - String || Value : " + p.value.value_or("null");
        }
        text += '\n';
    }
    SLogger::N_In(text);
}

// Example: "{0,6:N0}" with the number 1234 splits into index 0, width 6 and format "N0"; the
// format gives "1,234", five characters, so one blank goes in front. Inserted values are not
// scanned again, so braces or a written line break inside them stay as they are.
std::string Util::FormatValues(std::string_view format, const std::vector<FormatArg>& values) {
    const std::string source = ReplaceEscapedLineBreaks(format);
    std::string out;
    out.reserve(source.size() + 16);
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '}') {
            // "}}" is one brace; a lone one is kept as written.
            out += '}';
            i += (i + 1 < source.size() && source[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < source.size() && source[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = source.find('}', i + 1);
        if (close == std::string::npos) {
            // With no closing brace left, the rest of the text is copied unchanged.
            out.append(source, i, std::string::npos);
            break;
        }
        const std::string_view inside(source.data() + i + 1, close - i - 1);
        const std::string_view placeholder(source.data() + i, close - i + 1);
        // Moved on before the checks, so each `continue` below resumes after this placeholder
        // instead of reading it again.
        i = close + 1;
        // index [, alignment] [: format]
        const std::size_t colon = inside.find(':');
        // Only the part before the colon is searched for a comma, so the one in "{0:#,##0}" stays
        // with the format and is not taken for an alignment.
        const std::string_view head = inside.substr(0, colon);
        const std::size_t comma = head.find(',');
        std::string_view indexText = head.substr(0, comma);
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        int index = -1;
        // An index that is malformed or has no matching value leaves the placeholder visible in
        // the result.
        if (!ParseSmallInt(indexText, index) || index < 0 || static_cast<std::size_t>(index) >= values.size()) {
            out += placeholder;
            continue;
        }
        int alignment = 0;
        if (comma != std::string_view::npos) {
            std::string_view alignText = head.substr(comma + 1);
            while (!alignText.empty() && alignText.front() == ' ') alignText.remove_prefix(1);
            while (!alignText.empty() && alignText.back() == ' ') alignText.remove_suffix(1);
            const bool left = !alignText.empty() && alignText.front() == '-';
            if (left) alignText.remove_prefix(1);
            int width = 0;
            // The cap bounds the padding one placeholder can add; an empty width, as in "{0,}",
            // also fails and keeps the placeholder.
            if (!ParseSmallInt(alignText, width) || width > 1000) {
                out += placeholder;
                continue;
            }
            alignment = left ? -width : width;
        }
        const FormatArg& arg = values[static_cast<std::size_t>(index)];
        std::optional<std::string> shaped;
        // Only arguments that carry a number are shaped; with no format, or one FormatNumber
        // declines, the argument's own text is used.
        if (colon != std::string_view::npos && arg.number) shaped = FormatNumber(*arg.number, inside.substr(colon + 1));
        const std::string& value = shaped ? *shaped : arg.text;
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // Compared before subtracting because the sizes are unsigned: a value longer than the
        // width would wrap to a huge pad.
        const std::size_t pad = width > value.size() ? width - value.size() : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += value;
        if (alignment < 0) out.append(pad, ' ');
    }
    return out;
}

std::string Util::GetURLUpdate() {
    const engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetConfiguration().GetString("app.storeUrl") : std::string();
}

bool Util::CheckDate(std::string_view text) {
    engine::Engine* engine = engine::Engine::Current();
    return CheckDate(text, engine ? engine->GetDeviceInfo().SystemLocale() : std::string());
}

bool Util::CheckDate(std::string_view text, std::string_view localeId) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty() || text.size() > 64) return false;
    // Year-first dates with '-' or '/' thus pass in every locale, while "2024.02.05" needs a
    // locale that puts the year first.
    return ReadIsoDate(DateReader{text}) || ReadLocaleDate(DateReader{text}, engine::text::DateOrderOf(localeId).order);
}

std::string Util::IntegerText(std::int64_t value) { return ShortestText(value); }
std::string Util::UnsignedText(std::uint64_t value) { return ShortestText(value); }
// Formatted as float without widening: 0.1f gives "0.1", whereas the same value as a double would
// give "0.10000000149011612".
std::string Util::FloatText(float value) { return ShortestText(value); }
std::string Util::DoubleText(double value) { return ShortestText(value); }

} // namespace server
