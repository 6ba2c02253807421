/*
 * Checks small widgets one by one on the manager's canvas: the AR toggle, spinner, text style,
 * nickname popup and text popup. The toggle, spinner and label are built by hand with Under, while
 * the two popups are made from their templates. Frames are stepped after components are added,
 * because their start-up work runs in the frame loop. The nickname test also needs the first page
 * and the busy overlay loaded, and reads what was sent from the log.
 */
#include <gtest/gtest.h>

#include "ScreenManagerFixture.h"
#include "engine/core/Transform.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/SLogger.h"
#include "ui/framework/LoadingObject.h"
#include "ui/framework/ToggleAR.h"
#include "ui/framework/UITextStyleSettings.h"
#include "ui/framework/UiLoadingProcess.h"
#include "ui/framework/UiNickname.h"
#include "ui/framework/UiTextPopUp.h"

namespace {

using engine::Ref;

class SmallWidgetsTest : public screentest::ScreenManagerTest {
protected:
    // Needs no loaded page, since the canvas comes with the manager's own template.
    Ref<engine::GameObject> Under(const std::string& name) {
        return engine::GameObject::Create(name, Ref<engine::Transform>(ui->canvas->GetTransform()));
    }
};

TEST_F(SmallWidgetsTest, TheArToggleStartsFromTheStoredSettingAndStoresEachChangeAtOnce) {
    const Ref<engine::GameObject> object = Under("AR");
    const Ref<engine::Toggle> toggle = object->AddComponent<engine::Toggle>();
    const Ref<ToggleAR> ar = object->AddComponent<ToggleAR>();
    StepFrames(2);
    EXPECT_FALSE(toggle->IsOn()) << "nothing stored: off";
    EXPECT_FALSE(ar->isAR);
    EXPECT_EQ(ar->toggle, toggle);
    toggle->SetIsOn(true);
    // The fallback of -1 tells a missing entry from a stored 0, so the later check for 0 proves
    // that switching off was written too.
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(ToggleAR::AR_MODE, -1), 1);
    toggle->SetIsOn(false);
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(ToggleAR::AR_MODE, -1), 0);

    // Stored on: a new toggle starts on, and switching it off clears isAR.
    GetEngine().GetPrefs().SetInt(ToggleAR::AR_MODE, 1);
    const Ref<engine::GameObject> second = Under("AR2");
    const Ref<engine::Toggle> toggle2 = second->AddComponent<engine::Toggle>();
    // Set on the field before ToggleAR is added, so the on state found below can come just from
    // the stored 1.
    toggle2->isOn = false;
    const Ref<ToggleAR> ar2 = second->AddComponent<ToggleAR>();
    StepFrames(2);
    EXPECT_TRUE(toggle2->IsOn());
    EXPECT_TRUE(ar2->isAR);
    toggle2->SetIsOn(false);
    EXPECT_FALSE(ar2->isAR);
    EXPECT_EQ(GetEngine().GetPrefs().GetInt(ToggleAR::AR_MODE, -1), 0);
}

TEST_F(SmallWidgetsTest, TheSpinnerTurnsOnceASecondAndTheStyleIsItalicWithTightSpacing) {
    const Ref<engine::GameObject> spinner = Under("Spinner");
    spinner->AddComponent<LoadingObject>();
    SetFrameLength(1.0 / 30);
    StepFrames(2);   // the first frame after creation does not update it yet
    const float before = glm::degrees(glm::eulerAngles(spinner->GetTransform().localRotation).z);
    StepFrames(1);
    const float after = glm::degrees(glm::eulerAngles(spinner->GetTransform().localRotation).z);
    // One turn a second is 360 degrees, so a frame of 1/30 second turns 360 / 30 = 12 degrees. The
    // sign matters too: the z angle must grow.
    EXPECT_NEAR(after - before, 12.0f, 1e-3f);

    const Ref<engine::GameObject> label = Under("Label");
    const Ref<engine::Text> text = label->AddComponent<engine::Text>();
    label->AddComponent<UITextStyleSettings>();
    StepFrames(2);
    EXPECT_EQ(text->fontStyle, engine::Text::FontStyle::ITALIC);
    EXPECT_EQ(text->characterSpacing, UITextStyleSettings::CHARACTER_SPACING);
}

TEST_F(SmallWidgetsTest, RegisterSendsTheNameAsTypedWithinTheFieldsLimitAndShowsTheBusyOverlay) {
    LoadFirstPage();
    ui->StartRoutine(ui->LoadAssetLoadingProcess());
    // The overlay is made over several steps, and Register needs it in place before the first
    // click.
    ASSERT_TRUE(StepUntil([this] { return static_cast<bool>(ui->loadingProcess); }));
    ui->titleScreen->Hide();   // the busy overlay shows past the title screen
    const Ref<engine::GameObject> popup = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/Nickname"),
                                                              Ref<engine::Transform>(ui->canvas->GetTransform()));
    const Ref<UiNickname> nickname = popup->GetComponent<UiNickname>();
    ASSERT_TRUE(nickname);
    nickname->Show();
    server::SLogger::isDebug = true;   // requests are written to the log
    const struct {
        std::string typed;
        std::string sent;
    } rows[] = {
        {"", ""},
        {" <b>Ann</b> ", " <b>Ann</b> "},
        // Twelve UTF-16 units: the emoji counts two and is not cut in half.
        {"abcdefghijk\xF0\x9F\x98\x80", "abcdefghijk"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        // In the last row 11 letters and an emoji of two units make 13, one over the limit, so the
        // whole emoji is dropped and 11 letters are sent.
        nickname->nickname->text = r.typed;   // as if pasted past the field's own cut
        ASSERT_TRUE(Ui().Click("UIManager/Canvas/Nickname/Frame/Register"));
        // The log keeps growing over the rows, so a count of 1 works because the sent names
        // differ. The closing quote in the needle keeps the empty name from matching the longer
        // ones.
        EXPECT_EQ(LogCount("\"n\":\"" + r.sent + "\""), 1);
        EXPECT_TRUE(Shown(ui->loadingProcess));
        // Takes the overlay down, so that the next row's check cannot pass on the one left by this
        // row.
        ui->ActivateLoadingProcess(false, true);
    }
    // The flag is static and would otherwise stay on after this test.
    server::SLogger::isDebug = false;
    nickname->EmptyInputField();
    EXPECT_EQ(nickname->nickname->text, "");
    nickname->Hide();
    EXPECT_FALSE(Shown(nickname));
}

TEST_F(SmallWidgetsTest, TheTextPopupShowsItsContent) {
    const Ref<engine::GameObject> popup = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/TextPopUp"),
                                                              Ref<engine::Transform>(ui->canvas->GetTransform()));
    const Ref<UiTextPopUp> text = popup->GetComponent<UiTextPopUp>();
    ASSERT_TRUE(text);
    text->SetLabelContent("Line one\nLine two");
    EXPECT_EQ(text->lblText->text, "Line one\nLine two");
}

} // namespace
