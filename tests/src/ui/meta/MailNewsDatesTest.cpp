/*
 * Pins the exact texts of the two static formatters, which turn milliseconds since 1970 and a
 * language code into a date line, so no screen has to be opened.
 */
#include <gtest/gtest.h>

#include "ui/meta/NewsPopUpList.h"
#include "ui/meta/UiMailbox.h"

namespace {

TEST(MailNewsDatesTest, NewsDatesAreLowerCaseAndAPublishTimeThatDoesNotReadShowsNone) {
    // 1583269500000 is 21:05 UTC on 3 March 2020; a trailing blank or twenty digits, too many for
    // 64 bits, give an empty text.
    const struct {
        const char* publishDate;
        const char* language;
        const char* shown;
    } cases[] = {
        {"0", "en", "12:00 am , 1 jan 1970"},
        {"1583269500000", "en", "09:05 pm , 3 mar 2020"},
        {"1583269500000", "de", "09:05 pm , 3 märz 2020"},
        {"", "en", ""},
        {"x1", "en", ""},
        {"12 ", "en", ""},
        {"99999999999999999999", "en", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.publishDate);
        EXPECT_EQ(NewsPopUpList::DateText(c.publishDate, c.language), c.shown);
    }
}

TEST(MailNewsDatesTest, MailTimesShowTheFullMonthName) {
    EXPECT_EQ(UiMailbox::TimeText(0, "en"), "00:00, 01 January 1970");
    EXPECT_EQ(UiMailbox::TimeText(1583269500000, "id"), "21:05, 03 Maret 2020");
}

} // namespace
