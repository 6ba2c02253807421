// Label lookup by key and by row, the Hindi fix-up, and filling texts from the label table.
#include <gtest/gtest.h>

#include "DataFolderTest.h"
#include "TestTables.h"
#include "data/B_UI.h"
#include "data/DataManager.h"
#include "data/UiUtil.h"
#include "engine/core/TextHelper.h"
#include "engine/io/JsonRecord.h"

namespace {

using namespace std::string_literals;   // u"..."s keeps embedded U+0000

// Uses EXPECT_TRUE because the ASSERT macros return without a value and cannot be used in a
// function that returns one. After a parse failure the test goes on with whatever was read.
B_UIs Labels(const char* json) {
    B_UIs labels;
    EXPECT_TRUE(engine::FromJson(labels, std::string_view(json)));
    return labels;
}

// JSON decoding leaves a backslash followed by n, and the lookup turns that pair into a line
// break. For "lbl_slash" the decoded text has two backslashes before "new": the second joins the
// n, so one backslash, a line break and "ew" remain. The first of two equal keys wins, keys are
// case-sensitive, and an empty content stays empty while a missing key is returned as it is.
TEST(LabelsTest, ContentByNameTurnsEscapedLineBreaksIntoLineBreaks) {
    B_UIs labels = Labels(R"({"c":[{"n":"lbl_ab","co":"A\\nB"},{"n":"lbl_two","co":"\\n\\n"},
                                    {"n":"lbl_slash","co":"C:\\\\new"},{"n":"lbl_dup","co":"first"},
                                    {"n":"lbl_dup","co":"second"},{"n":"lbl_empty","co":""}]})");
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"lbl_ab", "A\nB"},   {"lbl_two", "\n\n"},     {"lbl_slash", "C:\\\new"},
        {"lbl_dup", "first"}, {"lbl_empty", ""},       {"lbl_missing", "lbl_missing"},
        {"LBL_AB", "LBL_AB"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(labels.GetContentByName(c.key), c.expected);
    }
}

TEST(LabelsTest, AnEmptyTableAnswersTheKey) {
    B_UIs labels;
    EXPECT_EQ(labels.GetContentByName("lbl_okay"), "lbl_okay");
    EXPECT_EQ(labels.GetContentByName("lbl_item_quantity"), "lbl_item_quantity");
    // A lookup on an empty table must not use up the one-time caching, or the quantity label would
    // stay a bare key after loading.
    EXPECT_FALSE(labels.runOnce);
}

TEST(LabelsTest, ItemQuantityIsCachedFromTheFirstLookupOnALoadedTable) {
    B_UIs labels = Labels(R"({"c":[{"n":"lbl_okay","co":"Okay"},{"n":"lbl_item_quantity","co":"x{0}\\n"}]})");
    EXPECT_EQ(labels.GetContentByName("lbl_item_quantity"), "x{0}\n");
    EXPECT_TRUE(labels.runOnce);
    // Changing the row behind the cache shows that the second lookup no longer reads the table.
    labels.c[1]->co = "changed";
    EXPECT_EQ(labels.GetContentByName("lbl_item_quantity"), "x{0}\n");

    B_UIs missing = Labels(R"({"c":[{"n":"lbl_okay","co":"Okay"}]})");
    EXPECT_EQ(missing.GetContentByName("lbl_okay"), "Okay");
    // Looking up any label fills the cache, here with the key itself because the row is missing.
    EXPECT_EQ(missing.lbl_item_quantity, "lbl_item_quantity");
}

// Maps each 16-bit unit to one code point without joining surrogates, which suits the inputs here,
// and keeps embedded U+0000.
std::string Utf8(std::u16string_view units) {
    std::u32string points(units.begin(), units.end());
    return engine::text::EncodeUtf8(points);
}

