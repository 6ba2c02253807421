/*
 * Checks the way from template text to live objects: JSON is parsed into a shared Template,
 * Instantiate turns that into game objects under the fixture's canvas, and the references, style
 * values and stored calls written in the text end up bound to the new copy. PanelScreen is the
 * component that receives them. Broken text goes through the same helpers, and there the logged
 * message is the result under test. The last tests turn to Resources, where parsed templates are
 * shared by path and released once only the cache holds them.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "../ui/ScreenFixture.h"

using namespace engine;

namespace {

/// A screen with references of every kind, as game screens have them.
class PanelScreen : public Component {
public:
    Ref<RectTransform> frame;
    OptRef<Text> lblTitle;
    Ref<Slider> bgmSlider;
    std::vector<Ref<Image>> icons;
    Ref<GameObject> closeButton;
    SpriteName background;
    TemplateName rowTemplate;
    std::vector<std::string> labels;
    Color tint;
    // Left out of ENGINE_FIELDS below, like lastVolume: the stored calls write these two and the
    // tests read them back, so no template sets them.
    int shown = 0;
    // -1 lies outside the slider's 0 to 1 range, so it cannot be mistaken for a volume that was
    // passed on.
    float lastVolume = -1.0f;
    void Show() { ++shown; }
    void SetVolume(float v) { lastVolume = v; }
};
// Template text refers to members by these names, so renaming one also means changing PANEL and
// the bad cases.
ENGINE_FIELDS(PanelScreen, frame, lblTitle, bgmSlider, icons, closeButton, background, rowTemplate, labels, tint)
ENGINE_METHODS(PanelScreen, Show, SetVolume)

class TemplateTest : public engine::testing::ScreenTest {
protected:
    // The type must be registered before the first Parse, because a component key in the text is
    // looked up by its registered name and is otherwise reported as an unknown component type.
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        GetEngine().GetTypes().Register<PanelScreen>("PanelScreen");
    }
    // The fixed path "Test/Inline" is part of the checks: the expected messages quote it, and the
    // self nesting case refers to it to make a template contain itself.
    std::shared_ptr<const Template> Parse(const std::string& text) {
        return GetEngine().GetSystem<TemplateLibrary>()->Parse(text, "Test/Inline");
    }
    // Gives an empty reference when the text does not parse. With activate false the root stays
    // inactive even if the text says "active": true, which lets a test look at the bindings before
    // the object first wakes.
    Ref<GameObject> Build(const std::string& text, bool activate = true) {
        auto tpl = Parse(text);
        return tpl ? Instantiate(*tpl, Ref<Transform>(canvasObject->GetTransform()), activate) : Ref<GameObject>();
    }
};

// The two children named Icon make the [0] and [1] in the paths necessary. One stored call has an
// empty target and the other has none; both must reach the PanelScreen on the root. Frame hangs
// from the top left corner, so its lower edge is 20 + 200 = 220 below the panel's top. The test
// expects that edge at 500, which takes a canvas 720 high for granted.
const char* PANEL = R"({
  "template": 1,
  "styles": {"caption": {"Text": {"fontSize": 30, "color": "#FF8000FF"}}},
  "root": {
    "name": "Panel",
    "active": true,
    "rect": {"anchor": "stretch"},
    "PanelScreen": {
      "frame": "Frame", "lblTitle": "Frame/Title", "bgmSlider": "Frame/Sliders/BGM",
      "icons": ["Frame/Icon[0]", "Frame/Icon[1]"], "closeButton": "Frame/Close",
      "background": "sample_panel", "rowTemplate": "Samples/SampleRow",
      "labels": ["a", "b"], "tint": [1, 0.5, 0, 1]
    },
    "children": [
      {"name": "Frame", "rect": {"anchor": "top-left", "pos": [10, -20], "size": [300, 200]}, "children": [
        {"name": "Title", "style": "caption", "Text": {"text": "Hello", "fontSize": 32}},
        {"name": "Icon", "Image": {"sprite": "sample_icon"}},
        {"name": "Icon", "Image": {"sprite": "sample_check"}},
        {"name": "Sliders", "children": [{"name": "BGM", "Slider": {"value": 0.5,
            "onValueChanged": [{"target": "", "call": "PanelScreen.SetVolume"}]}}]},
        {"name": "Close", "Image": {}, "Button": {"onClick": [{"call": "PanelScreen.Show"}]}}
      ]}
    ]
  }
})";

TEST_F(TemplateTest, FieldsStylesAndReferencesComeFromTheTemplate) {
    Ref<GameObject> panel = Build(PANEL, false);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->ActiveSelf());
    auto screen = panel->GetComponent<PanelScreen>();
    // Bound while inactive, to the objects of this copy.
    ASSERT_TRUE(screen->frame);
    // Compares addresses, not names: a reference bound to an equally named object of another copy
    // would pass a name check.
    EXPECT_EQ(&screen->frame->GetGameObject(), &panel->GetTransform().Find("Frame")->GetGameObject());
    ASSERT_TRUE(screen->bgmSlider);
    EXPECT_EQ(screen->bgmSlider->GetGameObject().name, "BGM");
    ASSERT_EQ(screen->icons.size(), 2u);
    // The index counts siblings of the same name in the order of the text, so [1] is the second
    // Icon, the one with the check sprite.
    EXPECT_EQ(screen->icons[1]->sprite.Str(), "sample_check");
    EXPECT_EQ(screen->closeButton->name, "Close");
    EXPECT_EQ(screen->background.Str(), "sample_panel");
    EXPECT_EQ(screen->rowTemplate.Str(), "Samples/SampleRow");
    EXPECT_EQ(screen->labels, (std::vector<std::string>{"a", "b"}));
    // The text gives tint as numbers from 0 to 1, and 0.5 * 255 = 127.5 becomes 128, hex 80.
    EXPECT_EQ(screen->tint.ToHex(), "#FF8000FF");
    // The style gives the colour; the node's own value wins over the style's size.
    EXPECT_EQ(screen->lblTitle->fontSize, 32);
    EXPECT_EQ(screen->lblTitle->color.ToHex(), "#FF8000FF");
    // Building must not run the stored calls. This also sets the starting point for the click
    // below, which needs the panel active.
    EXPECT_EQ(screen->shown, 0);
    // Stored calls reach the screen; the slider passes its value.
    panel->SetActive(true);
    ASSERT_TRUE(Ui().Click("Canvas/Panel/Frame/Close"));
    EXPECT_EQ(screen->shown, 1);
    // 0.8 differs from the 0.5 in the template; a slider reports only a real change, so setting
    // 0.5 again would prove nothing.
    screen->bgmSlider->SetValue(0.8f);
    EXPECT_FLOAT_EQ(screen->lastVolume, 0.8f);
    // Local placement is kept under the parent.
    EXPECT_EQ(ScreenRectOf(Ref<GameObject>(screen->frame->GetGameObject())), (Rect{10, 500, 300, 200}));
}

// Instantiate has two sources here: a parsed template, which holds paths to resolve, and a live
// object, whose references already point at the original and must be redirected to the matching
// parts of the copy.
TEST_F(TemplateTest, TwoCopiesAreIndependentAndALiveCopyRemapsItsReferences) {
    auto tpl = Parse(PANEL);
    Ref<GameObject> a = Instantiate(*tpl, Ref<Transform>(canvasObject->GetTransform()));
    Ref<GameObject> b = Instantiate(*tpl, Ref<Transform>(canvasObject->GetTransform()));
    auto sa = a->GetComponent<PanelScreen>();
    auto sb = b->GetComponent<PanelScreen>();
    EXPECT_NE(sa->frame.Get(), sb->frame.Get());
    EXPECT_TRUE(sb->frame->IsChildOf(b->GetTransform()));
    // Instantiate of a live object copies the RectTransform and points references at the copies.
    Ref<GameObject> c = Instantiate(*a, Ref<Transform>(canvasObject->GetTransform()));
    auto sc = c->GetComponent<PanelScreen>();
    // Looks at the transform the copied object really owns, since a plain Transform in its place
    // would lose the anchors and size.
    ASSERT_TRUE(dynamic_cast<RectTransform*>(&sc->frame->GetGameObject().GetTransform()));
    EXPECT_TRUE(sc->frame->IsChildOf(c->GetTransform()));
    EXPECT_EQ(static_cast<RectTransform&>(*sc->frame).sizeDelta, glm::vec2(300, 200));
    // All three copies are named Panel under the same canvas, so the index follows the order of
    // creation: a is 0, b is 1 and c is 2.
    ASSERT_TRUE(Ui().Click("Canvas/Panel[2]/Frame/Close"));
    EXPECT_EQ(sc->shown, 1);
    // The button's stored call was redirected too. Had it kept its old target, the click on c
    // would have counted here.
    EXPECT_EQ(sa->shown, 0);
}

// The error text needs to be only a part of the logged message, so a case can leave out the
// template and object that stand before it.
struct BadCase {
    const char* name;
    const char* root;   // the "root" object
    const char* error;
};

TEST_F(TemplateTest, MistakesAreReportedWithTemplateObjectAndField) {
    const BadCase cases[] = {
        {"unknown type", R"({"name": "R", "Imagee": {}})", "unknown component type 'Imagee'"},
        {"unknown field", R"({"name": "R", "Image": {"sprit": "x"}})", "Image has no field 'sprit'"},
        {"wrong value", R"({"name": "R", "Image": {"fillAmount": "full"}})", "Image.fillAmount: expected a number"},
        {"bad enum name", R"({"name": "R", "Image": {"type": "FILL"}})", "'FILL' is not one of SIMPLE"},
        {"unknown node key", R"({"name": "R", "colour": 1})", "unknown key 'colour'"},
        {"bad anchor", R"({"name": "R", "rect": {"anchor": "middle"}})", "rect.anchor must be one of"},
        {"missing sprite", R"({"name": "R", "Image": {"sprite": "no_such_sprite"}})",
         "sprite 'no_such_sprite' is not in sprites/manifest.json"},
        {"missing template", R"({"name": "R", "PanelScreen": {"rowTemplate": "Nope/Nothing"}})",
         "template 'Nope/Nothing' does not exist"},
        {"unbound reference", R"({"name": "R", "PanelScreen": {"frame": "Nowhere"}})", "unbound reference: no object at 'Nowhere'"},
        {"ambiguous reference", R"({"name": "R", "PanelScreen": {"frame": "A"}, "children": [{"name": "A"}, {"name": "A"}]})",
         "'A' is ambiguous: 2 objects named A"},
        {"wrong component", R"({"name": "R", "PanelScreen": {"bgmSlider": "A"}, "children": [{"name": "A"}]})",
         "'A' has no Slider"},
        {"required reference left out", R"({"name": "R", "PanelScreen": {}})", "(PanelScreen).frame: required reference is not set"},
        {"unknown method", R"({"name": "R", "Button": {"onClick": [{"call": "PanelScreen.Explode"}]}})",
         "PanelScreen declares no method Explode"},
        {"call target without the type", R"({"name": "R", "Button": {"onClick": [{"call": "PanelScreen.Show"}]}})",
         "has 0 PanelScreen components"},
        {"abstract type", R"({"name": "R", "Graphic": {}})", "cannot be created (abstract)"},
        {"a key with a control character", R"({"name": "R", "co\u0007lor": 1})", "unknown key 'co\\x07lor'"},
        {"self nesting", R"({"name": "R", "children": [{"template": "Test/Inline"}]})", "'Test/Inline' contains itself"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectError(c.error);
        // Wraps the case as {"template": 1, "root": ...}. The built object is ignored, so these
        // cases fix only what is logged, not whether a faulty template still yields an object.
        const std::string text = std::string(R"({"template": 1, "root": )") + c.root + "}";
        Build(text);
    }
    ExpectError("required reference is not set");   // the cases leave other references out too
    // Every message names its template and the object.
    EXPECT_TRUE(LogContains(LogLevel::ERROR, "template Test/Inline: R (PanelScreen).frame: unbound reference"));
}

TEST_F(TemplateTest, TextThatIsNoTemplateBuildsNothingAndSaysWhere) {
    // The text is a std::string because one case contains a NUL byte, where a C string would end
    // and hide the junk behind it.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // The two enclosing objects are levels 1 and 2, so the 63rd bracket opens level 65, the first
    // past the limit of 64. With 43 characters before the brackets it stands at column 43 + 63 =
    // 106, the column expected below. Editing the prefix moves that number.
    const std::string deep = R"({"template": 1, "root": {"name": "R", "x": )" + std::string(70, '[') + std::string(70, ']') + "}}";
    // The columns count from 1: the complete template in the NUL case is 38 characters long, so
    // the NUL is at column 39.
    const Case cases[] = {
        {"cut short", R"({"template": 1, "root": {"name": )", "template Test/Inline: (root): invalid JSON: parse error at line 1"},
        {"nested too deep", deep, "template Test/Inline: (root): nesting deeper than 64 at line 1, column 106"},
        {"no template key", R"({"root": {}})", "template Test/Inline: (root): not a template"},
        {"NUL then more", std::string(R"({"template": 1, "root": {"name": "R"}})") + '\0' + "\x01junk",
         "template Test/Inline: (root): invalid JSON: NUL byte at line 1, column 39"},
        {"junk after the template", R"({"template": 1, "root": {"name": "R"}}])", "expected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectError(c.error);
        // Null is what Build relies on to return an empty reference instead of instantiating.
        EXPECT_EQ(Parse(c.text), nullptr);
    }
}

TEST_F(TemplateTest, NestedTemplatesTakeOverridesAndKeepTheirOwnPaths) {
    // Shows both ways to change a nested template: "overrides" is keyed by paths inside it, while
    // keys on the node itself, such as "rect" and "Image", apply to its root object.
    const char* text = R"({"template": 1, "root": {"name": "List", "children": [
        {"template": "Samples/SampleRow", "name": "Row", "rect": {"pos": [0, 10]},
         "overrides": {"Label": {"Text": {"text": "Override"}}, "Icon": {"active": false}}},
        {"template": "Samples/SampleRow", "name": "Row", "Image": {"color": "#FF0000FF"}}
    ]}})";
    Ref<GameObject> list = Build(text);
    ASSERT_TRUE(list);
    EXPECT_EQ(Ui().Text("Canvas/List/Row[0]/Label"), "Override");
    // The second row still has the text of the template itself, so the first row's override did
    // not leak into the shared parsed data.
    EXPECT_EQ(Ui().Text("Canvas/List/Row[1]/Label"), "Row");
    EXPECT_FALSE(Ui().IsShown("Canvas/List/Row[0]/Icon"));
    EXPECT_TRUE(Ui().IsShown("Canvas/List/Row[1]/Icon"));
    EXPECT_EQ(Ui().Tint("Canvas/List/Row[1]").ToHex(), "#FF0000FF");
    EXPECT_EQ(RectOf(Ui().Find("Canvas/List/Row[0]")).anchoredPosition, glm::vec2(0, 10));
}

TEST_F(TemplateTest, ParsedTemplatesAreSharedByPath) {
    auto a = Resources::Load("Samples/SampleRow");
    auto b = Resources::Load("Samples/SampleRow");
    ASSERT_TRUE(a);
    // Equal pointers mean the second Load came from the cache; a second parse would give an equal
    // template at another address.
    EXPECT_EQ(a.get(), b.get());
    ExpectError("template Samples/Nothing does not exist");
    EXPECT_FALSE(Resources::Load("Samples/Nothing"));
}

TEST_F(TemplateTest, ReleasingKeepsHeldTemplatesAndDropsTheRestWithTheirNestedOnes) {
    // Weak pointers let the test watch the templates without keeping them alive. The pointer
    // returned by Load is gone at the end of the statement, so from then on the cache keeps the
    // screen.
    std::weak_ptr<const Template> screen = Resources::Load("Samples/SampleScreen");
    std::weak_ptr<const Template> row = Resources::Load("Samples/SampleRow");
    auto held = Resources::Load("Samples/SampleRow");
    ExpectError("template Samples/Nothing does not exist");
    EXPECT_FALSE(Resources::Load("Samples/Nothing"));
    ASSERT_FALSE(screen.expired());

    // The screen is held by the cache alone; the row also by the screen and by this test.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(screen.expired());
    EXPECT_FALSE(row.expired());
    // The held row kept its cache entry too. If only the entry had been dropped, this Load would
    // parse a second row beside the held one.
    EXPECT_EQ(Resources::Load("Samples/SampleRow").get(), held.get());

    held.reset();
    // The screen that nested the row is already gone, so dropping the test's pointer leaves only
    // the cache and the row is released now.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(row.expired());
    // The remembered failure for Samples/Nothing is not counted as a released template.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u);
    // A failed load stays known: asking again reports nothing new and still gives null.
    EXPECT_FALSE(Resources::Load("Samples/Nothing"));
    // A released template parses again on the next load and builds as before.
    Ref<GameObject> copy = Instantiate(Resources::Load("Samples/SampleScreen"), Ref<Transform>(canvasObject->GetTransform()));
    ASSERT_TRUE(copy);
    // The row had expired as well, so this text shows that the nested template was loaded again
    // along with the screen.
    EXPECT_EQ(Ui().Text("Canvas/SampleScreen/List/Content/Row[1]/Label"), "Second row");
}

} // namespace
