/*
 * Checks rich text from markup to measured lines. The parser tests need no engine: they compare
 * the spans from ParseRichText with a table, and check that escaped input cannot break out of the
 * tags around it. The label tests run on a real canvas and cover what Text does with those spans:
 * showing or hiding tags, wrapping at the rectangle's width, and shrinking the font to fit.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

struct Expected {
    std::string text = {};
    std::string color = {};   // "" when the span keeps the label's colour
    bool bold = false;
    bool italic = false;
    // Zero when the span keeps the label's own size.
    float size = 0.0f;
};

struct RichCase {
    const char* name;
    const char* input;
    std::vector<Expected> spans;
};

// Markup that is unknown, malformed or never opened stays in the text as one span with its
// surroundings, so nothing the user typed is lost. Colours are compared as eight digits: a missing
// alpha reads as FF, and a name gives the engine's own shade, such as #FFEB04FF for yellow.
const RichCase RICH_CASES[] = {
    {"plain", "Hello", {{"Hello"}}},
    {"colour with alpha", "<color=#FF0000FF>red</color> rest", {{"red", "#FF0000FF"}, {" rest"}}},
    {"colour without alpha", "<color=#00FF00>g</color>", {{"g", "#00FF00FF"}}},
    {"quoted colour name", "<color=\"yellow\">y</color>", {{"y", "#FFEB04FF"}}},
    {"level prefix", "<color=#BC00FFFF> V</color>12", {{" V", "#BC00FFFF"}, {"12"}}},
    {"nested styles", "<b>a<i>b</i></b>c", {{"a", "", true}, {"b", "", true, true}, {"c"}}},
    {"size", "<size=40>big</size>", {{"big", "", false, false, 40.0f}}},
    {"nested colours restore", "<color=red>a<color=blue>b</color>c</color>", {{"a", "#FF0000FF"}, {"b", "#0000FFFF"}, {"c", "#FF0000FF"}}},
    {"unknown tag stays", "<blink>x</blink>", {{"<blink>x</blink>"}}},
    {"bad colour stays", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>"}}},
    {"closing without opening stays", "a</b>c", {{"a</b>c"}}},
    {"unclosed tag applies to the end", "<b>bold", {{"bold", "", true}}},
    {"lone angle bracket", "1 < 2 > 0", {{"1 < 2 > 0"}}},
    {"noparse keeps tags as text", "<color=red><noparse><b>x</b></noparse></color>", {{"<b>x</b>", "#FF0000FF"}}},
};

TEST(RichTextTest, ParsesTagsIntoSpans) {
    for (const RichCase& c : RICH_CASES) {
        SCOPED_TRACE(c.name);
        const std::vector<TextSpan> spans = ParseRichText(c.input);
        // Stops the case here on a mismatch, since the loop indexes both lists by the same number.
        ASSERT_EQ(spans.size(), c.spans.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].text, c.spans[i].text);
            EXPECT_EQ(spans[i].hasColor, !c.spans[i].color.empty());
            if (spans[i].hasColor) {
                EXPECT_EQ(spans[i].color.ToHex(), c.spans[i].color);
            }
            EXPECT_EQ(spans[i].bold, c.spans[i].bold);
            EXPECT_EQ(spans[i].italic, c.spans[i].italic);
            EXPECT_EQ(spans[i].size, c.spans[i].size);
        }
    }
}

TEST(RichTextTest, EscapedTextShowsAsTypedBetweenTags) {
    // Several of these try to close the colour or the noparse tag early; the empty string checks
    // that nothing at all is shown.
    for (const char* typed : {"Ana", "<color=red>x</color>", "</color><b>", "a</noparse><b>b", "</noparse>", "<noparse>", ""}) {
        SCOPED_TRACE(typed);
        const std::vector<TextSpan> spans = ParseRichText(std::string("<color=red>") + EscapeRichText(typed) + "</color>!");
        // Escaping may split the typed text into several spans, so the coloured ones are joined
        // before comparing. The uncoloured "!" shows that the real closing tag still worked.
        std::string shown;
        for (const TextSpan& span : spans)
            if (span.hasColor) shown += span.text;
        EXPECT_EQ(shown, typed);
        EXPECT_EQ(spans.back().text, "!");
        EXPECT_FALSE(spans.back().hasColor);
    }
}

class TextLabelTest : public engine::testing::ScreenTest {};

TEST_F(TextLabelTest, RichTextOffShowsTagsLiterally) {
    auto label = Make("Chat")->AddComponent<Text>();
    label->text = "<color=#FF0000FF>hacker</color>";
    EXPECT_EQ(label->VisibleText(), "hacker");
    ASSERT_EQ(label->Spans().size(), 1u);
    EXPECT_TRUE(label->Spans()[0].hasColor);

    // Switching the flag must refresh text, spans and width without the text being set again.
    label->supportRichText = false;
    EXPECT_EQ(label->VisibleText(), "<color=#FF0000FF>hacker</color>");
    ASSERT_EQ(label->Spans().size(), 1u);
    EXPECT_FALSE(label->Spans()[0].hasColor);
    EXPECT_EQ(label->Spans()[0].text, "<color=#FF0000FF>hacker</color>");
    // The literal text is wider than the coloured word alone.
    label->supportRichText = true;
    const float rich = label->PreferredWidth();
    label->supportRichText = false;
    // The literal string has 31 characters against the 6 of the word alone.
    EXPECT_GT(label->PreferredWidth(), rich * 2);
}

TEST_F(TextLabelTest, WrapsAtTheRectangleWidthAndCutsLinesThatDoNotFit) {
    auto go = Make("Label", {}, {200, 40});
    auto label = go->AddComponent<Text>();
    label->fontSize = 20;
    label->text = "one two three four five six seven";
    UiSystem::Current()->LayoutAll();
    const TextLayout& layout = label->GetLayout();
    ASSERT_GE(layout.lines.size(), 2u);
    // Half a unit of slack over the 200 allows for rounding.
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 200.5f);
    label->horizontalOverflow = Text::HorizontalOverflow::OVERFLOW;
    // Without wrapping, the same text goes back to a single line.
    EXPECT_EQ(label->GetLayout().lines.size(), 1u);
}

TEST_F(TextLabelTest, BestFitShrinksTheFontUntilTheTextFits) {
    auto go = Make("Label", {}, {120, 30});
    auto label = go->AddComponent<Text>();
    label->text = "A rather long label";
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 6;
    label->resizeTextMaxSize = 40;
    // With wrapping off, only a smaller font can bring the width within 120.
    label->horizontalOverflow = Text::HorizontalOverflow::OVERFLOW;
    const int size = label->EffectiveFontSize();
    EXPECT_LT(size, 40);
    EXPECT_GE(size, 6);
    EXPECT_LE(label->GetLayout().width, 120.5f);
}

} // namespace
