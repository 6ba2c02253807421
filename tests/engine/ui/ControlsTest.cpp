/*
 * Drives an input field, a toggle group and a slider both as a player would, through the UI
 * driver, and from code, and checks the resulting value together with what was reported. Handlers
 * are attached with a Recorder as their owner; it collects the reports so that their number and
 * order can be compared. Changes through setters are checked at once, while direct writes to a
 * field and changes to labels or placeholders are given a frame to take effect.
 */
#include <gtest/gtest.h>

#include "engine/core/TextHelper.h"
#include "engine/device/Input.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

/// Counts what a control reports.
class Recorder : public Component {
public:
    std::vector<std::string> values;
    std::vector<std::string> ended;
    std::vector<bool> flags;
    void OnText(std::string v) { values.push_back(std::move(v)); }
    void OnEnd(std::string v) { ended.push_back(std::move(v)); }
    void OnFlag(bool v) { flags.push_back(v); }
};

class InputFieldTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        auto go = Make("Field", {}, {300, 50});
        go->AddComponent<Image>();
        field = go->AddComponent<InputField>();
        auto label = Make("Text", go, {280, 40})->AddComponent<Text>();
        field->textComponent = label;
        recorder = canvasObject->AddComponent<Recorder>();
        field->onValueChanged.Add(*recorder, &Recorder::OnText);
        field->onEndEdit.Add(*recorder, &Recorder::OnEnd);
    }
    Ref<InputField> field;
    Ref<Recorder> recorder;
};

// The limit counts UTF-16 units, not bytes or characters, and 0 means no limit.
struct LimitCase {
    const char* name;
    InputField::ContentType type;
    int limit;
    const char* typed;
    const char* kept;
};

TEST_F(InputFieldTest, TypedTextIsCheckedAndCutToTheLimit) {
    // Characters that do not fit the type are dropped one by one and the rest is kept. In "-12a-3"
    // the minus counts only at the start, which gives "-123"; "1.5.2x" loses its second point and
    // the letter. In the pin case the "a" is dropped before it can use up the limit, so four
    // digits still fit.
    const LimitCase cases[] = {
        {"at the limit", InputField::ContentType::STANDARD, 5, "abcde", "abcde"},
        {"one past it", InputField::ContentType::STANDARD, 5, "abcdef", "abcde"},
        {"no limit", InputField::ContentType::STANDARD, 0, "abcdefghij", "abcdefghij"},
        // An emoji counts two UTF-16 units and is never cut in half.
        {"surrogate pair does not fit", InputField::ContentType::STANDARD, 3, "ab\xF0\x9F\x98\x80", "ab"},
        {"surrogate pair fits", InputField::ContentType::STANDARD, 4, "ab\xF0\x9F\x98\x80", "ab\xF0\x9F\x98\x80"},
        {"integer", InputField::ContentType::INTEGER_NUMBER, 0, "-12a-3", "-123"},
        {"decimal", InputField::ContentType::DECIMAL_NUMBER, 0, "1.5.2x", "1.52"},
        {"alphanumeric", InputField::ContentType::ALPHANUMERIC, 0, "ab_c 9!", "abc9"},
        {"name capitalises words", InputField::ContentType::NAME, 0, "  jOHN  smith1", "John Smith"},
        {"email", InputField::ContentType::EMAIL_ADDRESS, 0, "a..b@c@d.e f", "a.b@cd.ef"},
        {"pin", InputField::ContentType::PIN, 4, "12a345", "1234"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the field first, so that text kept under the previous type and limit does not
        // count against this case.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        ASSERT_TRUE(Ui().Type("Canvas/Field", c.typed));
        EXPECT_EQ(field->text, c.kept);
        // With no limit the left side is 0, so the check passes without measuring anything.
        EXPECT_LE(c.limit == 0 ? 0u : text::Utf16Length(field->text), static_cast<std::size_t>(c.limit));
    }
}

TEST_F(InputFieldTest, PasswordsShowMaskedAndTheLabelNeverAppliesTags) {
    field->contentType = InputField::ContentType::PASSWORD;
    // The accented letter takes two bytes, so this is seven bytes but six characters, and the
    // label must show six stars. The field itself keeps the plain text.
    ASSERT_TRUE(Ui().Type("Canvas/Field", "s3cr\xC3\xA9t"));
    EXPECT_EQ(field->text, "s3cr\xC3\xA9t");
    EXPECT_EQ(Ui().Text("Canvas/Field/Text"), "******");   // one per character, not per byte
    field->contentType = InputField::ContentType::STANDARD;
    field->SetText("<b>x</b>");
    // The label follows a change made from code at the next frame.
    StepFrames(1);
    EXPECT_EQ(field->textComponent->VisibleText(), "<b>x</b>");
}

TEST_F(InputFieldTest, EditingReportsChangesAndEndsOnSubmitOrBack) {
    ASSERT_TRUE(Ui().Type("Canvas/Field", "ab"));
    EXPECT_EQ(recorder->values, (std::vector<std::string>{"a", "ab"}));   // one report per character
    Input& in = GetEngine().GetInput();
    // The key goes down and up in separate frames, so that each change is seen by an update of its
    // own.
    in.InjectKeyDown(KeyCode::BACKSPACE);
    StepFrames(1);
    in.InjectKeyUp(KeyCode::BACKSPACE);
    StepFrames(1);
    EXPECT_EQ(field->text, "a");
    EXPECT_EQ(recorder->values.back(), "a");
    // The last argument submits the text, which ends editing.
    ASSERT_TRUE(Ui().Type("Canvas/Field", "c", true));
    EXPECT_FALSE(field->IsFocused());
    // Holds a single entry, so typing "ab" earlier did not count as an end of editing.
    EXPECT_EQ(recorder->ended, (std::vector<std::string>{"ac"}));

    // The back key ends editing and is not also taken as a back press by the screens.
    int backs = 0;
    // Serves only as owner of the handler below; the presses are counted in backs.
    auto counter = canvasObject->AddComponent<Recorder>();
    UiSystem::Current()->onBackKey.Add(*counter, [&backs]() { ++backs; });
    ASSERT_TRUE(Ui().Click("Canvas/Field"));
    EXPECT_TRUE(field->IsFocused());
    Ui().PressBack();
    EXPECT_FALSE(field->IsFocused());
    // The end is reported even though the text did not change this time.
    EXPECT_EQ(recorder->ended.size(), 2u);
    EXPECT_EQ(backs, 0);
    // No field has the focus now, so the same key reaches the screens.
    Ui().PressBack();
    EXPECT_EQ(backs, 1);
}

TEST_F(InputFieldTest, PlaceholderShowsOnlyWhileTheTextIsEmpty) {
    // The label's component is switched on and off, not its object, so the tests ask IsEnabled
    // after a frame has passed.
    auto placeholder = Make("Placeholder", Ref<GameObject>(field->GetGameObject()), {280, 40})->AddComponent<Text>();
    field->placeholder = placeholder;
    StepFrames(1);
    EXPECT_TRUE(placeholder->IsEnabled());
    field->SetText("x");
    StepFrames(1);
    EXPECT_FALSE(placeholder->IsEnabled());
}

class ToggleGroupTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        auto groupObject = Make("Graphics", {}, {600, 60});
        group = groupObject->AddComponent<ToggleGroup>();
        recorder = canvasObject->AddComponent<Recorder>();
        for (int i = 0; i < 3; ++i) {
            auto go = Make(std::string("Level") + std::to_string(i), groupObject, {100, 50}, {-200.0f + 200.0f * i, 0});
            go->AddComponent<Image>();
            auto t = go->AddComponent<Toggle>();
            // Written directly and before the group is set, so Level2 starts as the one that is
            // on. The tests then run a frame to let the group take this in.
            t->isOn = i == 2;
            t->group = group;
            toggles.push_back(t);
        }
        // Only the first toggle reports to the recorder, so flags tells the story of Level0 alone.
        toggles[0]->onValueChanged.Add(*recorder, &Recorder::OnFlag);
    }
    std::vector<bool> States() const {
        std::vector<bool> s;
        for (const auto& t : toggles) s.push_back(t->isOn);
        return s;
    }
    Ref<ToggleGroup> group;
    Ref<Recorder> recorder;
    std::vector<Ref<Toggle>> toggles;
};

