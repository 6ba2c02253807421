// The network logger, the general logger and the server-layer text helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/Configuration.h"
#include "foundation/N_Constants.h"

#include "data/N_Item.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineTest.h"
#include "foundation/Orvex.h"
#include "foundation/SLogger.h"
#include "foundation/Util.h"

namespace {

// The two debug flags this fixture touches are statics shared by the whole program, so a test that
// switches one on changes what later tests see. Tests start from silence, switch a flag on, and
// rely on TearDown to switch it off again.
class LoggingTest : public engine::testing::EngineTest {
protected:
    // Both flags go back to false here even when a test returned early from a failed assertion.
    // Without that, the tests that begin by expecting a false flag or an absent line would fail
    // depending on the run order.
    void TearDown() override {
        server::SLogger::isDebug = false;
        Orvex::isDebugBuild = false;
        EngineTest::TearDown();
    }
    // The cast gives this const helper a non-const fixture to call GetEngine on; nothing is
    // changed, since just the number of log entries is read.
    std::size_t Lines() const { return const_cast<LoggingTest*>(this)->GetEngine().GetLog().Entries().size(); }
};

TEST_F(LoggingTest, NetworkLinesCarryTheirPrefixAndLevelOnlyWhileDebugging) {
    using engine::LogLevel;
    // The six writers share one signature, so a plain function pointer is enough to drive them
    // from a table. The level is part of the check: both NETWORK writers are expected at WARNING,
    // while DEBUG and Inspector lines come out at INFO.
    struct Case {
        void (*write)(std::string_view);
        const char* prefix;
        LogLevel level;
    };
    const Case cases[] = {
        {&server::SLogger::D, "[SLOGGER > DEBUG] ", LogLevel::INFO},
        {&server::SLogger::W, "[SLOGGER > WARNING] ", LogLevel::WARNING},
        {&server::SLogger::E, "[SLOGGER > ERROR] ", LogLevel::ERROR},
        {&server::SLogger::Inspector, "[SLOGGER > Inspector] ", LogLevel::INFO},
        {&server::SLogger::N_In, "[SLOGGER > NETWORK(IN)] ", LogLevel::WARNING},
        {&server::SLogger::N_Out, "[SLOGGER > NETWORK(OUT)] ", LogLevel::WARNING},
    };
    // Checked before the loop touches the flag, so a value left over from another test shows up
    // here.
    EXPECT_FALSE(server::SLogger::isDebug);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The previous case ended with the flag on, so it has to be cleared before the quiet half
        // of this one.
        server::SLogger::isDebug = false;
        // Comparing the entry count catches a line written under a wrong prefix or level, which a
        // search for the expected text would miss.
        const std::size_t before = Lines();
        c.write("quiet");
        EXPECT_EQ(Lines(), before);
        server::SLogger::isDebug = true;
        c.write("loud");
        EXPECT_TRUE(LogContains(c.level, std::string(c.prefix) + "loud"));
    }
    // The loud half of the ERROR case wrote one real error line, which is named here as expected.
    ExpectError("[SLOGGER > ERROR] loud");
}

TEST_F(LoggingTest, GeneralLoggerGatesPlainLinesButNeverErrors) {
    EXPECT_FALSE(Orvex::isDebugBuild);
    Orvex::Log("hidden line");
    EXPECT_FALSE(LogContains(engine::LogLevel::INFO, "hidden line"));
    Orvex::isDebugBuild = true;
    Orvex::Log("shown line");
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, "shown line"));
    // The flag is cleared again so that the error below is shown to come through without it;
    // LogError takes no notice of the flag that gates Log.
    Orvex::isDebugBuild = false;
    Orvex::LogError("always written");
    ExpectError("always written");
}

