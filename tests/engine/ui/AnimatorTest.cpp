/*
 * Runs animators, particle systems and trigger areas frame by frame and checks what they report
 * and when. The animator tests share one inactive popup whose states, events and transitions are
 * filled in from code; activating it starts the clock, and a Receiver logs events and state ends
 * in one list so that their order can be compared. The trigger tests move areas between frames and
 * compare the enter and exit events with the real overlaps, last with crowds large enough for the
 * broad phase.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/TriggerArea2D.h"
#include "ScreenFixture.h"

using namespace engine;

namespace {

/// Receives animation events by name.
class Receiver : public Component {
public:
    // Animation events and state ends share this list, which is what lets a test check that one
    // came before the other.
    std::vector<std::string> calls;
    void OnShown() { calls.push_back("OnShown"); }
    // The event stores its argument as text: "1" arrives as 1.0 and is logged as "Mark 1". The
    // cast drops any fraction.
    void Mark(float v) { calls.push_back("Mark " + std::to_string(static_cast<int>(v))); }
};
ENGINE_METHODS(Receiver, OnShown, Mark)

class AnimatorTest : public engine::testing::ScreenTest {
protected:
    // With frames of 0.05 s the state lengths are whole numbers of frames: 0.3 s is six and 0.2 s
    // is four. The popup is switched off before it gets its components, so that no state starts
    // while the animator is still being filled in.
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        GetEngine().GetTypes().Register<Receiver>("AnimatorTestReceiver");
        SetFrameLength(0.05);
        popup = Make("Popup");
        popup->SetActive(false);
        receiver = popup->AddComponent<Receiver>();
        animator = popup->AddComponent<Animator>();
        // Show runs 0.3 s and goes on to Idle, Idle loops, and Hide names no next state and so
        // stops at its end. Events are given as time, method and argument; OnShown sits exactly on
        // the end of Show to cover that boundary.
        animator->states = {
            {"Show", 0.3f, false, 1.0f, "Idle", {{0.1f, "Mark", "1"}, {0.3f, "OnShown", ""}}},
            {"Idle", 1.0f, true, 1.0f, "", {}},
            {"Hide", 0.2f, false, 1.0f, "", {}},
        };
        animator->defaultState = "Show";
        animator->transitions = {{"Close", "", "Hide"}};
        // The lambda keeps its own Ref to the receiver and does not capture the fixture; the
        // receiver is also passed as the owner of the handler.
        animator->onStateEnd.Add(*receiver, [r = Ref<Receiver>(receiver)](std::string s) { r->calls.push_back("end " + s); });
    }
    Ref<GameObject> popup;
    Ref<Receiver> receiver;
    Ref<Animator> animator;
};

TEST_F(AnimatorTest, StatesKnowTheirLengthsAndEndWithEventsAndTheirNextState) {
    EXPECT_FLOAT_EQ(animator->GetStateLength("Show"), 0.3f);
    EXPECT_FLOAT_EQ(animator->GetStateLength("Hide"), 0.2f);
    // -1 marks an unknown state, since 0 could be a real length.
    EXPECT_EQ(animator->GetStateLength("Nope"), -1.0f);
    popup->SetActive(true);   // starts the default state
    EXPECT_EQ(animator->CurrentState(), "Show");
    Step(0.1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Mark 1"}));
    // Reaches 0.3 s, where three things meet in a fixed order: the event at the very end fires,
    // then the end is reported, then Idle takes over.
    Step(0.2);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Mark 1", "OnShown", "end Show"}));
    EXPECT_EQ(animator->CurrentState(), "Idle");
    Step(2.0);   // a looping state never ends
    EXPECT_EQ(receiver->calls.size(), 3u);
}

TEST_F(AnimatorTest, TriggersFollowTransitionsAtTheNextUpdate) {
    popup->SetActive(true);
    // Show takes 0.3 s of this, so the popup has been in Idle for about 0.2 s when the trigger is
    // set.
    Step(0.5);
    // Setting a trigger only marks it. The state changes in the next update, which also uses the
    // trigger up, so it cannot fire twice.
    animator->SetTrigger("Close");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    StepFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Hide");
    EXPECT_FALSE(animator->IsTriggerSet("Close"));
    Step(0.2);
    EXPECT_EQ(receiver->calls.back(), "end Hide");
    EXPECT_FALSE(animator->IsPlaying());   // holds its last frame
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
}

// The request is remembered while the object is inactive and wins over the default state, which
// would be Show.
TEST_F(AnimatorTest, PlayOnAnInactiveObjectStartsWhenItActivates) {
    animator->Play("Hide");
    EXPECT_EQ(animator->CurrentState(), "");
    popup->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Hide");
}

TEST_F(AnimatorTest, ScreenAnimatorsRunOnUnscaledTime) {
    popup->SetActive(true);
    Time::SetTimeScale(0.0f);
    // Just long enough for Show to end by unscaled time; by scaled time, with the scale at 0, the
    // popup would still be in Show.
    Step(0.3);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Outside a canvas the scene's scaled time applies.
    auto sceneObject = GameObject::Create("Effect");
    auto sceneAnimator = sceneObject->AddComponent<Animator>();
    sceneAnimator->states = {{"Spin", 0.1f, false, 1.0f, "", {}}};
    sceneAnimator->Play("Spin");
    // Ten times the length of Spin, yet no scaled time passes, so it must still be playing.
    Step(1.0);
    EXPECT_TRUE(sceneAnimator->IsPlaying());
    // The scale is set through a static call and not on this test's objects, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, UnknownStatesAreReportedAndIgnored) {
    popup->SetActive(true);
    animator->Play("Missing");
    EXPECT_EQ(animator->CurrentState(), "Show");
    EXPECT_TRUE(LogContains(LogLevel::WARNING, "no state 'Missing'"));
}

class ParticleSystemTest : public engine::testing::EngineTest {};

// Emission stops at 0.5 s and a particle lives 1 s, so the last one is gone by about 1.5 s. The
// checks at 1.1 s and 1.6 s stand on either side of that moment.
TEST_F(ParticleSystemTest, StaysAliveUntilItsLastParticleWouldHaveDied) {
    SetFrameLength(0.1);
    auto go = GameObject::Create("Sparks");
    auto ps = go->AddComponent<ParticleSystem>();
    ps->startLifetime = 1.0f;
    ps->emissionRate = 10.0f;
    EXPECT_TRUE(ps->IsPlaying());   // plays on awake
    Step(0.5);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive());
    Step(0.6);   // the last ones were born at the stop and live a second
    EXPECT_TRUE(ps->IsAlive());
    Step(0.5);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    // Clearing ends the system at once, with no lifetime left to wait for.
    ps->Stop(true, ParticleSystem::StopBehavior::STOP_EMITTING_AND_CLEAR);
    EXPECT_FALSE(ps->IsAlive());
    // The 3D view draws the live particles of a scene effect.
    ps->Play();
    Step(0.5);
    std::vector<Billboard> billboards;
    ps->CollectBillboards(billboards);
    EXPECT_EQ(static_cast<int>(billboards.size()), ps->ParticleCount());
    ps->Stop(true, ParticleSystem::StopBehavior::STOP_EMITTING_AND_CLEAR);
    // A child system keeps its parent alive when asked.
    auto child = GameObject::Create("Smoke", Ref<Transform>(go->GetTransform()))->AddComponent<ParticleSystem>();
    child->loop = true;
    // The parent was just cleared, so only the child can make this true; the false below confirms
    // that the parent alone is finished.
    EXPECT_TRUE(ps->IsAlive(true));
    EXPECT_FALSE(ps->IsAlive(false));
}

class TriggerAreaTest : public engine::testing::ScreenTest {};

// Taken at their rect sizes the boxes reach 50 and 25 from their centres, so they meet below a
// distance of 75: 300 is clear, 40 overlaps.
TEST_F(TriggerAreaTest, AreasReportEnteringAndLeaving) {
    auto center = Make("Center", {}, {100, 100});
    auto centerArea = center->AddComponent<TriggerArea2D>();
    auto card = Make("Card", {}, {50, 50}, {300, 0});
    auto cardArea = card->AddComponent<TriggerArea2D>();
    std::vector<std::string> events;
    centerArea->onEnter.Add(*centerArea, [&events](Ref<TriggerArea2D> other) { events.push_back("enter " + other->GetGameObject().name); });
    centerArea->onExit.Add(*centerArea, [&events](Ref<TriggerArea2D> other) { events.push_back("exit " + other->GetGameObject().name); });
    StepFrames(1);
    EXPECT_TRUE(events.empty());
    RectOf(card).anchoredPosition = {40, 0};
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Card"}));
    // Staying inside must not repeat the enter event.
    StepFrames(3);
    EXPECT_EQ(events.size(), 1u);
    RectOf(card).anchoredPosition = {-300, 0};
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Card", "exit Card"}));
    // Disabling an area that overlaps reports the exit at once.
    RectOf(card).anchoredPosition = {0, 0};
    // This frame registers the new overlap; without it there would be none to end when the card's
    // area is disabled.
    StepFrames(1);
    cardArea->SetEnabled(false);
    EXPECT_EQ(events.back(), "exit Card");
}

// Crowds past the size where the broad phase takes over: the pairs reported are exactly those
// the exact test accepts, after every move (boxes, circles, turned and scaled areas).
TEST_F(TriggerAreaTest, CrowdsReportExactlyTheOverlappingPairs) {
    struct Case {
        const char* name;
        int count;
        int circleEvery;   // every n-th area is a circle; 0: none
        bool turned;       // some boxes rotated, some scaled
    };
    // The last case mixes its changes by index, and they can fall together: area 57 gets a radius,
    // a rotation and a scale, as it fits i % 3 == 0, i % 4 == 1 and i % 5 == 2.
    const Case cases[] = {
        {"a few boxes, every pair tested", 12, 0, false},
        {"boxes past the sweep", 120, 0, false},
        {"circles past the sweep", 120, 1, false},
        {"mixed, turned and scaled", 200, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The seed restarts with each case, so a case does not depend on those before it.
        std::uint32_t seed = 12345;
        // Steps a linear congruential generator that wraps at 32 bits. The upper 24 bits, which a
        // float holds exactly, are divided by 2^24 and scaled: a shifted value of 2^23 gives half
        // the range.
        auto next = [&seed](float range) {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * range;
        };
        std::vector<Ref<TriggerArea2D>> areas;
        // Holds the pairs that overlap now: enter adds one and exit removes it, so a missed exit
        // shows up as a surplus pair in the next comparison.
        std::set<std::pair<std::string, std::string>> heard;
        for (int i = 0; i < c.count; ++i) {
            auto go = Make("A" + std::to_string(i), {}, {10 + next(60), 10 + next(60)}, {next(800) - 400, next(600) - 300});
            auto area = go->AddComponent<TriggerArea2D>();
            if (c.circleEvery > 0 && i % c.circleEvery == 0) area->radius = 5 + next(30);
            if (c.turned && i % 4 == 1) {
                area->size = {20 + next(40), 10 + next(20)};
                // The angle is in radians, and turning about z keeps the box in the plane of the
                // screen.
                go->GetTransform().localRotation = glm::angleAxis(next(3.0f), glm::vec3(0, 0, 1));
            }
            if (c.turned && i % 5 == 2) go->GetTransform().localScale = {0.5f + next(2.0f), 0.5f + next(2.0f), 1.0f};
            area->onEnter.Add(*area, [&heard, area](Ref<TriggerArea2D> other) {
                heard.insert({area->GetGameObject().name, other->GetGameObject().name});
            });
            area->onExit.Add(*area, [&heard, area](Ref<TriggerArea2D> other) {
                heard.erase({area->GetGameObject().name, other->GetGameObject().name});
            });
            areas.push_back(area);
        }
        for (int round = 0; round < 3; ++round) {
            StepFrames(1);
            std::set<std::pair<std::string, std::string>> expected;
            // Tests ordered pairs, since both areas of an overlap report the other: A1 with A2 has
            // to be heard as (A1, A2) and (A2, A1).
            for (std::size_t i = 0; i < areas.size(); ++i)
                for (std::size_t j = 0; j < areas.size(); ++j)
                    if (i != j && areas[i]->Overlaps(*areas[j]))
                        expected.insert({areas[i]->GetGameObject().name, areas[j]->GetGameObject().name});
            EXPECT_EQ(heard, expected) << "round " << round;
            // Guards against a layout without overlaps, where two empty sets would match and prove
            // nothing.
            EXPECT_FALSE(expected.empty());
            // Moves each area by up to 30 units along each axis, so that the next round has both
            // new and ended overlaps.
            for (const Ref<TriggerArea2D>& area : areas) RectOf(area->GameObjectRef()).anchoredPosition += glm::vec2(next(60) - 30, next(60) - 30);
        }
        // Removes the crowd and runs a frame while heard is still in scope, because the handlers
        // refer to it. The next case uses the names A0, A1 and so on again and must not meet
        // leftovers.
        for (const Ref<TriggerArea2D>& area : areas) Destroy(area->GameObjectRef());
        StepFrames(1);
    }
}

} // namespace
