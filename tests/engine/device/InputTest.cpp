/*
 * Drives the input state through its injection calls and checks what game code would read in each
 * frame. Key, pointer and touch events are queued, and BeginFrame turns the queue into the state
 * of the new frame, so a test injects first, begins a frame and then reads. When two changes of
 * the same key, button or finger arrive together, the later one is held back a frame so that
 * neither is lost. Axis values set directly skip the queue and can be read at once. Small helpers
 * compare a whole key or touch state in one call.
 */
#include "engine/device/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Touch;
using engine::TouchPhase;

// Expected answers for one key in one frame: held covers the whole press, while down and up are
// edges that are true for a single frame.
struct KeyFrame {
    bool held, down, up;
};

void ExpectKey(const Input& input, KeyCode key, const KeyFrame& expected) {
    EXPECT_EQ(input.GetKey(key), expected.held);
    EXPECT_EQ(input.GetKeyDown(key), expected.down);
    EXPECT_EQ(input.GetKeyUp(key), expected.up);
}

TEST(InputTest, KeyEdgesLastOneFrame) {
    Input input;
    input.InjectKeyDown(KeyCode::A);
    ExpectKey(input, KeyCode::A, {false, false, false}); // queued until the frame begins
    input.BeginFrame();
    ExpectKey(input, KeyCode::A, {true, true, false});
    EXPECT_TRUE(input.AnyKeyDown());
    input.BeginFrame();
    ExpectKey(input, KeyCode::A, {true, false, false});
    // The key is already held, so this second press must not raise the down edge again. AnyKey
    // stays true while AnyKeyDown stays false, which keeps the two queries apart.
    input.InjectKeyDown(KeyCode::A); // auto-repeat while held
    input.BeginFrame();
    ExpectKey(input, KeyCode::A, {true, false, false});
    EXPECT_TRUE(input.AnyKey());
    EXPECT_FALSE(input.AnyKeyDown());
    input.InjectKeyUp(KeyCode::A);
    input.BeginFrame();
    ExpectKey(input, KeyCode::A, {false, false, true});
    input.BeginFrame();
    ExpectKey(input, KeyCode::A, {false, false, false});
    EXPECT_FALSE(input.AnyKey());
}

// A tap shorter than a frame must still be seen. SPACE goes down in the first frame and its
// release waits for the second, which delays only SPACE: RETURN was injected after that release
// and still goes down at once.
TEST(InputTest, PressAndReleaseInOneFrameShowOverTwoFrames) {
    Input input;
    input.InjectKeyDown(KeyCode::SPACE);
    input.InjectKeyUp(KeyCode::SPACE);
    input.InjectKeyDown(KeyCode::RETURN);
    input.BeginFrame();
    ExpectKey(input, KeyCode::SPACE, {true, true, false});
    ExpectKey(input, KeyCode::RETURN, {true, true, false}); // other keys are not held back
    input.BeginFrame();
    ExpectKey(input, KeyCode::SPACE, {false, false, true});
    input.BeginFrame();
    ExpectKey(input, KeyCode::SPACE, {false, false, false});
}

// A release without a press gives no up edge, and key codes that are not real keys are dropped
// when injected and read as not held. The value 60000 stands for a code outside the known keys,
// which must not disturb the state or AnyKeyDown.
TEST(InputTest, StrayReleasesAndInvalidKeysAreIgnored) {
    Input input;
    input.InjectKeyUp(KeyCode::B);
    input.InjectKeyDown(KeyCode::NONE);
    input.InjectKeyDown(static_cast<KeyCode>(60000));
    input.BeginFrame();
    ExpectKey(input, KeyCode::B, {false, false, false});
    EXPECT_FALSE(input.GetKey(KeyCode::NONE));
    EXPECT_FALSE(input.GetKey(static_cast<KeyCode>(60000)));
    EXPECT_FALSE(input.AnyKeyDown());
}

TEST(InputTest, BackKeyIsEscapeAndLastsOneFrame) {
    Input input;
    // One call stands for a full press and release. No key-up is injected here, yet ESCAPE goes up
    // by itself in the second frame.
    input.InjectBackKey();
    input.BeginFrame();
    EXPECT_TRUE(input.BackKeyPressed());
    ExpectKey(input, KeyCode::ESCAPE, {true, true, false});
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyPressed());
    ExpectKey(input, KeyCode::ESCAPE, {false, false, true});
    input.BeginFrame();
    EXPECT_FALSE(input.BackKeyPressed());
    ExpectKey(input, KeyCode::ESCAPE, {false, false, false});
}

TEST(InputTest, TwoBackPressesInOneFrameAreBothSeen) {
    Input input;
    input.InjectBackKey();
    input.InjectBackKey();
    // Each back press needs a frame for going down and one for going up. Two presses therefore
    // fill four frames as down, up, down, up, and the fifth frame shows that nothing is left in
    // the queue.
    std::vector<bool> pressed;
    for (int frame = 0; frame < 5; ++frame) {
        input.BeginFrame();
        pressed.push_back(input.BackKeyPressed());
    }
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, true, false, false}));
}