TEST_F(LoggingTest, AsStringNamesKnownCodesAndReportsUnknownOnes) {
    // The dictionary is filled before the first lookup, because AsString is expected to turn a
    // code into its short command text, as in BATTLE_STAGE to "bs".
    N_Constants::REQUEST::InitDict();
    EXPECT_EQ(server::Util::AsString(N_Constants::REQUEST::CODE::BATTLE_STAGE), "bs");
    EXPECT_EQ(server::Util::AsString(N_Constants::REQUEST::CODE::NONE), "");   // quiet
    // An unknown code gives an empty text in both modes. The flag only decides whether the miss is
    // also reported, so callers have to test the returned text and not rely on the log.
    server::SLogger::isDebug = true;
    EXPECT_EQ(server::Util::AsString(N_Constants::REQUEST::CODE::NONE), "");
    ExpectError("[SLOGGER > ERROR] REQUEST Code Not Found: NONE");
}

TEST_F(LoggingTest, PrintParamsWritesOneLinePerKeyWhileDebugging) {
    // The rows cover a plain value, a missing one that prints as null, and one whose flag is true.
    // That last row prints its value alone, without the name or the "String || Value" part.
    const std::vector<server::Util::Param> params = {
        {"c", "6", false}, {"sid", "SE001", false}, {"gone", std::nullopt, false}, {"p", R"({"x":1})", true}};
    server::Util::PrintParams(&params);
    EXPECT_FALSE(LogContains(engine::LogLevel::WARNING, "NETWORK(IN)"));
    server::SLogger::isDebug = true;
    server::Util::PrintParams(&params);
    // The parameters land in one log entry: the prefix stands once at the front, and every
    // parameter ends with its own line break, the last one included.
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "[SLOGGER > NETWORK(IN)] c - String || Value : 6\n"
                                                       "sid - String || Value : SE001\n"
                                                       "gone - String || Value : null\n"
                                                       "{\"x\":1}\n"));
    // A null list is accepted and leaves a debug line at INFO instead of a NETWORK(IN) line at
    // WARNING.
    server::Util::PrintParams(nullptr);
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, "[SLOGGER > DEBUG] evt.params is null"));
}

TEST(UtilTest, FormattedStringsFillPlaceholdersAfterLineBreaks) {
    struct Case {
        const char* format;
        std::string expected;
    };
    using server::Util;
    // Each format receives the single value 7. In the first row the source holds a backslash and
    // an n as two characters, which must become one line break. A width of 4 pads on the left and
    // -4 on the right, doubled braces give one literal brace, and malformed placeholders are
    // copied through unchanged.
    const Case cases[] = {
        {"A\\nB {0}", "A\nB 7"},
        {"{0}/100", "7/100"},
        {"{0} of {1}", "7 of {1}"},          // fewer values than placeholders: the placeholder stays
        {"{{0}} {0}", "{0} 7"},
        {"{0,4}|{0,-4}|", "   7|7   |"},
        {"{0:N0}", "7"},
        {"{x} {-1} { 0} {0", "{x} {-1} { 0} {0"},
        {"}", "}"},
        {"no placeholders", "no placeholders"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Util::GetFormattedString(c.format, 7), c.expected);
    }
    // Values of mixed types are filled by position, and a bool is written with a capital letter as
    // True.
    EXPECT_EQ(Util::GetFormattedString("{0} {1} {2} {3}", std::string("a"), 2.5, -3, true), "a 2.5 -3 True");
    // The index picks the value, so the order in the text is free. The float prints as 0.1 and not
    // with the extra digits it would show after widening to double.
    EXPECT_EQ(Util::GetFormattedString("{1}{0}", "x", 0.1f), "0.1x");
    // The value's text is not searched for line breaks again.
    EXPECT_EQ(Util::GetFormattedString("{0}", "a\\nb"), "a\\nb");
}

