/*
 * Turns a UTC instant into text by translating the game's pattern letters into an ICU pattern and
 * letting ICU format it. FormatDateTime picks a locale, translates the pattern, then swaps in a
 * calendar fixed at the given offset. FormatLocalDateTime only finds that offset through the
 * current engine and passes the rest on. When ICU reports a failure, the untranslated pattern is
 * returned.
 */
#include "engine/core/DateTimeFormat.h"

#include <cstring>
#include <memory>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

namespace engine::text {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// The ICU pattern of one run of a game pattern letter; "" when the letter is not a field.
std::string IcuField(char letter, std::size_t count) {
    // Run lengths are capped because ICU gives longer runs other meanings: five M's would be the
    // narrow month name, so "MMMMM" is cut to "MMMM". Weekdays change letter, so "ddd" becomes
    // "EEE" while "dd" stays a day number.
    switch (letter) {
    case 'd': return count <= 2 ? std::string(count, 'd') : (count == 3 ? "EEE" : "EEEE");
    case 'M': return std::string(count > 4 ? 4 : count, 'M');
    // A lone y means the full year to ICU, so one letter is widened to "yy" to get two digits.
    case 'y': return count <= 2 ? "yy" : std::string(count, 'y');
    case 'h': return std::string(count > 2 ? 2 : count, 'h');
    case 'H': return std::string(count > 2 ? 2 : count, 'H');
    case 'm': return std::string(count > 2 ? 2 : count, 'm');
    case 's': return std::string(count > 2 ? 2 : count, 's');
    case 'f': return std::string(count > 7 ? 7 : count, 'S');
    case 't': return "a";
    default: return "";
    }
}

/// Builds an ICU pattern: fields as they come, literal text gathered and quoted once between two
/// fields (two quoted runs side by side would read as a quote character).
class IcuPattern {
public:
    void Field(const std::string& field) {
        Flush();
        out += field;
    }
    void Literal(std::string_view text) { literal += text; }
    std::string Finish() {
        Flush();
        return std::move(out);
    }

private:
    // Called before each field and at the end. An empty literal must write nothing, since ''
    // outside quotes is an apostrophe to ICU. Inside, an apostrophe is doubled: o'clock is written
    // as 'o''clock'.
    void Flush() {
        if (literal.empty()) return;
        out += '\'';
        for (const char c : literal) {
            if (c == '\'') out += "''";
            else out += c;
        }
        out += '\'';
        literal.clear();
    }
    std::string out;
    std::string literal;
};

std::string ToIcuPattern(std::string_view pattern) {
    IcuPattern out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text; i then passes the
            // end and the loop stops.
            const std::size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.Literal(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < pattern.size()) out.Literal(pattern.substr(i + 1, 1));
            i += 2;
            continue;
        }
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        // Letters without a field are quoted like punctuation, because ICU reserves ASCII letters.
        // "HH:mm x" becomes HH':'mm' x'.
        const std::string field = IsAsciiLetter(c) ? IcuField(c, run) : std::string();
        if (!field.empty()) out.Field(field);
        else out.Literal(pattern.substr(i, run));
        i += run;
    }
    return out.Finish();
}

/// The locale of a language tag; English for a tag whose language ICU has no data for, so that
/// the result never depends on the machine's own locale.
icu::Locale LocaleOf(std::string_view language) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale = icu::Locale::forLanguageTag(std::string(language), status);
    if (U_SUCCESS(status) && !locale.isBogus() && locale.getLanguage()[0] != '\0') {
        int32_t count = 0;
        const icu::Locale* available = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            // Only the language part has to match, so a known language with an unlisted region
            // keeps its full locale.
            if (std::strcmp(available[i].getLanguage(), locale.getLanguage()) == 0) return locale;
        }
    }
    return icu::Locale::getEnglish();
}

} // namespace

std::string FormatDateTime(std::int64_t utcMillis, std::string_view pattern, std::string_view language,
                           int utcOffsetMinutes) {
    const icu::Locale locale = LocaleOf(language);
    UErrorCode status = U_ZERO_ERROR;
    const std::string icuPattern = ToIcuPattern(pattern);
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(icuPattern), locale, status);
    if (U_FAILURE(status)) return std::string(pattern);
    // The offset goes in as milliseconds, so 120 minutes becomes 7200000. The calendar takes
    // ownership of the zone, and the formatter then takes ownership of the calendar, hence the
    // release below.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        new icu::SimpleTimeZone(utcOffsetMinutes * 60000, icu::UnicodeString(u"local")), locale, status));
    if (U_FAILURE(status) || !calendar) return std::string(pattern);
    format.adoptCalendar(calendar.release());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(utcMillis), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string FormatLocalDateTime(std::int64_t utcMillis, std::string_view pattern, std::string_view language) {
    Engine* engine = Engine::Current();
    const int offset = engine ? engine->GetCalendarClock().UtcOffsetMinutes(utcMillis) : 0;
    return FormatDateTime(utcMillis, pattern, language, offset);
}

} // namespace engine::text
