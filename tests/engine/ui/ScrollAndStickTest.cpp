/*
 * Drives a scroll list and an on-screen joystick through the screen driver's drags on a headless
 * canvas, then reads positions and values back. The scroll fixture puts 600-high content in a
 * 200-high view, which leaves 400 units of travel for its tests to measure against. The joystick
 * test builds its own stick and reads it both directly and through the input system.
 */
#include <gtest/gtest.h>

#include "engine/device/Input.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

class ScrollRectTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        view = Make("List", {}, {300, 200});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        content = Make("Content", view, {300, 600});
        // With anchors and pivot on the view's top edge, y is 0 at the top of the list and 400 at
        // its end.
        RectOf(content).anchorMin = {0, 1};
        RectOf(content).anchorMax = {1, 1};
        RectOf(content).pivot = {0.5f, 1};
        // Replaces the size given to Make: the anchors now span the view's width, so the width
        // delta is 0.
        RectOf(content).sizeDelta = {0, 600};
        scroll->content = Ref<RectTransform>(&RectOf(content));
        scroll->horizontal = false;
        // Row centres run from 250 down to -250, so six rows of height 100 fill the 600.
        for (int i = 0; i < 6; ++i) Make("Row", content, {300, 100}, {0, 250.0f - 100.0f * i})->AddComponent<Image>();
    }
    Ref<GameObject> view;
    Ref<GameObject> content;
    Ref<ScrollRect> scroll;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndTheEdgeHoldsIt) {
    StepFrames(1);
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);   // at the top
    ASSERT_TRUE(Ui().Drag("Canvas/List", {0, 150}, 6));
    const float released = RectOf(content).anchoredPosition.y;
    EXPECT_GE(released, 149.0f);   // followed the finger, then coasts on
    Step(1.0);
    const float settled = RectOf(content).anchoredPosition.y;
    EXPECT_GT(settled, released);
    EXPECT_LE(settled, 400.5f);
    // Past the bottom end the elastic edge pulls it back to the end.
    ASSERT_TRUE(Ui().Drag("Canvas/List", {0, 600}, 6));
    Step(2.0);
    EXPECT_NEAR(RectOf(content).anchoredPosition.y, 400.0f, 1.0f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 0.01f);
    // 1 is the top and 0 the end, so 0.5 means half of the 400 travel, y 200.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(RectOf(content).anchoredPosition.y, 200.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
    scroll->movementType = ScrollRect::MovementType::CLAMPED;
    ASSERT_TRUE(Ui().Drag("Canvas/List", {0, -300}, 6));
    EXPECT_NEAR(RectOf(content).anchoredPosition.y, 0.0f, 0.5f);
}

class JoystickTest : public engine::testing::ScreenTest {};

TEST_F(JoystickTest, HoldingAndDraggingGivesADirectionAndReleaseCentres) {
    auto stick = Make("Stick", {}, {200, 200});
    stick->AddComponent<Image>();
    auto handle = Make("Handle", stick, {60, 60});
    auto joystick = stick->AddComponent<Joystick>();
    joystick->handle = Ref<RectTransform>(&RectOf(handle));
    joystick->horizontalAxis = "Horizontal";
    ASSERT_TRUE(Ui().BeginDrag("Canvas/Stick"));
    // The stick is 200 wide: 50 out of a 100 radius reads 0.5.
    Ui().MoveDragTo({50, 0});
    EXPECT_NEAR(joystick->Horizontal(), 0.5f, 0.01f);
    EXPECT_NEAR(GetEngine().GetInput().GetAxis("Horizontal"), 0.5f, 0.01f);
    EXPECT_NEAR(RectOf(handle).anchoredPosition.x, 50.0f, 0.5f);
    Ui().MoveDragTo({0, 400});
    EXPECT_NEAR(joystick->Vertical(), 1.0f, 0.01f);   // clamped to the rim
    EXPECT_TRUE(joystick->IsPressed());
    Ui().EndDrag();
    EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
    EXPECT_EQ(GetEngine().GetInput().GetAxis("Horizontal"), 0.0f);
}

} // namespace
