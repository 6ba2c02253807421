/*
 * Checks which object receives a pointer press, drag, touch or back key, and what the UI test
 * driver reports when a click cannot land. Input is injected in window coordinates and takes
 * effect when a frame is stepped, so each helper injects one state and then steps once. A Counter
 * on the canvas gathers clicks and drags from a centred Play button and from objects the tests
 * add. Driver refusals are themselves test failures, so they are caught with
 * EXPECT_NONFATAL_FAILURE and matched by a part of their message.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "engine/device/Input.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

/// Counts clicks and drags that reach it.
class Counter : public Component {
public:
    int clicks = 0;
    int drags = 0;
    void Click() { ++clicks; }
    // The position is ignored, but the parameter is needed to match what onDrag passes.
    void Drag(glm::vec2) { ++drags; }
};

class InputRoutingTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        // The base must run first, because canvasObject is used on the next line.
        ScreenTest::OnEngineStarted();
        counter = canvasObject->AddComponent<Counter>();
        auto go = Make("Play", {}, {200, 80});
        go->AddComponent<Image>();
        button = go->AddComponent<Button>();
        button->onClick.Add(*counter, &Counter::Click);
        // The label covers the whole button. It does not take the pointer, so presses still reach
        // the button, and its text is what ClickButton searches for.
        auto label = Make("Label", go, {200, 80})->AddComponent<Text>();
        label->text = "Play";
    }
    // Points are in screen space (y up); Input takes window coordinates (y down).
    void PressAt(glm::vec2 p) {
        GetEngine().GetInput().InjectPointer(UiSystem::InputFromScreen(p), true);
        StepFrames(1);
    }
    // The pointer is still held down here: injecting a pressed pointer at a new place is what
    // makes a move, and possibly a drag, after PressAt.
    void MoveTo(glm::vec2 p) {
        GetEngine().GetInput().InjectPointer(UiSystem::InputFromScreen(p), true);
        StepFrames(1);
    }
    void ReleaseAt(glm::vec2 p) {
        GetEngine().GetInput().InjectPointer(UiSystem::InputFromScreen(p), false);
        StepFrames(1);
    }
    Ref<Counter> counter;
    Ref<Button> button;
    // The middle of the 1280x720 screen. Play is 200x80 around it, covering x 540 to 740 and y 320
    // to 400.
    const glm::vec2 center{640, 360};
};

TEST_F(InputRoutingTest, ATapOnAButtonClicksItAndTheDriverFindsItByItsLabel) {
    PressAt(center);
    EXPECT_EQ(counter->clicks, 0);   // a click needs the release
    ReleaseAt(center);
    EXPECT_EQ(counter->clicks, 1);
    ASSERT_TRUE(Ui().ClickButton("Play"));
    EXPECT_EQ(counter->clicks, 2);
    // Press on the button, release elsewhere: no click.
    PressAt(center);
    ReleaseAt({10, 10});
    EXPECT_EQ(counter->clicks, 2);
}

TEST_F(InputRoutingTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    // The icon is the raycast target; the button above it takes the click.
    auto icon = Make("Icon", Ref<GameObject>(button->GetGameObject()), {40, 40});
    icon->AddComponent<Image>();
    ASSERT_TRUE(Ui().Click("Canvas/Play/Icon"));
    EXPECT_EQ(counter->clicks, 1);
    // A behaviour on the icon that handles clicks stops the bubbling there.
    auto trigger = icon->AddComponent<EventTrigger>();
    int iconClicks = 0;
    // The listener is tied to the counter, but the lambda counts separately, so the test can tell
    // the icon's clicks from the button's.
    trigger->onPointerClick.Add(*counter, [&iconClicks]() { ++iconClicks; });
    PressAt(center);
    ReleaseAt(center);
    EXPECT_EQ(iconClicks, 1);
    // Still the one click from the driver above; the second tap ended at the icon.
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(InputRoutingTest, ACoveringPopupTakesThePointer) {
    // Added after Play under the same parent, the popup lies on top of it and fills the screen.
    auto popup = Make("Popup", {}, {1280, 720});
    popup->AddComponent<Image>()->color = Color(0, 0, 0, 0.5f);   // a dimmer: transparent still blocks
    PressAt(center);
    ReleaseAt(center);
    EXPECT_EQ(counter->clicks, 0);
    // The driver refuses, naming what covers the button.
    EXPECT_NONFATAL_FAILURE(Ui().Click("Canvas/Play"), "'Canvas/Play' is covered by 'Canvas/Popup'");
    // Text is not a raycast target by default: a label on top lets the pointer through.
    popup->SetActive(false);
    auto caption = Make("Caption", {}, {400, 400})->AddComponent<Text>();
    caption->text = "over the button";
    ASSERT_TRUE(Ui().Click("Canvas/Play"));
    EXPECT_EQ(counter->clicks, 1);
}

struct GroupCase {
    const char* name;
    bool interactable;
    bool blocksRaycasts;
    bool clicks;
    // Null when the driver is expected to succeed, in which case it is not tried.
    const char* driverMessage;
};

TEST_F(InputRoutingTest, CanvasGroupsGateTheControlsBelowThem) {
    const GroupCase cases[] = {
        {"open", true, true, true, nullptr},
        {"not interactable", false, true, false, "'Canvas/Play' is not interactable"},
        {"passes input through", true, false, false, "not under the pointer"},
    };
    auto group = canvasObject->AddComponent<CanvasGroup>();
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        // The counter runs on across the cases, so each one compares with its own starting value.
        const int before = counter->clicks;
        PressAt(center);
        ReleaseAt(center);
        EXPECT_EQ(counter->clicks - before, c.clicks ? 1 : 0);
        if (c.driverMessage) EXPECT_NONFATAL_FAILURE(Ui().Click("Canvas/Play"), c.driverMessage);
    }
    // A group that passes input lets it reach what lies under it.
    group->interactable = group->blocksRaycasts = true;
    // The last case left the canvas group passing input through, which would have kept this object
    // from being hit as well; that is why the group was opened again first.
    auto under = Make("Under", {}, {1280, 720});
    under->GetTransform().SetAsFirstSibling();
    under->AddComponent<Image>();
    auto trigger = under->AddComponent<EventTrigger>();
    int underClicks = 0;
    trigger->onPointerClick.Add(*counter, [&underClicks]() { ++underClicks; });
    auto buttonGroup = button->GetGameObject().AddComponent<CanvasGroup>();
    // The button now follows its own group alone, so only the button lets the pointer through
    // while the object under it still catches it.
    buttonGroup->ignoreParentGroups = true;
    buttonGroup->blocksRaycasts = false;
    PressAt(center);
    ReleaseAt(center);
    EXPECT_EQ(underClicks, 1);
}

// Each refusal has its own cause: an inactive object, a wrong path, a control that is switched
// off. The tree in the message starts at the canvas and notes a control's state.
TEST_F(InputRoutingTest, DriverFailuresNameTheObjectAndPrintTheVisibleTree) {
    button->GetGameObject().SetActive(false);
    EXPECT_NONFATAL_FAILURE(Ui().Click("Canvas/Play"), "'Canvas/Play' is inactive");
    EXPECT_NONFATAL_FAILURE(Ui().Click("Canvas/Missing"), "no object at 'Canvas/Missing'");
    EXPECT_NONFATAL_FAILURE(Ui().Click("Canvas/Missing"), "visible tree:\nCanvas");
    button->GetGameObject().SetActive(true);
    button->interactable = false;
    EXPECT_NONFATAL_FAILURE(Ui().Click("Canvas/Play"), "Button(not interactable)");
}

TEST_F(InputRoutingTest, DragsStartPastTheThresholdAndCancelTheClick) {
    auto area = Make("Area", {}, {600, 100}, {0, -200});
    area->AddComponent<Image>();
    auto trigger = area->AddComponent<EventTrigger>();
    trigger->onDrag.Add(*counter, &Counter::Drag);
    auto child = Make("Tap", area, {100, 100});
    child->AddComponent<Image>();
    auto tap = child->AddComponent<Button>();
    tap->onClick.Add(*counter, &Counter::Click);
    // Area is centred on this point and spans x 340 to 940; Tap, in its middle, spans 590 to 690.
    // A press here hits Tap, which has no drag handler, so drags bubble up to Area.
    const glm::vec2 start(640, 160);
    // Under the threshold: still a click, no drag.
    PressAt(start);
    MoveTo(start + glm::vec2(6, 0));
    ReleaseAt(start + glm::vec2(6, 0));
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->drags, 0);
    // Past it: the drag goes to the area and the button's click is dropped.
    PressAt(start);
    MoveTo(start + glm::vec2(30, 0));
    MoveTo(start + glm::vec2(60, 0));
    ReleaseAt(start + glm::vec2(60, 0));
    EXPECT_EQ(counter->clicks, 1);
    // Both moves count, so the move that crosses the threshold already reports a drag.
    EXPECT_EQ(counter->drags, 2);
    EXPECT_FALSE(tap->IsPressed());
}

TEST_F(InputRoutingTest, TouchesRouteLikeThePointer) {
    Input& in = GetEngine().GetInput();
    in.InjectTouch(3, TouchPhase::BEGAN, UiSystem::InputFromScreen(center));
    // A frame between the two phases lets the press be handled before the release arrives.
    StepFrames(1);
    in.InjectTouch(3, TouchPhase::ENDED, UiSystem::InputFromScreen(center));
    StepFrames(1);
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(InputRoutingTest, TheBackKeyIsItsOwnEvent) {
    int backs = 0;
    UiSystem::Current()->onBackKey.Add(*counter, [&backs]() { ++backs; });
    Ui().PressBack();
    Ui().PressBack();
    EXPECT_EQ(backs, 2);
    EXPECT_EQ(counter->clicks, 0);
}

} // namespace
