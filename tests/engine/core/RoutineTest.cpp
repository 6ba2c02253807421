/*
 * Runs coroutines on a component and checks at which frame or physics step each wait resumes, and
 * that a stopped routine goes no further. StartRoutine runs a routine at once up to its first
 * wait; StepFrames or Step then advances the engine so that waits can end. The routines record
 * progress in their host's trace and counter, or in an events list outside the host where the host
 * itself may be freed. Live().routines shows whether stopped and finished routines have been
 * released. Tables that depend on frame or step totals restart the engine before each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

/// A host whose routines write what they reached into `trace`.
class Host : public Component {
public:
    std::vector<std::string> trace;
    int counter = 0;
    bool flag = false;
    std::uint64_t stepsAtResume = 0;

    Routine TwoSteps() {
        trace.push_back("start");
        co_await WaitForNextFrame();
        trace.push_back("frame " + std::to_string(Time::FrameCount()));
    }
    Routine WaitSeconds(double seconds) {
        co_await WaitForSeconds(seconds);
        trace.push_back("seconds at frame " + std::to_string(Time::FrameCount()));
    }
    Routine WaitRealtime(double seconds) {
        co_await WaitForSecondsRealtime(seconds);
        trace.push_back("realtime at frame " + std::to_string(Time::FrameCount()));
    }
    Routine EveryFrame() {
        for (;;) {
            co_await WaitForNextFrame();
            ++counter;
        }
    }
    Routine EveryFixedStep() {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++counter;
            stepsAtResume = static_cast<std::uint64_t>(Engine::Current()->GetTime().fixedStepsTotal);
        }
    }
    Routine StopsItself() {
        trace.push_back("before stop");
        // Called from inside the routine being stopped. The body runs on to its next co_await, and
        // the routine ends there.
        StopAllRoutines();
        trace.push_back("after stop, same step");
        co_await WaitForNextFrame();
        trace.push_back("never");
    }
    Routine Throws() {
        // The wait makes the exception surface in the frame loop, not inside StartRoutine.
        co_await WaitForNextFrame();
        throw std::runtime_error("boom");
    }
    Routine Child(int depth) {
        trace.push_back("child " + std::to_string(depth));
        co_await WaitForSeconds(1.0);
        trace.push_back("child done " + std::to_string(depth));
    }
    Routine Parent() {
        trace.push_back("parent");
        // The child counts as a routine of its own, and Parent goes on in the frame in which it
        // finishes.
        co_await Child(1);
        trace.push_back("parent resumed at frame " + std::to_string(Time::FrameCount()));
    }
    Routine Immediate() {
        ++counter;
        co_return;
    }
    Routine ManySynchronousAwaits(int n) {
        // Immediate ends without suspending, so a design that resumed the waiter from inside a
        // nested call would use more stack on each turn.
        for (int i = 0; i < n; ++i) co_await Immediate();
        trace.push_back("all done");
    }
    Routine UntilFlag() {
        // Captures the host through this, so the predicate must not run once the host is freed.
        co_await WaitUntil([this] { return flag; });
        trace.push_back("flag seen at frame " + std::to_string(Time::FrameCount()));
    }
    Routine AtEndOfFrame() {
        co_await WaitForEndOfFrame();
        trace.push_back("end of frame");
    }
    void LateUpdate() override {
        if (!trace.empty() && trace.back() == "end-marker") trace.push_back("late update");
    }
};

class RoutineTest : public engine::testing::EngineTest {
protected:
    Ref<Host> MakeHost(std::string name = "host") {
        Ref<GameObject> go = GameObject::Create(std::move(name));
        return go->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndTheRestNextFrame) {
    Ref<Host> host = MakeHost();
    StepFrames(1);
    host->StartRoutine(host->TwoSteps());
    // "start" is written within StartRoutine. Frame 1 is over by then, so the wait ends in frame
    // 2.
    EXPECT_EQ(host->trace, (std::vector<std::string>{"start"}));
    StepFrames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"start", "frame 2"}));
    EXPECT_EQ(Live().routines, 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirHost) {
    struct Case {
        const char* what;
        void (*stop)(Ref<Host> host);
    };
    const Case cases[] = {
        {"object deactivated", [](Ref<Host> h) { h->GetGameObject().SetActive(false); }},
        {"parent deactivated", [](Ref<Host> h) { h->GetTransform().GetParent()->GetGameObject().SetActive(false); }},
        {"host destroyed", [](Ref<Host> h) { Destroy(h); }},
        {"object destroyed", [](Ref<Host> h) { Destroy(h->GameObjectRef()); }},
        {"stopped by group", [](Ref<Host> h) { h->StopRoutines("loop"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<GameObject> parent = GameObject::Create("parent");
        Ref<GameObject> child = GameObject::Create("child", parent->GetTransform());
        Ref<Host> host = child->AddComponent<Host>();
        host->StartRoutine(host->EveryFrame(), "loop");
        StepFrames(2);
        ASSERT_EQ(host->counter, 2);
        c.stop(host);
        // Checked before another frame runs: each way of stopping releases the routine at once,
        // even for a destroyed host that is not yet freed.
        EXPECT_EQ(Live().routines, 0u);
        StepFrames(2);
        if (host) {
            EXPECT_EQ(host->counter, 2);
            // Both flags are turned back on, because the case may have switched off either object.
            // Reactivating must not revive the routine.
            host->GetGameObject().SetActive(true);
            if (auto p = host->GetTransform().GetParent()) p->GetGameObject().SetActive(true);
            StepFrames(1);
            EXPECT_EQ(host->counter, 2) << "a stopped routine never resumes";
        }
        Destroy(parent);
        StepFrames(1);
    }
}

TEST_F(RoutineTest, StoppedWhileRunningEndsAtItsNextWait) {
    Ref<Host> host = MakeHost();
    host->StartRoutine(host->StopsItself());
    StepFrames(2);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"before stop", "after stop, same step"}));
    EXPECT_EQ(Live().routines, 0u);
}

/// Stops its own host mid-step, then awaits something that would let it go on at once or later.
class SelfStopper : public Component {
public:
    enum class Stop { STOP_ALL, DESTROY_SELF, DESTROY_OBJECT, DEACTIVATE, STOP_PARENT_FROM_CHILD };
    enum class Await { CHILD_THAT_WAITS, CHILD_THAT_ENDS_AT_ONCE, FINISHED_OPERATION, NEXT_FRAME };
    // Outlives the host: the destroying cases free it.
    std::vector<std::string>* events = nullptr;
    int reads = 0;
    // Filled from the return value of StartRoutine, which arrives after the first step has run, so
    // that first step cannot use it.
    RoutineHandle parentHandle;
    // Completed before the routine starts, so awaiting it need not suspend. A stop that was
    // checked only on resuming after a suspension would miss this case.
    AsyncOperation done;

    void StopHost(Stop how) {
        switch (how) {
        case Stop::STOP_ALL: StopAllRoutines(); break;
        case Stop::DESTROY_SELF: Destroy(*this); break;
        case Stop::DESTROY_OBJECT: Destroy(GetGameObject()); break;
        case Stop::DEACTIVATE: GetGameObject().SetActive(false); break;
        case Stop::STOP_PARENT_FROM_CHILD: break;
        }
    }
    Routine ReadsHostLater() {
        events->push_back("child started");
        co_await WaitForNextFrame();
        ++reads;   // touches the host: freed memory if the host went and this still ran
        events->push_back("child went on");
    }
    Routine StopsParentThenReadsHost() {
        // The parent is suspended on this very child, so stopping it must end the child too, at
        // its next wait.
        StopRoutine(parentHandle);
        co_await WaitForNextFrame();
        ++reads;
        events->push_back("child went on");
    }
    Routine EndsAtOnce() {
        events->push_back("child started");
        co_return;
    }
    Routine StopsThenAwaits(Stop how, Await what) {
        StopHost(how);
        if (how == Stop::STOP_PARENT_FROM_CHILD) {
            co_await WaitForNextFrame();   // the handle is known from here on
            co_await StopsParentThenReadsHost();
        } else {
            switch (what) {
            case Await::CHILD_THAT_WAITS: co_await ReadsHostLater(); break;
            case Await::CHILD_THAT_ENDS_AT_ONCE: co_await EndsAtOnce(); break;
            case Await::FINISHED_OPERATION: co_await done; break;
            case Await::NEXT_FRAME: co_await WaitForNextFrame(); break;
            }
        }
        events->push_back("went on past the wait");
    }
};

TEST_F(RoutineTest, ARoutineThatStopsItsOwnHostGoesNoFurtherWhateverItAwaits) {
    using Stop = SelfStopper::Stop;
    using Await = SelfStopper::Await;
    const Stop stops[] = {Stop::STOP_ALL, Stop::DESTROY_SELF, Stop::DESTROY_OBJECT, Stop::DEACTIVATE};
    const Await awaits[] = {Await::CHILD_THAT_WAITS, Await::CHILD_THAT_ENDS_AT_ONCE, Await::FINISHED_OPERATION,
                            Await::NEXT_FRAME};
    struct Case {
        Stop stop;
        Await await;
    };
    std::vector<Case> cases;
    for (Stop s : stops)
        for (Await a : awaits) cases.push_back({s, a});
    cases.push_back({Stop::STOP_PARENT_FROM_CHILD, Await::CHILD_THAT_WAITS});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stop " << static_cast<int>(c.stop) << ", await "
                                          << static_cast<int>(c.await));
        std::vector<std::string> events;
        Ref<GameObject> go = GameObject::Create("stopper");
        Ref<SelfStopper> host = go->AddComponent<SelfStopper>();
        // Must be set before StartRoutine, which runs the first step at once and may already write
        // events.
        host->events = &events;
        host->done.Complete();
        host->parentHandle = host->StartRoutine(host->StopsThenAwaits(c.stop, c.await));
        StepFrames(3);   // the destroying cases free the host here
        EXPECT_EQ(Live().routines, 0u);
        EXPECT_TRUE(std::find(events.begin(), events.end(), "went on past the wait") == events.end());
        EXPECT_TRUE(std::find(events.begin(), events.end(), "child went on") == events.end());
        // In the excepted case the parent is still running when it awaits its child, so that child
        // may start.
        if (c.stop != Stop::STOP_PARENT_FROM_CHILD) {
            EXPECT_TRUE(std::find(events.begin(), events.end(), "child started") == events.end())
                << "a stopped routine starts no child";
        }
        if (host) {
            EXPECT_EQ(host->reads, 0);
        }
        Destroy(go);
        StepFrames(1);
    }
}

TEST_F(RoutineTest, AwaitingAStoppedRoutineStopsTheWaiter) {
    Ref<Host> host = MakeHost();
    host->StartRoutine(host->Parent(), "chain");
    EXPECT_EQ(host->trace, (std::vector<std::string>{"parent", "child 1"}));
    EXPECT_EQ(Live().routines, 2u);
    // Only Parent was started under "chain", yet its child goes with it. The 2 seconds stepped
    // next exceed the child's wait of 1 and still nothing resumes.
    host->StopRoutines("chain");
    Step(2.0);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"parent", "child 1"}));
    EXPECT_EQ(Live().routines, 0u);
}

TEST_F(RoutineTest, ParentResumesWhenItsChildFinishesLater) {
    SetFrameLength(0.25);
    Ref<Host> host = MakeHost();
    StepFrames(1);
    host->StartRoutine(host->Parent());
    // The child started at time 0.25 and waits for 1.25. Four frames of 0.25 s reach that at frame
    // 5, and the parent resumes in the same frame.
    Step(1.0);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"parent", "child 1", "child done 1",
                                                     "parent resumed at frame 5"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutineAndIsLoggedWithTheHost) {
    ExpectError("routine on thrower (Host");
    Ref<Host> thrower = MakeHost("thrower");
    Ref<Host> other = MakeHost("other");
    thrower->StartRoutine(thrower->Throws());
    other->StartRoutine(other->EveryFrame());
    StepFrames(3);
    EXPECT_TRUE(LogContains(LogLevel::ERROR, "boom"));
    // The thrower failed in the first of the three frames; the other routine still counted all
    // three and is the one left alive.
    EXPECT_EQ(other->counter, 3);
    EXPECT_EQ(Live().routines, 1u);
}

TEST_F(RoutineTest, AMillionSynchronousAwaitsDoNotGrowTheStack) {
    Ref<Host> host = MakeHost();
    host->StartRoutine(host->ManySynchronousAwaits(1'000'000));
    EXPECT_EQ(host->counter, 1'000'000);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"all done"}));
    EXPECT_EQ(Live().routines, 0u);
}

// Scaled time per frame decides the result. With 0.1 s frames at scale 0.5, time grows by 0.05:
// start 0.05 plus 0.3 is 0.35, reached at frame 7. With 0.25 s at scale 2, 0.5 + 1.0 = 1.5 is
// reached at frame 3.
TEST_F(RoutineTest, WaitsForSecondsLandOnTheRightFrame) {
    struct Case {
        double frameLength;
        double timeScale;
        double seconds;
        const char* expected;
    };
    // Started during frame 1 (time = one frame); resumes on the first frame whose scaled time
    // reaches start + seconds, and never in the frame it began.
    const Case cases[] = {
        {0.1, 1.0, 0.35, "seconds at frame 5"},
        {0.1, 1.0, 0.3, "seconds at frame 4"},
        {0.1, 1.0, 0.0, "seconds at frame 2"},
        {0.1, 0.5, 0.3, "seconds at frame 7"},
        {0.25, 2.0, 1.0, "seconds at frame 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameLength << " s frames, scale " << c.timeScale << ", wait " << c.seconds);
        // Puts frame count and time back to the start, on which the expected frame numbers rest;
        // the frame length, scale and host are set up anew afterwards.
        RestartEngine(engine::testing::Restart::CLEAN);
        SetFrameLength(c.frameLength);
        Time::SetTimeScale(static_cast<float>(c.timeScale));
        Ref<Host> host = MakeHost();
        StepFrames(1);
        host->StartRoutine(host->WaitSeconds(c.seconds));
        StepFrames(10);
        ASSERT_FALSE(host->trace.empty());
        EXPECT_EQ(host->trace.front(), c.expected);
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
    SetFrameLength(0.1);
    Ref<Host> host = MakeHost();
    Time::SetTimeScale(0.0f);
    host->StartRoutine(host->WaitSeconds(0.5));
    host->StartRoutine(host->WaitRealtime(0.5));
    // EveryFrame and EveryFixedStep raise the same counter, so exactly 20 after 20 frames means no
    // physics step resumed anything.
    host->StartRoutine(host->EveryFrame());
    host->StartRoutine(host->EveryFixedStep());
    StepFrames(20);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"realtime at frame 5"}));
    EXPECT_EQ(host->counter, 20) << "frame waits go on, fixed steps do not run";
    EXPECT_EQ(GetEngine().GetTime().fixedStepsTotal, 0);
    Time::SetTimeScale(1.0f);
    // The scaled wait still needs its full 0.5 s: five frames of 0.1 s after the 20 frozen ones,
    // so frame 25.
    StepFrames(5);
    EXPECT_EQ(host->trace.back(), "seconds at frame 25");
}

// Steps are 0.02 s of time: four frames of 0.05 s make 0.2 s and 10 steps, ten frames of 0.01 s
// make 5. The single 1 s frame is held to 0.25 s, or 12.5 steps, of which 12 run.
TEST_F(RoutineTest, PhysicsStepWaitsResumeOncePerStep) {
    struct Case {
        double frameLength;
        int frames;
        std::int64_t expectedSteps;
    };
    const Case cases[] = {
        {0.02, 10, 10},   // one step a frame
        {0.05, 4, 10},    // 2 or 3 steps a frame
        {0.01, 10, 5},    // a step every other frame; frames without a step resume nothing
        {1.0, 1, 12},     // a long frame runs at most 0.25 s of steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameLength << " s frames");
        RestartEngine(engine::testing::Restart::CLEAN);
        SetFrameLength(c.frameLength);
        Ref<Host> host = MakeHost();
        host->StartRoutine(host->EveryFixedStep());
        StepFrames(c.frames);
        EXPECT_EQ(GetEngine().GetTime().fixedStepsTotal, c.expectedSteps);
        EXPECT_EQ(host->counter, c.expectedSteps);
        EXPECT_EQ(host->stepsAtResume, static_cast<std::uint64_t>(c.expectedSteps))
            << "each resumption happens inside its own step";
    }
}

TEST_F(RoutineTest, PredicateAndEndOfFrameWaits) {
    Ref<Host> host = MakeHost();
    host->StartRoutine(host->UntilFlag());
    StepFrames(3);
    EXPECT_TRUE(host->trace.empty());
    // Set between frames 3 and 4, so frame 4 is the first whose check sees it.
    host->flag = true;
    StepFrames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"flag seen at frame 4"}));

    // With the marker last, LateUpdate adds one entry. The end-of-frame wait then resumes after
    // it, which fixes the order of the two.
    host->trace = {"end-marker"};
    host->StartRoutine(host->AtEndOfFrame());
    StepFrames(1);
    EXPECT_EQ(host->trace, (std::vector<std::string>{"end-marker", "late update", "end of frame"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    ExpectError("cannot start");
    Ref<Host> host = MakeHost();
    host->GetGameObject().SetActive(false);
    // TwoSteps() creates the routine without running its body, so after the refusal trace is
    // empty: not even "start" was written.
    RoutineHandle h = host->StartRoutine(host->TwoSteps());
    EXPECT_TRUE(h.IsNull());
    EXPECT_TRUE(host->trace.empty());
}

TEST_F(RoutineTest, AsyncOperationResumesItsWaiter) {
    struct Waiter : Component {
        AsyncOperation op;
        bool resumed = false;
        Routine Wait() {
            co_await op;
            resumed = true;
        }
    };
    Ref<GameObject> go = GameObject::Create("w");
    Ref<Waiter> w = go->AddComponent<Waiter>();
    w->StartRoutine(w->Wait());
    // Frames alone do not end the wait. It has resumed by the end of the first frame after
    // Complete is called.
    StepFrames(2);
    EXPECT_FALSE(w->resumed);
    w->op.Complete();
    StepFrames(1);
    EXPECT_TRUE(w->resumed);
}

TEST_F(RoutineTest, AHandleFromAnEarlierEngineNeverFindsALaterRoutine) {
    Ref<Host> host = MakeHost();
    const RoutineHandle old = host->StartRoutine(host->EveryFrame());
    RestartEngine(engine::testing::Restart::CLEAN);
    Ref<Host> next = MakeHost();
    const RoutineHandle fresh = next->StartRoutine(next->EveryFrame());
    EXPECT_EQ(old.slot, fresh.slot) << "same slot reused";
    EXPECT_FALSE(IsRoutineRunning(old));
    // The old handle has the slot of the fresh routine, so a check of the slot alone would stop
    // the wrong one.
    StopRoutine(old);
    EXPECT_TRUE(IsRoutineRunning(fresh)) << "stopping the old handle leaves the new routine alone";
}

// Parameters by reference, string_view or span are refused at compile time.
static_assert(detail::RoutineArgsOk<Host&, int, std::string>());
// A coroutine keeps a reference or view parameter as it is, not the data behind it, and the
// caller's data may be gone when the routine resumes. Host& passes as the component the routine
// runs on.
static_assert(!detail::RoutineArgsOk<Host&, const std::string&>());
static_assert(!detail::RoutineArgsOk<Host&, std::string_view>());
static_assert(!detail::RoutineArgsOk<Host&, std::span<int>>());
static_assert(!detail::RoutineArgsOk<int&>());

} // namespace
