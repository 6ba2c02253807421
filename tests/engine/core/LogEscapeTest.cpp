/*
 * Checks that EscapeForLog turns arbitrary bytes into text that fits a byte limit, is valid UTF-8
 * and shows control characters and stray bytes as \xNN. One test runs a table of inputs through
 * those three checks. The other cuts long inputs whose units are wider than one byte.
 */
#include "engine/core/LogEscape.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/TextHelper.h"

namespace engine {
namespace {

TEST(LogEscapeTest, OutsideInputIsQuotedEscapedAndCut) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    // The suffix counts toward the cap: it takes 15 bytes, so at a cap of 120 the cut text keeps
    // 105 characters.
    const std::string tail300 = "... (300 bytes)";
    const Case cases[] = {
        {"plain text", "dbs.txt", 120, "dbs.txt"},
        {"control characters", "a\tb\nc\r\x1B[31m", 120, "a\\x09b\\x0Ac\\x0D\\x1B[31m"},
        {"NUL and DEL", std::string("x\0y\x7F", 4), 120, "x\\x00y\\x7F"},
        {"a C1 control", "next\xC2\x85line", 120, "next\\xC2\\x85line"},
        {"bytes outside UTF-8", "\xFF\xFE ok", 120, "\\xFF\\xFE ok"},
        {"a cut sequence", "euro \xE2\x82", 120, "euro \\xE2\\x82"},
        {"a backslash", "C:\\x41", 120, "C:\\\\x41"},
        {"other scripts stay", "caf\xC3\xA9 \xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88", 120,
         "caf\xC3\xA9 \xE0\xB8\x97\xE0\xB8\xB5\xE0\xB9\x88"},
        {"exactly at the cap", std::string(120, 'a'), 120, std::string(120, 'a')},
        {"one past the cap", std::string(121, 'a'), 120, std::string(120 - 15, 'a') + "... (121 bytes)"},
        {"long text", std::string(300, 'a'), 120, std::string(120 - tail300.size(), 'a') + tail300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string quoted = EscapeForLog(c.text, c.maxBytes);
        EXPECT_LE(quoted.size(), c.maxBytes);
        EXPECT_TRUE(text::IsValidUtf8(quoted));
        EXPECT_EQ(quoted, c.expected);
    }
}

TEST(LogEscapeTest, ACutNeverSplitsACharacterOrAnEscape) {
    std::string accents;
    for (int i = 0; i < 100; ++i) accents += "\xC3\xA9";
    // Of 40 bytes the suffix takes 15 and leaves 25, room for 12 two-byte characters; the result
    // is 39 bytes, as the spare byte cannot hold half a character.
    const std::string a = EscapeForLog(accents, 40);
    EXPECT_EQ(a, std::string(accents, 0, 2 * ((40 - 15) / 2)) + "... (200 bytes)");

    const std::string b = EscapeForLog(std::string(100, '\x01'), 40);
    std::string escapes;
    // 25 / 4 leaves room for 6 whole escapes, 24 bytes.
    for (int i = 0; i < (40 - 15) / 4; ++i) escapes += "\\x01";
    EXPECT_EQ(b, escapes + "... (100 bytes)");
}

} // namespace
} // namespace engine