// The sign U+093F moves one place forward, so 0915 093F 092F becomes 093F 0915 092F. A merged pair
// keeps its length: 0907 093C becomes 090C 0000. Merging happens only in words that contain the
// sign. Words are split at spaces and the last unit of each is not examined, so a sign at the very
// end stays put.
TEST(LabelsTest, HindiFixUpMovesTheVowelSignAndMergesNuktaPairs) {
    struct Case {
        const char* name;
        std::u16string input;
        std::u16string expected;
    };
    const Case cases[] = {
        {"sign moves before the letter", u"\u0915\u093F\u092F\u093E"s, u"\u093F\u0915\u092F\u093E"s},
        {"last unit never examined", u"\u0915\u093F"s, u"\u0915\u093F"s},
        {"nukta merge leaves U+0000", u"\u093F\u0907\u093C"s, u"\u093F\u090C\u0000"s},
        {"no sign, nukta untouched", u"\u0907\u093C"s, u"\u0907\u093C"s},
        {"words on their own", u"\u0915\u093F\u092F \u0915\u093F"s, u"\u093F\u0915\u092F \u0915\u093F"s},
        {"empty words stay", u"  \u0915\u093F\u092F "s, u"  \u093F\u0915\u092F "s},
        {"sign then nukta", u"\u0915\u093F\u093C\u092F"s, u"\u093F\u0915\u093C\u092F"s},
        {"ri merge", u"\u093F\u0943\u093C"s, u"\u093F\u0944\u0000"s},
        {"danda merge", u"\u093F\u0964\u093C"s, u"\u093F\u093D\u0000"s},
        {"latin", u"Okay"s, u"Okay"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        B_UI row;
        row.co = Utf8(c.input);
        row.ChangeHindiGlyph();
        EXPECT_EQ(row.co, Utf8(c.expected));
    }
}

TEST(LabelsTest, HindiFixUpRunsOncePerRow) {
    B_UI row;
    // One pass gives 0915 093F 092F 092F; a second would give 093F 0915 092F 092F.
    row.co = Utf8(u"\u0915\u092F\u093F\u092F"s);   // a second pass would move the sign again
    row.ChangeHindiGlyph();
    const std::string once = row.co;
    EXPECT_NE(once, Utf8(u"\u0915\u092F\u093F\u092F"s));
    row.ChangeHindiGlyph();
    EXPECT_EQ(row.co, once);
    EXPECT_TRUE(row.HindiGlyphChanged());
}

TEST(LabelsTest, LabelTextDropsTheUnitsTheFixUpLeaves) {
    const std::string stored = Utf8(u"\u093F\u090C\u0000 x"s);
    // Two Devanagari letters take three bytes each, and U+0000, the space and "x" take one each: 9
    // in total.
    EXPECT_EQ(stored.size(), 9u);
    EXPECT_EQ(UiUtil::LabelText(stored), Utf8(u"\u093F\u090C x"s));
    EXPECT_EQ(UiUtil::LabelText("A\\nB"), "A\nB");
}

TEST(LabelsTest, SetupHelpersFillTheTextFromTheTable) {
    B_UIs labels = Labels(R"({"c":[{"n":"lbl_ab","co":"A\\nB"},{"n":"lbl_empty","co":""}]})");
    struct Case {
        const char* key;
        bool rich;
        const char* expected;
    };
    // The two helpers differ only on empty content: SetupLabel leaves the old text standing, while
    // USetupLabel clears it. A missing key shows as itself in both.
    const Case cases[] = {
        {"lbl_ab", true, "A\nB"},       {"lbl_ab", false, "A\nB"},
        {"lbl_empty", true, "template"}, {"lbl_empty", false, ""},
        {"lbl_none", true, "lbl_none"}, {"lbl_none", false, "lbl_none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.rich ? " rich" : " basic"));
        std::string text = "template";
        const UiUtil::SetText set = [&text](const std::string& value) { text = value; };
        if (c.rich) UiUtil::SetupLabel(labels, c.key, set);
        else UiUtil::USetupLabel(labels, c.key, set);
        EXPECT_EQ(text, c.expected);
    }
    // A missing element is left alone.
    UiUtil::SetupLabel(labels, "lbl_ab", UiUtil::SetText());
}

class DataManagerTest : public DataFolderTest {
protected:
    // A failed assertion here returns only from this helper, but it still reports the database's
    // error text.
    void LoadSmallFolder() {
        WriteFolder("/DB_s/", testtables::SmallFolder());
        Load("/DB_s/");
        ASSERT_TRUE(Db()->IsLoaded()) << Db()->Error();
    }
};

TEST_F(DataManagerTest, LabelsAnswerTheKeyBeforeTheTablesAreLoaded) {
    EXPECT_EQ(DataManager::Instance()->GetLabel("lbl_okay"), "lbl_okay");
    // A row number has no key to fall back on, so the answer is empty.
    EXPECT_EQ(DataManager::Instance()->GetLabelByNumber(1), "");
}

TEST_F(DataManagerTest, LabelsByKeyAndByRow) {
    LoadSmallFolder();
    const engine::Ref<DataManager> data = DataManager::Instance();
    EXPECT_EQ(data->GetLabel("lbl_lines"), "A\nB");
    EXPECT_EQ(data->GetLabel("lbl_missing"), "lbl_missing");
    EXPECT_EQ(data->GetLabel("lbl_item_quantity"), "x{0}");
    struct Case {
        int num;
        const char* expected;
    };
    // Rows: 0 lbl_none, 1 first error, 2 okay, 3 "A\nB" stored escaped, 4 empty, 5 quantity.
    const Case cases[] = {{0, ""}, {-3, ""}, {1, "First error"}, {3, "A\\nB"}, {4, ""}, {5, "x{0}"}, {6, ""}, {600, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.num);
        EXPECT_EQ(data->GetLabelByNumber(c.num), c.expected);
    }
}

TEST_F(DataManagerTest, TableQueries) {
    LoadSmallFolder();
    const engine::Ref<DataManager> data = DataManager::Instance();
    // Compares pointers, so both managers must hand out the same stage object.
    EXPECT_EQ(data->GetStageById("SE001"), Db()->GetPStageByID("SE001"));
    EXPECT_FALSE(data->GetStageById("SE404"));
    ASSERT_EQ(data->GetAllEvos().size(), 1u);
    EXPECT_EQ(data->GetAllEvos()[0]->KiloPartID(), "");
    EXPECT_EQ(data->GetConvertResult("IM040"), "IM087");
    EXPECT_EQ(data->GetConvertResult("IM064"), "");   // its conversion row is missing
    EXPECT_EQ(data->GetConvertResult("IM001"), "");   // no item effect
}

TEST_F(DataManagerTest, InitCallsBackFromALaterFrame) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    int calls = 0;
    int* sink = &calls;
    data->Init(engine::Action<>(*data, [sink] { ++*sink; }));
    // The callback must not run inside Init itself, so callers can finish their own setup first.
    EXPECT_EQ(calls, 0);
    StepFrames(2);
    EXPECT_EQ(calls, 1);
    // An empty action is accepted, and the earlier callback is not run again.
    data->Init(engine::Action<>());
    StepFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(DataManagerTest, SetupHelpersReadTheLoadedTable) {
    std::string text = "template";
    const UiUtil::SetText set = [&text](const std::string& value) { text = value; };
    UiUtil::SetupLabel("lbl_okay", set);
    EXPECT_EQ(text, "lbl_okay");   // before the tables load, the key shows
    LoadSmallFolder();
    UiUtil::SetupLabel("lbl_okay", set);
    EXPECT_EQ(text, "Okay");
    UiUtil::SetupLabel("lbl_empty", set);
    // The empty label leaves the previous "Okay" in place.
    EXPECT_EQ(text, "Okay");
    UiUtil::USetupLabel("lbl_empty", set);
    EXPECT_EQ(text, "");
}

} // namespace