TEST_F(ToggleGroupTest, OneToggleStaysOnAndEveryChangeIsReported) {
    StepFrames(1);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    ASSERT_TRUE(Ui().Click("Canvas/Graphics/Level0"));
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    // A tap on the one that is on keeps it on.
    ASSERT_TRUE(Ui().Click("Canvas/Graphics/Level0"));
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    // From code: switched off by another going on, the event fires with false.
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    // Level0 was clicked on, which gives true, and was switched off by Level1, which gives false.
    // The second tap changed nothing and left no entry.
    EXPECT_EQ(recorder->flags, (std::vector<bool>{true, false}));
    // A direct write is noticed and reported the next frame.
    toggles[0]->isOn = true;
    StepFrames(1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(recorder->flags, (std::vector<bool>{true, false, true}));
    // Without notification nothing is reported.
    toggles[2]->SetIsOnWithoutNotify(true);
    // The silent call on Level2 switches Level0 off and this one switches it on again, so two
    // unreported changes hide behind the unchanged count.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(recorder->flags.size(), 3u);
}

TEST_F(ToggleGroupTest, AllowSwitchOffLetsTheLastOneGo) {
    StepFrames(1);
    // Refused, because the group would be left with no toggle on. Once allowSwitchOff is set, the
    // same call goes through.
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn);
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

class SliderTest : public engine::testing::ScreenTest {};

TEST_F(SliderTest, ValueClampsReportsChangesAndFollowsThePointer) {
    auto go = Make("Volume", {}, {200, 20});
    go->AddComponent<Image>();
    auto slider = go->AddComponent<Slider>();
    auto fill = Make("Fill", go);
    slider->fillRect = Ref<RectTransform>(&RectOf(fill));
    std::vector<float> seen;
    auto owner = canvasObject->AddComponent<Recorder>();
    slider->onValueChanged.Add(*owner, [&seen](float v) { seen.push_back(v); });
    slider->SetValue(2.0f);
    // The value is clamped to the maximum of 1, and the report carries the clamped value, not the
    // 2 that was asked for.
    EXPECT_EQ(slider->value, 1.0f);
    slider->SetValue(1.0f);   // no change, no report
    EXPECT_EQ(seen, (std::vector<float>{1.0f}));
    slider->wholeNumbers = true;
    slider->maxValue = 10;
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value, 3.0f);
    // The fill ends at the value's share of the range: 3 of 10 puts the right anchor at 0.3.
    EXPECT_FLOAT_EQ(RectOf(fill).anchorMax.x, 0.3f);
    // Dragging to three quarters of the track.
    const Rect r = ScreenRectOf(go);
    ASSERT_TRUE(Ui().BeginDrag("Canvas/Volume"));
    // The point is an offset from the middle of the track, so a quarter of the width to the right
    // is three quarters along. That is 7.5 of 10, which whole numbers round to 8. Using the
    // measured width keeps this right if the canvas is scaled.
    Ui().MoveDragTo({r.width * 0.25f, 0});
    Ui().EndDrag();
    EXPECT_EQ(slider->value, 8.0f);
}

} // namespace
