// The network logger, the general logger and the server-layer text helpers.
#include <gtest/gtest.h>

#include "engine/core/Configuration.h"
#include "foundation/N_Constants.h"

#include "data/N_Item.h"
#include "engine/core/Engine.h"
#include "engine/testing/EngineTest.h"
#include "foundation/Orvex.h"
#include "foundation/SLogger.h"
#include "foundation/Util.h"

namespace {

class LoggingTest : public engine::testing::EngineTest {
protected:
    void TearDown() override {
        server::SLogger::isDebug = false;
        Orvex::isDebugBuild = false;
        EngineTest::TearDown();
    }
    std::size_t Lines() const { return const_cast<LoggingTest*>(this)->GetEngine().GetLog().Entries().size(); }
};

TEST_F(LoggingTest, NetworkLinesCarryTheirPrefixAndLevelOnlyWhileDebugging) {
    using engine::LogLevel;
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
    EXPECT_FALSE(server::SLogger::isDebug);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        server::SLogger::isDebug = false;
        const std::size_t before = Lines();
        c.write("quiet");
        EXPECT_EQ(Lines(), before);
        server::SLogger::isDebug = true;
        c.write("loud");
        EXPECT_TRUE(LogContains(c.level, std::string(c.prefix) + "loud"));
    }
    ExpectError("[SLOGGER > ERROR] loud");
}

TEST_F(LoggingTest, GeneralLoggerGatesPlainLinesButNeverErrors) {
    EXPECT_FALSE(Orvex::isDebugBuild);
    Orvex::Log("hidden line");
    EXPECT_FALSE(LogContains(engine::LogLevel::INFO, "hidden line"));
    Orvex::isDebugBuild = true;
    Orvex::Log("shown line");
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, "shown line"));
    Orvex::isDebugBuild = false;
    Orvex::LogError("always written");
    ExpectError("always written");
}

TEST_F(LoggingTest, AsStringNamesKnownCodesAndReportsUnknownOnes) {
    N_Constants::REQUEST::InitDict();
    EXPECT_EQ(server::Util::AsString(N_Constants::REQUEST::CODE::BATTLE_STAGE), "bs");
    EXPECT_EQ(server::Util::AsString(N_Constants::REQUEST::CODE::NONE), "");   // quiet
    server::SLogger::isDebug = true;
    EXPECT_EQ(server::Util::AsString(N_Constants::REQUEST::CODE::NONE), "");
    ExpectError("[SLOGGER > ERROR] REQUEST Code Not Found: NONE");
}

TEST_F(LoggingTest, PrintParamsWritesOneLinePerKeyWhileDebugging) {
    const std::vector<server::Util::Param> params = {
        {"c", "6", false}, {"sid", "SE001", false}, {"gone", std::nullopt, false}, {"p", R"({"x":1})", true}};
    server::Util::PrintParams(&params);
    EXPECT_FALSE(LogContains(engine::LogLevel::WARNING, "NETWORK(IN)"));
    server::SLogger::isDebug = true;
    server::Util::PrintParams(&params);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "[SLOGGER > NETWORK(IN)] c - String || Value : 6\n"
                                                       "sid - String || Value : SE001\n"
                                                       "gone - String || Value : null\n"
                                                       "{\"x\":1}\n"));
    server::Util::PrintParams(nullptr);
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, "[SLOGGER > DEBUG] evt.params is null"));
}

TEST(UtilTest, FormattedStringsFillPlaceholdersAfterLineBreaks) {
    struct Case {
        const char* format;
        std::string expected;
    };
    using server::Util;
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
    EXPECT_EQ(Util::GetFormattedString("{0} {1} {2} {3}", std::string("a"), 2.5, -3, true), "a 2.5 -3 True");
    EXPECT_EQ(Util::GetFormattedString("{1}{0}", "x", 0.1f), "0.1x");
    // The value's text is not searched for line breaks again.
    EXPECT_EQ(Util::GetFormattedString("{0}", "a\\nb"), "a\\nb");
}

TEST(UtilTest, CheckDateAcceptsCalendarDatesOnly) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"2026-01-31", true},
        {"2026-02-29", false},
        {"2024-02-29", true},
        {"2026-13-01", false},
        {"2026-01-31 13:05:00", true},
        {"2026-01-31T13:05:00Z", true},
        {"2026-01-31T13:05:00.123+07:00", true},
        {"2026-01-31 24:00", false},
        {"1/31/2026", true},
        {"1/31/2026 1:05 PM", true},
        {"1/31/2026 13:05 PM", false},
        {"31/01/2026", false},
        {"yesterday", false},
        {"1735689600000", false},
        {" 2026-01-31 ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(server::Util::CheckDate(c.text), c.valid);
    }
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
    EXPECT_FALSE(server::Util::GetURLUpdate().empty());
}

} // namespace
