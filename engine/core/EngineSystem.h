#pragma once
#include <cstddef>

namespace engine {

class Object;

/// Live counts that tests compare before and after to find leaks.
struct LiveCounts {
    std::size_t objects = 0;
    std::size_t components = 0;
    std::size_t routines = 0;
    std::size_t tweens = 0;
};

/// A part of the engine that takes part in the frame (physics, tweens, drawing, HTTP deliveries).
/// Systems are owned by the engine and called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Delivery point at the start of a frame: completions from worker threads.
    virtual void Deliver() {}
    /// After every delivery: the input queued so far becomes the frame's input.
    virtual void ReadInput() {}
    /// After the frame's input is read and new components started, before fixed steps (screen
    /// event routing).
    virtual void ProcessInput() {}
    /// One fixed step, after FixedUpdate hooks (physics steps and reports contacts here).
    virtual void FixedStep(float stepSeconds) { (void)stepSeconds; }
    /// After Update and routines (tweens, animators).
    virtual void AfterUpdate() {}
    /// After LateUpdate.
    virtual void Draw() {}
    /// `object` was just destroyed: drop whatever refers to it.
    virtual void OnDestroyed(Object& object) { (void)object; }
    virtual void CountLive(LiveCounts& counts) const { (void)counts; }
    /// The test settle barrier: wait (bounded) until work in flight has its answer queued.
    virtual void Settle() {}
    /// The app quits (`Application::Quit` or a clean shutdown), after every quit hook of the
    /// components and listeners: write what must survive.
    virtual void OnQuit() {}
};

} // namespace engine