// Arrow keys and WASD feed the same two axes. Opposite keys add up to 0 even when one is an arrow
// and the other a letter, and a diagonal is not normalised: W with D gives 1 on both axes.
TEST(InputTest, AxesFromKeys) {
    struct Case {
        const char* what;
        std::vector<KeyCode> held;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0},
        {"right arrow", {KeyCode::RIGHT_ARROW}, 1, 0},
        {"A", {KeyCode::A}, -1, 0},
        {"left and right cancel", {KeyCode::LEFT_ARROW, KeyCode::D}, 0, 0},
        {"W and D", {KeyCode::W, KeyCode::D}, 1, 1},
        {"down arrow", {KeyCode::DOWN_ARROW}, 0, -1},
        {"S and up arrow cancel", {KeyCode::S, KeyCode::UP_ARROW}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Input for each case keeps keys held in one case from leaking into the next, as no
        // releases are injected.
        Input input;
        for (KeyCode key : c.held) input.InjectKeyDown(key);
        input.BeginFrame();
        EXPECT_EQ(input.GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(input.GetAxis("Vertical"), c.vertical);
    }
}

// An axis has two sources, the value from SetAxis and the keys, and the one with the larger
// magnitude is returned. With 0.5 set and LEFT_ARROW held, -1 beats 0.5; after the release the
// stored 0.5 shows again. An unknown axis name reads as 0.
TEST(InputTest, InjectedAxesCompeteWithKeys) {
    Input input;
    EXPECT_EQ(input.GetAxis("Unknown"), 0.0f);
    input.SetAxis("Horizontal", 0.5f);
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f) << "analog input applies at once";
    input.InjectKeyDown(KeyCode::LEFT_ARROW);
    input.BeginFrame();
    EXPECT_EQ(input.GetAxis("Horizontal"), -1.0f) << "the larger magnitude wins";
    input.InjectKeyUp(KeyCode::LEFT_ARROW);
    input.BeginFrame();
    EXPECT_EQ(input.GetAxis("Horizontal"), 0.5f) << "the analog value holds until set again";

    // Values are clamped to the range -1 to 1 when they come from outside, so 3 reads as 1 and -3
    // as -1, also through GetAxisRaw.
    input.SetAxis("Joystick", 3.0f);
    EXPECT_EQ(input.GetAxis("Joystick"), 1.0f);
    input.SetAxis("Joystick", -3.0f);
    EXPECT_EQ(input.GetAxisRaw("Joystick"), -1.0f);
}

TEST(InputTest, PointerButtonsAndPosition) {
    Input input;
    input.InjectPointer({10, 20}, true);
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 20));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_TRUE(input.AnyKeyDown());

    // The pointer is still pressed, so this is a drag: the position follows but there is no second
    // down edge.
    input.InjectPointer({30, 40}, true);
    input.BeginFrame();
    EXPECT_EQ(input.MousePosition(), glm::vec2(30, 40));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    // A click inside one frame: the release and its position wait for the next frame.
    input.InjectPointer({50, 60}, false);
    input.InjectPointer({70, 80}, true);
    input.InjectPointer({90, 100}, false);
    // Three button changes are queued, and each takes a frame together with its own position: up
    // at (50, 60), down at (70, 80), up at (90, 100). If the position ran ahead, a click would be
    // reported at the wrong place.
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(50, 60));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(70, 80));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(90, 100));

    input.InjectMouseButton(1, true);
    // Button 7 is outside the tracked range, so the event is dropped and reading it gives false.
    input.InjectMouseButton(7, true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(7));
}

// Expected state of a single touch in one frame; delta is the movement since the previous frame,
// not since the last injected event.
struct TouchFrame {
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
};

// Needs exactly one active touch. The count is asserted first because index 0 means nothing
// without one; a failed ASSERT leaves this helper only, and the calling test goes on.
void ExpectTouch(const Input& input, int fingerId, const TouchFrame& expected) {
    ASSERT_EQ(input.TouchCount(), 1);
    const Touch touch = input.GetTouch(0);
    EXPECT_EQ(touch.fingerId, fingerId);
    EXPECT_EQ(touch.phase, expected.phase);
    EXPECT_EQ(touch.position, expected.position);
    EXPECT_EQ(touch.deltaPosition, expected.delta);
}

