/*
 * Checks that a text element replaces its template with the label whose key is the element's own
 * name. The labels come from the tables in the database holder, and they are read once, when the
 * component first starts. Tables must therefore be installed before the frame in which a text
 * starts; one installed later reaches only the texts that have not started. One test does this on
 * a real screen in two languages, the other on single labels built by hand.
 */
#include "data/UiTextAutoSetup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestTables.h"
#include "control/AppScenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/device/Screen.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/template/Template.h"
#include "../../engine/ui/ScreenFixture.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

class UiTextAutoSetupTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        // The base class does its own start-up work here too, so this override has to call it as
        // well as register the app's types.
        ScreenTest::OnEngineStarted();
        AppScenes::RegisterTypes(GetEngine().GetTypes());
    }

    // Makes a copy of a prefab under the test canvas and switches it on, whatever active state the
    // prefab was saved with. The result can be null, so callers assert on it before use.
    engine::Ref<engine::GameObject> Show(const std::string& path) {
        engine::Ref<engine::GameObject> screen =
            engine::Instantiate(engine::Resources::Load(path), engine::Ref<engine::Transform>(canvasObject->GetTransform()));
        if (screen) screen->SetActive(true);
        return screen;
    }

    /// A text element named `key` with the template text "template".
    engine::Ref<engine::Text> Label(const std::string& key, bool richText, bool active = true) {
        engine::Ref<engine::GameObject> go = engine::RectTransform::CreateObject(key, engine::Ref<engine::Transform>(canvasObject->GetTransform()));
        engine::Ref<engine::Text> text = go->AddComponent<engine::Text>();
        text->text = "template";
        text->supportRichText = richText;
        go->AddComponent<UiTextAutoSetup>();
        // An inactive object does not start its components, so a label made with active = false
        // keeps its template until a test switches it on.
        go->SetActive(active);
        return text;
    }
};

TEST_F(UiTextAutoSetupTest, TheLoginModeChooserShowsTheWordsOfTheLoadedLanguage) {
    struct Case {
        const char* folder;
        const char* question;
        const char* account;
        const char* guest;
    };
    const Case cases[] = {
        {"/DB_jp/", "どの方法でプレイしますか？", "アカウントを使う", "ゲストでプレイ"},
        {"/DB_th/", "คุณต้องการเล่นแบบไหน?", "ใช้บัญชีของฉัน", "เล่นในฐานะผู้เยี่ยมชม"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Comes before the screen is created, since its texts fill themselves a single time.
        testtables::InstallShippedLabels(c.folder);
        engine::Ref<engine::GameObject> screen = Show("Vexmar/Prefabs/UI/SelectLoginMode");
        ASSERT_TRUE(screen);
        StepFrames(2);
        const std::string root = "Canvas/SelectLoginMode/Frame/";
        EXPECT_EQ(Ui().Text(root + "lbl_choose_login_mode"), c.question);
        EXPECT_EQ(Ui().Text(root + "Account/lbl_use_my_account"), c.account);
        EXPECT_EQ(Ui().Text(root + "Guest/lbl_play_as_guest"), c.guest);
        const std::string shot = DataDir() + "/select-login-mode.png";
        ASSERT_TRUE(engine::RenderSystem::Current()->SaveScreenshot(shot));
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
        // The old screen has to be gone before the next case, because both cases look up their
        // texts by the same paths; the extra frame lets the destruction take effect.
        engine::Destroy(screen);
        StepFrames(1);
    }
}

TEST_F(UiTextAutoSetupTest, ATextFillsItselfOnceWhenItFirstStarts) {
    testtables::Install(testtables::MakeTables());
    engine::Ref<engine::Text> okay = Label("lbl_okay", true);
    engine::Ref<engine::Text> lines = Label("lbl_lines", false);
    engine::Ref<engine::Text> unknown = Label("lbl_unknown", true);
    engine::Ref<engine::Text> emptyRich = Label("lbl_empty", true);
    engine::Ref<engine::Text> emptyBasic = Label("lbl_empty", false);
    engine::Ref<engine::Text> later = Label("lbl_okay", true, false);
    EXPECT_EQ(okay->text, "template") << "nothing before it starts";
    StepFrames(1);
    EXPECT_EQ(okay->text, "Okay");
    EXPECT_EQ(lines->text, "A\nB");
    EXPECT_EQ(unknown->text, "lbl_unknown") << "a key without a row shows the key";
    EXPECT_EQ(emptyRich->text, "template") << "a rich-text label keeps its template text for an empty row";
    EXPECT_EQ(emptyBasic->text, "") << "a basic text takes the row whatever it is";
    EXPECT_EQ(later->text, "template");

    // Another language reaches only the texts that start after it.
    DatabaseTables other;
    // The new labels say "Oke" for the same key that gave "Okay", so the text shown tells which
    // set was read and when.
    testtables::Parse(other, "B_UIs", R"({"c":[{"n":"lbl_none","co":""},{"n":"lbl_okay","co":"Oke"}]})");
    testtables::Install(std::move(other));
    later->GetGameObject().SetActive(true);
    StepFixed(2);
    EXPECT_EQ(okay->text, "Okay");
    EXPECT_EQ(later->text, "Oke");
    // Switching the object off and on must not run its start again. The holder has "Oke" by now,
    // so a second fill would show up as that word.
    okay->GetGameObject().SetActive(false);
    okay->GetGameObject().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(okay->text, "Okay") << "set once";
}

} // namespace
