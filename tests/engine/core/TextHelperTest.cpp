/*
 * Compares the UTF-8 helpers with tables of expected results: lengths in code points and UTF-16
 * units, cuts at UTF-16 offsets, repair of malformed bytes, case mapping, character classes, and
 * the short-date order for a locale tag. Tests with a table name the current row through
 * SCOPED_TRACE, so a failure says which one broke. The exhaustive cutting test computes its
 * expected strings from MIXED through Join instead of listing them. Raw characters in the literals
 * have to reach the helpers as UTF-8, so the source must be stored and compiled that way.
 */
#include "engine/core/TextHelper.h"

#include <gtest/gtest.h>

#include "engine/core/LocaleDates.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace text = engine::text;

namespace {

const std::string FFFD = "\xEF\xBF\xBD";

TEST(TextHelperTest, LengthsPerScript) {
    struct Case {
        const char* script;
        std::string text;
        size_t codePoints;
        // Exceeds codePoints only for characters above U+FFFF, which take a surrogate pair: the
        // two emoji are 2 code points but 4 units.
        size_t utf16Units;
    };
    // Counts are of code points, not of what a reader sees as a letter: e plus U+0301 shows as one
    // letter but counts 2, and the Devanagari word counts its vowel sign and virama.
    const Case cases[] = {
        {"ASCII", "Hello, world", 12, 12},
        {"accented Latin (precomposed)", "Crème brûlée", 12, 12},
        {"accented Latin (combining mark)", "e\u0301", 2, 2},
        {"Devanagari", "नमस्ते", 6, 6},
        {"Thai", "สวัสดี", 6, 6},
        {"CJK", "你好世界", 4, 4},
        {"CJK extension B", "𠀋", 1, 2},
        {"Hangul", "안녕하세요", 5, 5},
        {"emoji", "😀👍", 2, 4},
        {"empty", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_TRUE(text::IsValidUtf8(c.text));
        EXPECT_EQ(text::CountCodePoints(c.text), c.codePoints);
        EXPECT_EQ(text::Utf16Length(c.text), c.utf16Units);
        // The bytes must come back unchanged, so nothing may be normalized on the way: e plus
        // U+0301 must not turn into a single é.
        EXPECT_EQ(text::EncodeUtf8(text::DecodeUtf8(c.text)), c.text);
    }
}

// One character per piece, with its width in UTF-16 units; the expected cut is built from pieces.
struct Piece {
    std::string text;
    size_t units;
};
// Pieces start at units 0 to 6, 8 and 10, and the text ends at 11. Offsets 7 and 9 therefore fall
// inside surrogate pairs.
const std::vector<Piece> MIXED = {{"a", 1}, {"é", 1}, {"न", 1}, {"ส", 1}, {"中", 1},
                                  {"한", 1}, {"😀", 2}, {"𠀋", 2}, {"z", 1}};

// Expected result of cutting MIXED from unit start up to, but not including, end. Join(7, 11)
// skips the emoji, which starts at 6, and gives "𠀋z".
std::string Join(size_t start, size_t end) {
    std::string out;
    size_t unit = 0;
    for (const Piece& p : MIXED) {
        // A pair with only one half in range is left out whole: for Join(0, 7) the emoji would end
        // at 6 + 2 = 8, past the end.
        if (unit >= start && unit + p.units <= end) out += p.text;
        unit += p.units;
    }
    return out;
}

TEST(TextHelperTest, Utf16CutsAtEveryBoundaryKeepWholeCharacters) {
    const std::string mixed = Join(0, SIZE_MAX);
    const size_t total = text::Utf16Length(mixed);
    // Seven one-unit pieces and two pairs make 11. The loop limits and the Join arithmetic below
    // rest on this total, so a mismatch stops the test.
    ASSERT_EQ(total, 11u);
    // Both loops run beyond the text, so starts at and past the end and lengths that overrun it
    // are covered too.
    for (size_t start = 0; start <= total + 1; ++start) {
        for (size_t length = 0; length <= total + 2; ++length) {
            SCOPED_TRACE("start " + std::to_string(start) + " length " + std::to_string(length));
            EXPECT_EQ(text::Utf16Substring(mixed, start, length), Join(start, start + length));
        }
        SCOPED_TRACE("n " + std::to_string(start));
        EXPECT_EQ(text::Utf16Left(mixed, start), Join(0, start));
        // The sizes are unsigned, so total - start would wrap round for start 12; from total
        // upward the whole text is expected.
        EXPECT_EQ(text::Utf16Right(mixed, start), Join(start >= total ? 0 : total - start, total));
    }
}

TEST(TextHelperTest, CutsInsideSurrogatePairs) {
    const std::string s = "aé😀中👍z"; // units: a0 é1 😀2-3 中4 👍5-6 z7
    struct Case {
        const char* what;
        // Computed while the table is being built, which lets each row call a different helper.
        std::string actual;
        std::string expected;
    };
    // Utf16Right(s, 2) would begin at unit 6, the low half of 👍, so only "z" is left.
    // Utf16Substring(s, 3, 2) covers units 3 and 4 and drops the half emoji at 3. In the SIZE_MAX
    // rows a plain start + length would wrap: 1 + SIZE_MAX is 0.
    const Case cases[] = {
        {"left ending inside a pair", text::Utf16Left(s, 3), "aé"},
        {"left ending after a pair", text::Utf16Left(s, 4), "aé😀"},
        {"right starting inside a pair", text::Utf16Right(s, 2), "z"},
        {"right starting at a pair", text::Utf16Right(s, 3), "👍z"},
        {"right longer than the text", text::Utf16Right(s, 100), s},
        {"start on a low surrogate", text::Utf16Substring(s, 3, 2), "中"},
        {"only half a pair", text::Utf16Substring(s, 2, 1), ""},
        {"start at the end", text::Utf16Substring(s, 8, 5), ""},
        {"start past the end", text::Utf16Substring(s, 9, 1), ""},
        {"length to the largest size", text::Utf16Substring(s, 1, SIZE_MAX), "é😀中👍z"},
        {"start at the largest size", text::Utf16Substring(s, SIZE_MAX, SIZE_MAX), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(TextHelperTest, InvalidUtf8ReadsAsReplacementCharacters) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string sanitized;
        size_t codePoints;
    };
    // A cut-off but so far well-formed sequence becomes one replacement character, as E4 B8 does.
    // Bytes that cannot form a valid sequence are replaced one by one: A0 may not follow ED, so ED
    // A0 80 gives three. "a\xFF" "b" is split because a hex escape swallows every hex digit after
    // it, b included.
    const Case cases[] = {
        {"stray byte", "a\xFF" "b", "a" + FFFD + "b", 3},
        {"lone continuation byte", "\x80", FFFD, 1},
        {"truncated two-byte sequence at the end", "a\xC3", "a" + FFFD, 2},
        {"truncated three-byte sequence", "\xE4\xB8" "x", FFFD + "x", 2},
        {"overlong encoding", "\xC0\xAF", FFFD + FFFD, 2},
        {"encoded surrogate", "\xED\xA0\x80", FFFD + FFFD + FFFD, 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD, 4},
        {"embedded NUL is valid", std::string("a\0b", 3), std::string("a\0b", 3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Input is valid exactly when sanitizing leaves it unchanged. Here that is the NUL row,
        // whose strings need an explicit length to reach past the NUL.
        const bool valid = c.bytes == c.sanitized;
        EXPECT_EQ(text::IsValidUtf8(c.bytes), valid);
        EXPECT_EQ(text::SanitizeUtf8(c.bytes), c.sanitized);
        EXPECT_EQ(text::CountCodePoints(c.bytes), c.codePoints);
        // Every character in the repaired texts lies below U+10000, so one count serves for both
        // lengths.
        EXPECT_EQ(text::Utf16Length(c.bytes), c.codePoints);
        EXPECT_EQ(text::DecodeUtf8(c.bytes).size(), c.codePoints);
        EXPECT_EQ(text::Utf16Left(c.bytes, SIZE_MAX), c.sanitized);
        EXPECT_TRUE(text::IsValidUtf8(text::ToUpper(c.bytes)));
        EXPECT_TRUE(text::IsValidUtf8(text::ToLower(c.bytes)));
    }
    // Offsets refer to the repaired text: unit 1 is the replacement for the FF byte.
    EXPECT_EQ(text::Utf16Substring("a\xFF" "b", 1, 1), FFFD);
}

TEST(TextHelperTest, EncodeReplacesValuesThatAreNotScalarValues) {
    EXPECT_EQ(text::EncodeUtf8(U"a\U0001F600"), "a😀");
    EXPECT_EQ(text::EncodeUtf8(std::u32string{0xD800, U'b', 0x110000}), FFFD + "b" + FFFD);
}

TEST(TextHelperTest, CaseMapping) {
    struct Case {
        std::string input;
        const char* locale;
        std::string upper;
        std::string lower;
    };
    const Case cases[] = {
        {"straße", "", "STRASSE", "straße"},
        {"ﬁx", "", "FIX", "ﬁx"},
        {"istanbul", "", "ISTANBUL", "istanbul"},
        {"istanbul", "tr", "İSTANBUL", "istanbul"},
        {"istanbul", "tr_TR", "İSTANBUL", "istanbul"},
        {"ISPARTA", "tr", "ISPARTA", "ısparta"},
        {"İzmir", "", "İZMIR", "i\u0307zmir"},
        {"ΣΟΦΟΣ", "", "ΣΟΦΟΣ", "\u03C3\u03BF\u03C6\u03BF\u03C2"}, // final sigma
        {"Crème Brûlée", "", "CRÈME BRÛLÉE", "crème brûlée"},
        {"안녕 नमस्ते 中", "", "안녕 नमस्ते 中", "안녕 नमस्ते 中"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " in \"" + c.locale + "\"");
        EXPECT_EQ(text::ToUpper(c.input, c.locale), c.upper);
        EXPECT_EQ(text::ToLower(c.input, c.locale), c.lower);
    }
}

TEST(TextHelperTest, LetterClasses) {
    struct Case {
        char32_t c;
        bool letter, digit, whiteSpace, upper, lower, punctuation;
    };
    // Scripts without case are letters that are neither upper nor lower. Digits and white space go
    // beyond ASCII, the no-break space included, while marks, symbols and emoji belong to none of
    // the classes.
    const Case cases[] = {
        {U'A', true, false, false, true, false, false},
        {U'z', true, false, false, false, true, false},
        {U'ß', true, false, false, false, true, false},
        {U'É', true, false, false, true, false, false},
        {U'7', false, true, false, false, false, false},
        {U'\u0663', false, true, false, false, false, false}, // Arabic-Indic three
        {U'\u0967', false, true, false, false, false, false}, // Devanagari one
        {U'न', true, false, false, false, false, false},
        {U'\u093F', false, false, false, false, false, false}, // Devanagari vowel sign: a mark
        {U'ส', true, false, false, false, false, false},
        {U'中', true, false, false, false, false, false},
        {U'한', true, false, false, false, false, false},
        {U' ', false, false, true, false, false, false},
        {U'\t', false, false, true, false, false, false},
        {U'\u00A0', false, false, true, false, false, false},
        {U'\u3000', false, false, true, false, false, false},
        {U'!', false, false, false, false, false, true},
        {U'。', false, false, false, false, false, true},
        {U'$', false, false, false, false, false, false}, // a symbol, not punctuation
        {U'😀', false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // "U+" with at most eight hex digits and the terminator takes 11 bytes, so no name is cut
        // off.
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c.c));
        SCOPED_TRACE(name);
        EXPECT_EQ(text::IsLetter(c.c), c.letter);
        EXPECT_EQ(text::IsDigit(c.c), c.digit);
        EXPECT_EQ(text::IsLetterOrDigit(c.c), c.letter || c.digit);
        EXPECT_EQ(text::IsWhiteSpace(c.c), c.whiteSpace);
        EXPECT_EQ(text::IsUpper(c.c), c.upper);
        EXPECT_EQ(text::IsLower(c.c), c.lower);
        EXPECT_EQ(text::IsPunctuation(c.c), c.punctuation);
    }
}

TEST(LocaleDatesTest, ShortDatesFollowEachRegionsOrderAndSeparator) {
    using Order = text::LocaleDateOrder::Order;
    struct Case {
        const char* locale;
        Order order;
        char separator;
    };
    // There are two different fallbacks: an empty locale reads like en-US, while a malformed tag
    // gives year-month-day with a dash.
    const Case cases[] = {
        {"", Order::MONTH_DAY_YEAR, '/'},       {"en-US", Order::MONTH_DAY_YEAR, '/'},
        {"en-GB", Order::DAY_MONTH_YEAR, '/'},  {"de-DE", Order::DAY_MONTH_YEAR, '.'},
        {"ja-JP", Order::YEAR_MONTH_DAY, '/'},  {"ko-KR", Order::YEAR_MONTH_DAY, '.'},
        {"th-TH", Order::DAY_MONTH_YEAR, '/'},  {"zh-CN", Order::YEAR_MONTH_DAY, '/'},
        {"pt-BR", Order::DAY_MONTH_YEAR, '/'},  {"fil-PH", Order::MONTH_DAY_YEAR, '/'},
        {"not a tag!", Order::YEAR_MONTH_DAY, '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const text::LocaleDateOrder order = text::DateOrderOf(c.locale);
        EXPECT_EQ(order.order, c.order);
        EXPECT_EQ(order.separator, c.separator);
    }
}

} // namespace