TEST(InputTest, TouchPhasesProgressOverFrames) {
    Input input;
    input.InjectTouch(3, TouchPhase::BEGAN, {10, 10});
    input.BeginFrame();
    ExpectTouch(input, 3, {TouchPhase::BEGAN, {10, 10}, {0, 0}});
    input.BeginFrame();
    ExpectTouch(input, 3, {TouchPhase::STATIONARY, {10, 10}, {0, 0}});
    // Moves within one frame merge into one: the last position counts, and the delta runs from the
    // previous frame's (10, 10) to (15, 11), which is (5, 1).
    input.InjectTouch(3, TouchPhase::MOVED, {12, 10});
    input.InjectTouch(3, TouchPhase::MOVED, {15, 11});
    input.BeginFrame();
    ExpectTouch(input, 3, {TouchPhase::MOVED, {15, 11}, {5, 1}});
    input.InjectTouch(3, TouchPhase::MOVED, {15, 11}); // reported, but not moved
    input.BeginFrame();
    ExpectTouch(input, 3, {TouchPhase::STATIONARY, {15, 11}, {0, 0}});
    // The end event carries a position too, so the last step from (15, 11) to (16, 11) still
    // appears as delta (1, 0). The touch stays readable for this one frame and is gone in the
    // next.
    input.InjectTouch(3, TouchPhase::ENDED, {16, 11});
    input.BeginFrame();
    ExpectTouch(input, 3, {TouchPhase::ENDED, {16, 11}, {1, 0}});
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    // An index past the end gives a placeholder touch with fingerId -1.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
}

// The start and the end of a touch each get their own frame, even when all events arrive at once.
// A move between them adds no frame: it is folded into BEGAN. Two taps with the same finger id
// therefore take four frames.
TEST(InputTest, QuickTouchesShowEveryPhase) {
    struct Case {
        const char* what;
        std::vector<TouchPhase> injected; // all in one frame
        std::vector<TouchPhase> seen;     // phase of finger 0 in each following frame
    };
    const Case cases[] = {
        {"tap", {TouchPhase::BEGAN, TouchPhase::ENDED}, {TouchPhase::BEGAN, TouchPhase::ENDED}},
        {"tap then cancel", {TouchPhase::BEGAN, TouchPhase::CANCELED}, {TouchPhase::BEGAN, TouchPhase::CANCELED}},
        {"began, moved, ended",
         {TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::ENDED},
         {TouchPhase::BEGAN, TouchPhase::ENDED}},
        {"two taps",
         {TouchPhase::BEGAN, TouchPhase::ENDED, TouchPhase::BEGAN, TouchPhase::ENDED},
         {TouchPhase::BEGAN, TouchPhase::ENDED, TouchPhase::BEGAN, TouchPhase::ENDED}},
        {"moves without a touch are ignored", {TouchPhase::MOVED, TouchPhase::ENDED}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input input;
        for (TouchPhase phase : c.injected) input.InjectTouch(0, phase, {1, 2});
        for (TouchPhase expected : c.seen) {
            input.BeginFrame();
            ASSERT_EQ(input.TouchCount(), 1);
            EXPECT_EQ(input.GetTouch(0).phase, expected);
        }
        // One more frame after the expected ones must be empty, so no phase is left over. For the
        // case with nothing to see, this is the only check.
        input.BeginFrame();
        EXPECT_EQ(input.TouchCount(), 0);
    }
}

TEST(InputTest, FingersAreIndependent) {
    Input input;
    input.InjectTouch(1, TouchPhase::BEGAN, {0, 0});
    input.InjectTouch(2, TouchPhase::BEGAN, {100, 0});
    input.InjectTouch(1, TouchPhase::ENDED, {0, 0}); // waits a frame; finger 2 does not
    input.InjectTouch(2, TouchPhase::MOVED, {110, 0});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).fingerId, 2);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::BEGAN);
    // The move arrived in the same frame as the start, so the phase stays BEGAN but the position
    // is already the moved one. The next delta is measured from here: 110 to 120 gives 10.
    EXPECT_EQ(input.GetTouch(1).position, glm::vec2(110, 0));

    input.InjectTouch(2, TouchPhase::MOVED, {120, 0});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::ENDED);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::MOVED);
    EXPECT_EQ(input.GetTouch(1).deltaPosition, glm::vec2(10, 0));

    // The ended finger 1 is removed and finger 2 slides from index 1 to index 0. Code that follows
    // a finger over frames must use fingerId, not the index.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::STATIONARY);
    EXPECT_EQ(input.Touches().size(), 1u);
}

// With multi-touch off, a finger that lands while another is followed is ignored for good: its
// later moves do not bring it in, even in the frame in which the first finger ends.
TEST(InputTest, WithMultiTouchOffOnlyTheFirstFingerIsFollowed) {
    Input input;
    EXPECT_TRUE(input.MultiTouchEnabled());
    input.SetMultiTouchEnabled(false);
    input.InjectTouch(1, TouchPhase::BEGAN, {10, 10});
    input.InjectTouch(2, TouchPhase::BEGAN, {50, 50});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 1);
    input.InjectTouch(2, TouchPhase::MOVED, {60, 50});   // a finger that was never followed
    input.InjectTouch(1, TouchPhase::ENDED, {10, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::ENDED);
    // Back on: a second finger joins the first.
    input.SetMultiTouchEnabled(true);
    input.InjectTouch(3, TouchPhase::BEGAN, {1, 1});
    input.InjectTouch(4, TouchPhase::BEGAN, {2, 2});
    // Finger 1 ended in the frame before and drops out here, so the two touches counted are
    // fingers 3 and 4.
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 2);
}

} // namespace
