#include <gtest/gtest.h>

#include "engine/core/DateTimeFormat.h"

namespace {

namespace text = engine::text;

// 2020-03-03 21:05:00 UTC.
constexpr std::int64_t MARCH_EVENING = 1583269500000;

TEST(DateTimeFormatTest, MailAndNewsPatternsFollowTheLanguageAndTheOffset) {
    struct Case {
        std::int64_t utcMillis;
        const char* pattern;
        const char* language;
        int offsetMinutes;
        const char* expected;
    };
    const Case cases[] = {
        {0, "HH:mm, dd MMMM yyyy", "en", 0, "00:00, 01 January 1970"},
        {0, "hh:mm tt , d MMM yyyy", "en", 0, "12:00 AM , 1 Jan 1970"},
        // West of UTC the first instant of 1970 is still in 1969.
        {0, "HH:mm, dd MMMM yyyy", "en", -300, "19:00, 31 December 1969"},
        {MARCH_EVENING, "HH:mm, dd MMMM yyyy", "en", 0, "21:05, 03 March 2020"},
        {MARCH_EVENING, "hh:mm tt , d MMM yyyy", "en", 0, "09:05 PM , 3 Mar 2020"},
        // East of UTC the same instant is the next morning.
        {MARCH_EVENING, "HH:mm, dd MMMM yyyy", "de", 540, "06:05, 04 März 2020"},
        {MARCH_EVENING, "hh:mm tt , d MMM yyyy", "id", 420, "04:05 AM , 4 Mar 2020"},
        {MARCH_EVENING, "HH:mm, dd MMMM yyyy", "pt-BR", -180, "18:05, 03 março 2020"},
        // A language without data reads as English, never as the machine's locale.
        {MARCH_EVENING, "d MMMM yyyy", "xx", 0, "3 March 2020"},
        {MARCH_EVENING, "d MMMM yyyy", "", 0, "3 March 2020"},
        // Quoted text, escaped letters and letters that are no field are written as they stand.
        {MARCH_EVENING, "'at' HH\\h mm \"o'clock\" zz", "en", 0, "at 21h 05 o'clock zz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pattern << " " << c.language << " " << c.offsetMinutes);
        EXPECT_EQ(text::FormatDateTime(c.utcMillis, c.pattern, c.language, c.offsetMinutes), c.expected);
    }
}

TEST(DateTimeFormatTest, LocalTimeWithoutAnEngineIsUtc) {
    EXPECT_EQ(text::FormatLocalDateTime(0, "HH:mm, dd MMMM yyyy", "en"), "00:00, 01 January 1970");
}

} // namespace