TEST(UtilTest, NumberFormatsShapeNumbersAndLeaveEverythingElseAsItIs) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    using server::Util;
    // The groups run from fixed decimals to digit grouping, letter formats, percent, sections
    // split by semicolons, and formats that are not understood. Percent multiplies first, so 0.25
    // gives 25%. With three sections, 0.2 rounds to zero under "+0" and therefore takes the third,
    // "zero". Padding comes after formatting: 1.5 is three characters, so a width of 6 adds three
    // spaces.
    const Case cases[] = {
        {"{0:0.0}", 1.234, "1.2"},
        {"{0:0.0}", 1.25, "1.3"},             // half away from zero on the decimal digits
        {"{0:0.0}", -1.25, "-1.3"},
        {"{0:0.0}", 0.0, "0.0"},
        {"{0:0.0}", -0.04, "0.0"},            // no minus sign on a value that rounds to zero
        {"{0:0.00}", 2.5, "2.50"},
        {"{0:0.00}", 0.005, "0.01"},
        {"{0:0.00}", 9.999, "10.00"},
        {"{0:0}", 2.5, "3"},
        {"{0:0}", 1234567.0, "1234567"},
        {"{0:00}", 7.0, "07"},
        {"{0:0.}", 59.6, "60"},               // the frame-rate readout's "0."
        {"{0:0.#}", 3.0, "3"},
        {"{0:0.##}", 3.1, "3.1"},
        {"{0:#.0}", 0.5, ".5"},
        {"{0:#,##0}", 1234567.0, "1,234,567"},
        {"{0:#,##0}", 999.0, "999"},
        {"{0:#,##0.00}", -1234.5, "-1,234.50"},
        {"{0:#,##0,}", 1234567.0, "1,235"},  // a comma before the end divides by 1000
        {"{0:N0}", 1234567.0, "1,234,567"},
        {"{0:N}", 1234.5, "1,234.50"},
        {"{0:N2}", 0.125, "0.13"},
        {"{0:n1}", -0.05, "-0.1"},
        {"{0:F1}", 1234.56, "1234.6"},
        {"{0:P0}", 0.5, "50%"},
        {"{0:P1}", 0.1234, "12.3%"},
        {"{0:0%}", 0.25, "25%"},
        {"{0:0.0 'x'}", 2.0, "2.0 x"},
        {"{0:+0;-0;zero}", 5.0, "+5"},
        {"{0:+0;-0;zero}", -5.0, "-5"},
        {"{0:+0;-0;zero}", 0.2, "zero"},
        {"{0:0;(0)}", -3.0, "(3)"},
        {"{0:0;;-}", 0.0, "-"},
        {"{0:0;;-}", -2.0, "-2"},             // an empty negative section: the first, with a sign
        {"{0:abc}", 1.5, "1.5"},              // no digit placeholder: not a number format
        {"{0:Q2}", 1.5, "1.5"},               // not a format: the value's own text
        {"{0:E2}", 1.5, "1.5"},
        {"{0:G}", 1.5, "1.5"},
        {"{0:0.0E+0}", 1.5, "1.5"},
        {"[{0,6:0.0}]", 1.5, "[   1.5]"},
        {"{0:N99}", 1.5, "1.5"},
        {"{0:}", 1.5, "1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Util::GetFormattedString(c.format, c.value), c.expected);
    }
    EXPECT_EQ(Util::GetFormattedString("{0:0.0} ms ({1:0.} fps)", 16.6667f, 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(Util::GetFormattedString("{0:0.00}", 0.1f), "0.10") << "a float by its own digits";
    // D pads whole numbers with zeros, so 42 under D4 becomes 0042. For 1.5 it does not apply and
    // the value's own text is used.
    EXPECT_EQ(Util::GetFormattedString("{0:D4}|{1:D}|{2:D3}", 42, -7, 1.5), "0042|-7|1.5");
    // The smallest 64-bit value has no positive counterpart, so a formatter that simply negates it
    // would overflow. It is spelled as a subtraction because its magnitude does not fit a signed
    // literal.
    EXPECT_EQ(Util::GetFormattedString("{0:N0}", std::int64_t{-9223372036854775807LL - 1}), "-9,223,372,036,854,775,808");
    // Passing this value through a double would round it up by one to end in 616, so the exact
    // digits show that integers keep their own path.
    EXPECT_EQ(Util::GetFormattedString("{0:N0}", std::uint64_t{18446744073709551615ULL}), "18,446,744,073,709,551,615");
    EXPECT_EQ(Util::GetFormattedString("{0:0.0}|{1:N0}", std::string("text"), true), "text|True");
    EXPECT_EQ(Util::GetFormattedString("{0:0.0}", std::numeric_limits<double>::infinity()), "inf");
}

TEST(UtilTest, CheckDateFollowsTheRegionalFormatAndTheCalendar) {
    struct Case {
        const char* locale;
        const char* text;
        bool valid;
    };
    // The same text can be valid in one region and not in another: 1/31/2026 passes for en-US but
    // gives month 31 for en-GB. The calendar counts too, so February 29 passes in 2024 and fails
    // in 2026. Hour 13 with PM, hour 24 and a bare run of digits are refused, while blanks around
    // a date are ignored.
    const Case cases[] = {
        {"en-US", "", false},
        {"en-US", "   ", false},
        {"en-US", "2026-01-31", true},
        {"en-US", "2026-02-29", false},
        {"en-US", "2024-02-29", true},
        {"en-US", "2026-13-01", false},
        {"en-US", "2026-01-31 13:05:00", true},
        {"en-US", "2026-01-31T13:05:00Z", true},
        {"en-US", "2026-01-31T13:05:00.123+07:00", true},
        {"en-US", "2026-01-31 24:00", false},
        {"en-US", "1/31/2026", true},
        {"en-US", "1/31/2026 1:05 PM", true},
        {"en-US", "1/31/2026 13:05 PM", false},
        {"en-US", "1/31/26", true},
        {"en-US", "31/01/2026", false},
        {"en-US", "yesterday", false},
        {"en-US", "1735689600000", false},
        {"en-US", " 2026-01-31 ", true},
        {"en-GB", "31/01/2026", true},
        {"en-GB", "31/01/2026 13:05", true},
        {"en-GB", "1/31/2026", false},
        {"en-GB", "29/02/2025", false},
        {"en-GB", "2026-01-31", true},       // ISO 8601 reads in every region
        {"id-ID", "31/01/2026", true},
        {"pt-BR", "31/01/2026", true},
        {"th-TH", "31/1/2026", true},
        {"vi-VN", "31/01/2026", true},
        {"hi-IN", "31/1/26", true},
        {"de-DE", "31.01.2026", true},
        {"de-DE", "31.01.26", true},
        {"de-DE", "31/01/2026", true},        // any of / - . between the fields
        {"de-DE", "31.01/2026", false},       // but the same one throughout
        {"ja-JP", "2026/01/31", true},
        {"ja-JP", "26/01/31", true},
        {"ja-JP", "31/01/2026", false},
        {"ko-KR", "2026. 1. 31.", true},
        {"zh-CN", "2026/1/31", true},
        {"fil-PH", "1/31/2026", true},
        {"", "1/31/2026 1:05 PM", true},     // the invariant form is month first
        {"", "31/01/2026", false},
    };
    for (const Case& c : cases) {
        // The locale is part of the trace because several texts appear under more than one locale.
        SCOPED_TRACE(std::string(c.locale) + " " + c.text);
        EXPECT_EQ(server::Util::CheckDate(c.text, c.locale), c.valid);
    }
}

TEST_F(LoggingTest, CheckDateReadsTheDevicesRegionalFormat) {
    // The test device is pinned to the United States.
    EXPECT_TRUE(server::Util::CheckDate("1/31/2026"));
    EXPECT_FALSE(server::Util::CheckDate("31/01/2026"));
}

TEST_F(LoggingTest, RecordsPrintThemselvesOnlyWhileDebugging) {
    const N_Item item("IM001", 5);
    item.print();
    EXPECT_FALSE(LogContains(engine::LogLevel::INFO, "Inspector"));
    server::SLogger::isDebug = true;
    item.print();
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, R"([SLOGGER > Inspector] {"id":"IM001","q":5})"));
}

TEST_F(LoggingTest, LinksComeFromTheSettings) {
    EXPECT_EQ(server::Util::GetURLUpdate(), GetEngine().GetConfiguration().GetString("app.storeUrl"));
    EXPECT_EQ(N_Constants::YoutubeChannel(), GetEngine().GetConfiguration().GetString("app.videoChannelUrl"));
    // The comparison above would also hold if both sides were empty, so the setting itself must be
    // present.
    EXPECT_FALSE(server::Util::GetURLUpdate().empty());
}

} // namespace
