/*
 * Drives a complete sample screen as a user would, then checks its rendered pixels. The fixture
 * loads the prefab under the canvas, so its objects have paths starting with Canvas/SampleScreen.
 * The tests act through the UI driver and step time so that animations, scrolling and sprite
 * changes can run. The last test saves a screenshot, decodes it, and looks for drawn text inside
 * each language label.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <filesystem>
#include <fstream>

#include "engine/device/Input.h"
#include "engine/graphics/Texture.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

/// The sample screen shipped for tests (assets/Samples): every control, a popup with an animator,
/// a scroll list of nested rows, and a label in each script the app's languages use.
class SampleScreenTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        // The canvas must exist before the sample can be placed under it.
        ScreenTest::OnEngineStarted();
        screen = Instantiate(Resources::Load("Samples/SampleScreen"), Ref<Transform>(canvasObject->GetTransform()));
    }
    Ref<GameObject> screen;
};

TEST_F(SampleScreenTest, ThePopupOpensFromAButtonAndClosesThroughItsAnimator) {
    // Ends the test at once if the sample did not load, since each path below depends on it.
    ASSERT_TRUE(screen);
    EXPECT_FALSE(Ui().IsShown("Canvas/SampleScreen/Popup"));
    ASSERT_TRUE(Ui().ClickButton("Options"));
    EXPECT_TRUE(Ui().IsShown("Canvas/SampleScreen/Popup"));
    auto animator = Ui().Find("Canvas/SampleScreen/Popup")->GetComponent<Animator>();
    EXPECT_EQ(animator->CurrentState(), "Show");
    // The dimmer covers the screen behind the popup.
    EXPECT_NONFATAL_FAILURE(Ui().Click("Canvas/SampleScreen/Buttons/Play"), "is covered by 'Canvas/SampleScreen/Popup/Dimmer'");
    // Long enough for the opening animation to finish and hand over to Idle.
    Ui().StepSeconds(0.3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    ASSERT_TRUE(Ui().Click("Canvas/SampleScreen/Popup/Frame/Close"));
    StepFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Hide");
    Step(0.25);
    EXPECT_FALSE(Ui().IsShown("Canvas/SampleScreen/Popup"));   // the state's end event hid it
    // With the popup gone its dimmer no longer covers the button, so a click that was refused
    // earlier now lands.
    ASSERT_TRUE(Ui().ClickButton("Play"));
}

TEST_F(SampleScreenTest, FieldsTogglesListAndStickRespond) {
    ASSERT_TRUE(Ui().Type("Canvas/SampleScreen/NameField", "jane doe-x"));
    // The field capitalises each word and drops the dash, so what is shown differs from what was
    // typed.
    EXPECT_EQ(Ui().Text("Canvas/SampleScreen/NameField/Text"), "Jane Doex");
    EXPECT_FALSE(Ui().Find("Canvas/SampleScreen/NameField/Placeholder")->GetComponent<Text>()->IsEnabled());

    auto low = Ui().Find("Canvas/SampleScreen/Quality/Low")->GetComponent<Toggle>();
    auto high = Ui().Find("Canvas/SampleScreen/Quality/High")->GetComponent<Toggle>();
    EXPECT_TRUE(high->isOn);
    ASSERT_TRUE(Ui().Toggle("Canvas/SampleScreen/Quality/Low"));
    EXPECT_TRUE(low->isOn);
    // Turning Low on must turn High off, without High being touched.
    EXPECT_FALSE(high->isOn);

    // The index picks among siblings of the same name and starts at zero, so 2 is the third row.
    EXPECT_EQ(Ui().Text("Canvas/SampleScreen/List/Content/Row[2]/Label"), "Third row");
    auto list = Ui().Find("Canvas/SampleScreen/List")->GetComponent<ScrollRect>();
    // 1 is the top of the list. Dragging upwards scrolls towards the end, which lowers the value.
    EXPECT_FLOAT_EQ(list->GetVerticalNormalizedPosition(), 1.0f);
    ASSERT_TRUE(Ui().Drag("Canvas/SampleScreen/List", {0, 200}));
    Step(1.0);
    EXPECT_LT(list->GetVerticalNormalizedPosition(), 0.5f);

    ASSERT_TRUE(Ui().BeginDrag("Canvas/SampleScreen/Stick"));
    Ui().MoveDragTo({-80, 0});
    EXPECT_NEAR(GetEngine().GetInput().GetAxis("SampleX"), -1.0f, 0.01f);
    Ui().EndDrag();
    // Letting go must bring the axis back to exactly zero.
    EXPECT_EQ(GetEngine().GetInput().GetAxis("SampleX"), 0.0f);

    const std::string first = Ui().Sprite("Canvas/SampleScreen/Spinner");
    Step(0.2);
    EXPECT_NE(Ui().Sprite("Canvas/SampleScreen/Spinner"), first);
}

struct ScriptLabel {
    // Also the name of the label's object under Languages.
    const char* name;
    FontFace face;
};

TEST_F(SampleScreenTest, RendersToAPngWithEveryScriptDrawnInItsFont) {
    const ScriptLabel labels[] = {
        {"Latin", FontFace::LATIN}, {"Devanagari", FontFace::DEVANAGARI}, {"Thai", FontFace::THAI},
        {"CJK", FontFace::CJK_SC},  {"Hangul", FontFace::CJK_KR},
    };
    StepFrames(2);
    const std::string png = DataDir() + "/sample.png";
    auto* render = GetEngine().GetSystem<RenderSystem>();
    ASSERT_TRUE(render->SaveScreenshot(png));
    std::ifstream in(png, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pixels picture;
    ASSERT_TRUE(DecodeImage(bytes, picture));
    // The pixel arithmetic below has 1280 and 720 written in, so any other size must stop the test
    // here.
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    for (const ScriptLabel& l : labels) {
        SCOPED_TRACE(l.name);
        auto label = Ui().Find(std::string("Canvas/SampleScreen/Languages/") + l.name)->GetComponent<Text>();
        // The script's characters were laid out in their own face...
        const TextLayout& layout = label->GetLayout();
        ASSERT_EQ(layout.lines.size(), 1u);
        bool usesFace = false;
        // One matching run is enough, as a label may mix scripts and so use several faces.
        for (const ShapedRun& run : layout.lines[0].runs) usesFace |= run.face == l.face;
        EXPECT_TRUE(usesFace);
        // ...and drawn: light glyph pixels on the dark background inside the label.
        const Rect r = RectOf(Ref<GameObject>(label->GetGameObject())).GetScreenRect();
        int ink = 0;
        // Screen y grows upwards while picture rows run from the top, so the range is flipped: a
        // label at y 100 with height 30 covers rows 590 to 619. The loops rely on the label lying
        // wholly inside the picture.
        for (int y = static_cast<int>(720 - r.y - r.height); y < static_cast<int>(720 - r.y); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                // Four bytes per pixel, with rows stored one after another.
                const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(y) * 1280 + static_cast<std::size_t>(x)) * 4];
                // All three channels must be bright, which leaves out the dark background and
                // strongly coloured pixels.
                if (p[0] > 180 && p[1] > 180 && p[2] > 180) ++ink;
            }
        EXPECT_GT(ink, 150);
    }
}

} // namespace
