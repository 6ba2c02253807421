/*
 * Reads a locale's field order and separator out of ICU's short date pattern instead of keeping a
 * table of its own. The locale id becomes an ICU locale, that locale's pattern is scanned once,
 * and the order in which the field letters first appear picks the result. Whatever the scan
 * doesn't find keeps its default of month first and '/'.
 */
#include "engine/core/LocaleDates.h"

#include <memory>
#include <string>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace engine::text {

namespace {

/// The pattern of ICU's short date format for the locale ("dd/MM/y"); "" when ICU has none.
std::string ShortDatePattern(const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get());
    if (!simple) return "";
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    std::string out;
    pattern.toUTF8String(out);
    return out;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

} // namespace

LocaleDateOrder DateOrderOf(std::string_view localeId) {
    LocaleDateOrder out;
    if (localeId.empty()) return out;
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(std::string(localeId), status);
    if (U_FAILURE(status)) locale = icu::Locale::getRoot();
    const std::string date = ShortDatePattern(locale);
    std::string fields;
    bool separatorFound = false;
    for (std::size_t i = 0; i < date.size(); ++i) {
        const char c = date[i];
        if (c == '\'') {
            // Quoted literal text is not a field.
            const std::size_t close = date.find('\'', i + 1);
            // The loop's own increment then steps past the closing quote; an unclosed quote ends
            // the scan.
            i = close == std::string::npos ? date.size() : close;
            continue;
        }
        if (c == 'y' || c == 'M' || c == 'd') {
            // Repeated letters count once, so "dd/MM/y" gives "dMy".
            if (fields.find(c) == std::string::npos) fields += c;
        } else if (!fields.empty() && !separatorFound && !IsAsciiLetter(c) && c != ' ' &&
                   static_cast<unsigned char>(c) < 0x80) {
            // Only the first ASCII mark after a field counts, so "d. M. y" gives '.'; a byte of a
            // multi-byte character can't fit this char.
            out.separator = c;
            separatorFound = true;
        }
    }
    // Everything else, including an empty pattern, falls through to month first.
    if (fields.rfind("dM", 0) == 0) out.order = LocaleDateOrder::Order::DAY_MONTH_YEAR;
    else if (fields.rfind("y", 0) == 0) out.order = LocaleDateOrder::Order::YEAR_MONTH_DAY;
    else out.order = LocaleDateOrder::Order::MONTH_DAY_YEAR;
    return out;
}

} // namespace engine::text
