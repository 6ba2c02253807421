/*
 * Checks tweens by moving a simulated clock in 0.25 s frames and comparing what they write with
 * values worked out by hand. Value tweens report to a probe component that records each value and
 * counts completions and loop turns, while the other kinds are checked on the transforms and
 * images they change. The count of live tweens shows whether finished, killed or orphaned ones are
 * released. Tests that run several cases on one probe must clear its records between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "../ui/ScreenFixture.h"

using namespace engine;

namespace {

/// Collects the values a value tween hands out, and completions.
class Probe : public Component {
public:
    std::vector<float> values;
    int completed = 0;
    int loops = 0;
    void OnValue(float v) { values.push_back(v); }
    void OnDone() { ++completed; }
    void OnLoop() { ++loops; }
};

class TweenTest : public engine::testing::ScreenTest {
protected:
    void OnEngineStarted() override {
        // The base set-up runs before the frame length is set and the probe is made. At 0.25 s a
        // frame, Step(1.0) is four updates, and quarters are exact in binary, so many values below
        // can be compared without a tolerance.
        ScreenTest::OnEngineStarted();
        SetFrameLength(0.25);
        probe = GameObject::Create("Probe")->AddComponent<Probe>();
    }
    // Runs from 0 to 1 and sets no ease, so the loop test's evenly spaced values rely on the
    // default being linear.
    Tween ValueTween(float seconds = 1.0f) {
        return Tweens::Value(*probe, 0.0f, 1.0f, seconds, Action<float>(*probe, &Probe::OnValue))
            .OnComplete(Action<>(*probe, &Probe::OnDone))
            .OnLoop(Action<>(*probe, &Probe::OnLoop));
    }
    Ref<Probe> probe;
};

constexpr float C1 = 1.70158f;

struct EaseCase {
    const char* name;
    Ease ease;
    float (*curve)(float);
};

// The expected curves are written out here, apart from the engine's own. Halfway, at p = 0.5,
// in-out quad gives 0.5, while out back gives about 1.088: it passes the target and then returns
// to 1.
const EaseCase EASES[] = {
    {"linear", Ease::LINEAR, [](float p) { return p; }},
    {"in quad", Ease::IN_QUAD, [](float p) { return p * p; }},
    {"out quad", Ease::OUT_QUAD, [](float p) { return 1 - (1 - p) * (1 - p); }},
    {"in-out quad", Ease::IN_OUT_QUAD,
     [](float p) { return p < 0.5f ? 2 * p * p : 1 - std::pow(-2 * p + 2, 2.0f) / 2; }},
    {"out back", Ease::OUT_BACK,
     [](float p) { return 1 + (C1 + 1) * std::pow(p - 1, 3.0f) + C1 * std::pow(p - 1, 2.0f); }},
    {"out cubic", Ease::OUT_CUBIC, [](float p) { return 1 - std::pow(1 - p, 3.0f); }},
};

TEST_F(TweenTest, EachEasingGivesItsCurveAtGivenTimes) {
    for (const EaseCase& c : EASES) {
        SCOPED_TRACE(c.name);
        probe->values.clear();
        ValueTween().SetEase(c.ease);
        Step(1.0);
        // Fatal on a mismatch, because the next line indexes four values. They belong to p = 0.25,
        // 0.5, 0.75 and 1.
        ASSERT_EQ(probe->values.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(probe->values[static_cast<std::size_t>(i)], c.curve(0.25f * (i + 1)), 1e-4f);
        EXPECT_FLOAT_EQ(probe->values.back(), 1.0f);
    }
    // The completion count is not cleared between the cases, so it must equal the number of
    // easings, one completion for each.
    EXPECT_EQ(probe->completed, static_cast<int>(std::size(EASES)));
    EXPECT_EQ(Live().tweens, 0u);
}

// What one loop setting should produce. At the 1 s mark a restarting tween already reports the
// next pass's 0, while a ping-pong one reports 1 and turns back.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;   // every 0.25 s for 2 s
    int completed;
    // Counts the turns between passes. The end of the last pass is a completion instead, so two
    // loops give 1, while an endless tween turns at 1 s and again at 2 s and gives 2.
    int loopCallbacks;
};

TEST_F(TweenTest, LoopsRestartOrPingPongAndEndlessOnesNeverComplete) {
    const LoopCase cases[] = {
        {"once", 1, LoopType::RESTART, {0.25f, 0.5f, 0.75f, 1.0f}, 1, 0},
        {"restart twice", 2, LoopType::RESTART, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, 1, 1},
        {"ping-pong twice", 2, LoopType::PING_PONG, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, 1, 1},
        {"endless ping-pong", -1, LoopType::PING_PONG, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, 0, 2},
    };
    int completedInAll = 0;
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        probe->values.clear();
        probe->completed = probe->loops = 0;
        Tween t = ValueTween().SetLoops(c.loops, c.type);
        Step(2.0);
        EXPECT_EQ(probe->values, c.values);
        EXPECT_EQ(probe->completed, c.completed);
        EXPECT_EQ(probe->loops, c.loopCallbacks);
        EXPECT_EQ(t.IsAlive(), c.loops < 0);
        // Stops the endless tween. The completions are added up only after this, so a Kill() that
        // completed its tween would make the total 4 instead of 3.
        t.Kill();
        completedInAll += probe->completed;
    }
    EXPECT_EQ(completedInAll, 3);   // killing the endless one did not complete it
}

TEST_F(TweenTest, DelayedTweensStartLateAndReadTheirStartThen) {
    auto go = Make("Frame");
    RectOf(go).localScale = glm::vec3(1.0f);
    Tweens::Scale(Ref<Transform>(go->GetTransform()), {2, 2, 1}, 1.0f).SetDelay(0.5f);
    RectOf(go).localScale = glm::vec3(1.5f, 1.5f, 1.0f);   // before the delay ends
    Step(0.25);
    EXPECT_FLOAT_EQ(RectOf(go).localScale.x, 1.5f);
    // The clock is now at 0.75 s, 0.25 s past the delay: 1.5 + 0.5 x 0.25 = 1.625. A start read
    // when the tween was made would give 1.25.
    Step(0.5);
    EXPECT_FLOAT_EQ(RectOf(go).localScale.x, 1.625f);   // 0.25 s into 1.5 -> 2
    // From() fixes the start instead.
    Tweens::Kill(RectOf(go));
    Tweens::Scale(Ref<Transform>(go->GetTransform()), {1.1f, 1.1f, 1}, 0.5f).From(glm::vec3(0.0f)).SetEase(Ease::IN_QUAD);
    Step(0.25);
    // Half of the 0.5 s has passed, and in quad turns 0.5 into 0.25; with a start of 0 that leaves
    // a quarter of 1.1.
    EXPECT_FLOAT_EQ(RectOf(go).localScale.x, 1.1f * 0.25f);
}

TEST_F(TweenTest, TweensDieWithoutCompletingWhenTheirTargetIsDestroyed) {
    auto go = Make("Panel");
    auto image = go->AddComponent<Image>();
    Tweens::Alpha(Ref<Graphic>(image), 0.0f, 1.0f).OnComplete(Action<>(*probe, &Probe::OnDone));
    Tweens::MoveAnchored(Ref<RectTransform>(&RectOf(go)), {100, 0}, 1.0f).OnComplete(Action<>(*probe, &Probe::OnDone));
    ValueTween();
    EXPECT_EQ(Live().tweens, 3u);
    Step(0.5);
    Destroy(go);
    EXPECT_EQ(Live().tweens, 1u);   // at once, not at the end of the frame
    Step(1.0);
    EXPECT_EQ(probe->completed, 1);   // only the value tween, whose owner lives
    // A tween started for an owner that is already destroyed must not linger: one frame later none
    // is live.
    Destroy(probe->GameObjectRef());
    ValueTween();
    Step(0.25);
    EXPECT_EQ(Live().tweens, 0u);
}

TEST_F(TweenTest, KillCanCompleteAndMoreKindsReachTheirEnd) {
    auto go = Make("Ring");
    auto image = go->AddComponent<Image>();
    image->type = Image::Type::FILLED;
    Tween fill = Tweens::Fill(image, 0.25f, 1.0f).OnComplete(Action<>(*probe, &Probe::OnDone));
    Tweens::ColorTo(Ref<Graphic>(image), Color::FromBytes(50, 50, 50), 0.5f);
    Tweens::Size(Ref<RectTransform>(&RectOf(go)), {425, 321}, 0.5f).From(glm::vec2(475, 371));
    Tweens::RotateAround(Ref<Transform>(go->GetTransform()), {0, 0, 1}, 359.0f, 0.5f);
    Step(0.25);
    // The fill starts from the image's full 1: 1 - 0.75 x 0.25 = 0.8125.
    EXPECT_FLOAT_EQ(image->fillAmount, 0.8125f);
    // With true, Kill writes the end value and calls the completion at once, without waiting for
    // the remaining 0.75 s.
    fill.Kill(true);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(probe->completed, 1);
    Step(0.25);
    // A byte of 50 is hexadecimal 32, and the alpha stays full.
    EXPECT_EQ(image->color.ToHex(), "#323232FF");
    EXPECT_EQ(RectOf(go).sizeDelta, glm::vec2(425, 321));
    EXPECT_NEAR(RectOf(go).GetLocalEulerAngles().z, 359.0f, 0.05f);
}

TEST_F(TweenTest, ScreenTweensRunOnUnscaledTimeAndSceneTweensOnScaledTime) {
    // Make puts the object on the screen and GameObject::Create leaves it in the scene; that
    // difference alone decides which clock each tween follows.
    auto screenObject = Make("Popup");
    auto sceneObject = GameObject::Create("Top");
    Tweens::Scale(Ref<Transform>(screenObject->GetTransform()), {2, 2, 2}, 1.0f);
    Tweens::MoveLocal(Ref<Transform>(sceneObject->GetTransform()), {10, 0, 0}, 1.0f);
    Time::SetTimeScale(0.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(screenObject->GetTransform().localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(sceneObject->GetTransform().localPosition.x, 0.0f);
    Time::SetTimeScale(2.0f);
    // A 0.25 s step at double speed is 0.5 s of scaled time, half of the way to 10. The 0.5 s
    // spent at scale 0 added nothing.
    Step(0.25);
    EXPECT_FLOAT_EQ(sceneObject->GetTransform().localPosition.x, 5.0f);
    Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, SpriteFramesPlayAtTheirRate) {
    auto go = Make("Spinner");
    auto image = go->AddComponent<Image>();
    // Four frames a second show one sprite per 0.25 s step: index 1, then 3 at 0.75 s, then back
    // to 0 at 1 s because the loop is endless.
    Tweens::SpriteFrames(image, {"a", "b", "c", "d"}, 4.0f).SetLoops(-1);
    Step(0.25);
    EXPECT_EQ(image->sprite.Str(), "b");
    Step(0.5);
    EXPECT_EQ(image->sprite.Str(), "d");
    Step(0.25);
    EXPECT_EQ(image->sprite.Str(), "a");
}

TEST_F(TweenTest, AHandleFromAnEarlierEngineNeverFindsALaterTween) {
    Tween old = ValueTween();
    RestartEngine(engine::testing::Restart::CLEAN);
    Tween fresh = ValueTween();
    EXPECT_EQ(old.Id().slot, fresh.Id().slot) << "same slot reused";
    EXPECT_FALSE(old.IsAlive());
    // Asks for completion too, so a handle matched by its slot alone would finish the new tween
    // and raise the probe's count.
    old.Kill(true);
    EXPECT_TRUE(fresh.IsAlive()) << "killing the old handle leaves the new tween alone";
    EXPECT_EQ(probe->completed, 0);
}

} // namespace
