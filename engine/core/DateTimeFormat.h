#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text {

/// Writes an instant (ms since 1970, UTC) by a date-time pattern in a language, at a fixed offset
/// from UTC (minutes east). Pattern letters are the game's own: d dd (day), ddd dddd (weekday
/// name), M MM (month number), MMM MMMM (month name), yy yyyy (year), h hh (12-hour clock),
/// H HH (24-hour clock), m mm, s ss, f.. (fractions of a second) and t tt (the language's AM/PM
/// designator). Text in single or double quotes, a character after a backslash and every other
/// character are written as they stand. `language` is a BCP 47 tag ("en", "zh-Hant", "pt-BR");
/// names, digits and the calendar follow it (Thai years count from the Buddhist era), and a
/// language ICU has no data for reads as English. A pattern ICU refuses comes back as given.
std::string FormatDateTime(std::int64_t utcMillis, std::string_view pattern, std::string_view language,
                           int utcOffsetMinutes);

/// The same in local time: the running engine's calendar clock gives the offset that applied at
/// that instant (UTC without an engine).
std::string FormatLocalDateTime(std::int64_t utcMillis, std::string_view pattern, std::string_view language);

} // namespace engine::text
