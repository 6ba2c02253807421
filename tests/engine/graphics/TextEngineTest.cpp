/*
 * Lays out short texts with the fonts installed on the machine and checks which face each run
 * gets, where lines break and where a caret may stand. The fixture reaches the TextEngine through
 * the GraphicsAssets system of the test engine, and Lay turns a string into a one-span layout.
 * Expected widths are bounds rather than exact numbers, while runs, scripts and line counts are
 * compared exactly where the text decides them.
 */
#include <gtest/gtest.h>

#include "engine/graphics/GraphicsAssets.h"
#include "engine/graphics/TextEngine.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

class TextEngineTest : public engine::testing::EngineTest {
protected:
    TextEngine& Text() { return GetEngine().GetSystem<GraphicsAssets>()->Text(); }
    TextLayout Lay(const std::string& s, float wrap = 0.0f, float size = 20.0f) {
        TextSettings settings;
        settings.fontSize = size;
        settings.wrapWidth = wrap;
        TextSpan span;
        span.text = s;
        return Text().Layout({span}, settings);
    }
};

struct ScriptCase {
    const char* name;
    const char* text;
    FontFace face;
    const char* script;
};

TEST_F(TextEngineTest, EachScriptTakesItsFontFace) {
    // Without fonts the face checks below would fail one by one, so the test stops here with the
    // packages to install.
    ASSERT_TRUE(Text().HasFonts()) << "install fonts-dejavu-core, fonts-noto-core and fonts-noto-cjk (scripts/setup)";
    const ScriptCase cases[] = {
        {"Latin", "Hello", FontFace::LATIN, "Latn"},
        {"Vietnamese", "Xin chào", FontFace::LATIN, "Latn"},
        {"Devanagari", "नमस्ते", FontFace::DEVANAGARI, "Deva"},
        {"Thai", "สวัสดี", FontFace::THAI, "Thai"},
        {"Han", "你好", FontFace::CJK_SC, "Hani"},
        {"Kana", "こんにちは", FontFace::CJK_JP, "Hira"},
        {"Hangul", "안녕하세요", FontFace::CJK_KR, "Hang"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Text().FontPath(c.face, false).empty());
        const TextLayout l = Lay(c.text);
        // Asserted, not expected, because the lines below index the first line and its first run.
        ASSERT_EQ(l.lines.size(), 1u);
        ASSERT_EQ(l.lines[0].runs.size(), 1u);
        EXPECT_EQ(l.lines[0].runs[0].face, c.face);
        EXPECT_EQ(l.lines[0].runs[0].script, c.script);
        EXPECT_GT(l.width, 0.0f);
    }
}

TEST_F(TextEngineTest, MixedTextSplitsIntoRunsAndSpacesStayWithTheirNeighbours) {
    const TextLayout l = Lay("Score 12 점수 100");
    ASSERT_EQ(l.lines.size(), 1u);
    // Digits and spaces belong to no script: they stay in the run around them.
    ASSERT_EQ(l.lines[0].runs.size(), 2u);
    // The space before the Hangul goes with the Latin run, while the later space and the digits go
    // with the Hangul run.
    EXPECT_EQ(l.lines[0].runs[0].text, "Score 12 ");
    EXPECT_EQ(l.lines[0].runs[1].text, "점수 100");
    EXPECT_EQ(l.lines[0].runs[1].face, FontFace::CJK_KR);
    EXPECT_LT(l.lines[0].runs[0].x, l.lines[0].runs[1].x);
}

TEST_F(TextEngineTest, LanguageChoosesTheHanFace) {
    // The same two characters are laid out twice, so only the language can account for the
    // different face. A layout kept from the first call would fail the second check.
    Text().SetLanguage("ja");
    EXPECT_EQ(Lay("世界").lines[0].runs[0].face, FontFace::CJK_JP);
    Text().SetLanguage("zh-Hant");
    EXPECT_EQ(Lay("世界").lines[0].runs[0].face, FontFace::CJK_TC);
}

TEST_F(TextEngineTest, BreaksLinesWhereTheLanguageAllows) {
    // Thai has no spaces between words: ICU's dictionary finds the breaks.
    const TextLayout thai = Lay("สวัสดีชาวโลกสวัสดีชาวโลก", 90.0f);
    EXPECT_GE(thai.lines.size(), 2u);
    // The half unit above the wrap width of 90 allows for rounding in the measured advances.
    for (const TextLine& line : thai.lines) EXPECT_LE(line.width, 90.5f);
    // A word wider than the line is cut between characters.
    const TextLayout word = Lay("Supercalifragilistic", 60.0f);
    EXPECT_GE(word.lines.size(), 3u);
    // A hard break always starts a line, and an empty line keeps its height.
    const TextLayout hard = Lay("a\n\nb");
    ASSERT_EQ(hard.lines.size(), 3u);
    EXPECT_GT(hard.lines[1].height, 0.0f);
    // The layout's height is the plain sum of its lines, with no gap added between them.
    EXPECT_FLOAT_EQ(hard.height, hard.lines[0].height + hard.lines[1].height + hard.lines[2].height);
}

TEST_F(TextEngineTest, CaretStopsNeverSplitACharacter) {
    // "e" + combining acute, a Devanagari cluster, an emoji outside the BMP.
    const std::string s = "e\xCC\x81" "क्ष" "\xF0\x9F\x98\x80";
    // The string has 3 + 9 + 4 = 16 bytes: the accented e, three code points of three bytes each,
    // and the emoji. Three clusters give four stops, counting both ends, and the offsets are in
    // bytes.
    const auto stops = TextEngine::CaretStops(s);
    EXPECT_EQ(stops.front(), 0u);
    EXPECT_EQ(stops.back(), s.size());
    EXPECT_EQ(stops[1], 3u);   // after e + accent
    EXPECT_EQ(stops.size(), 4u);
}

} // namespace
