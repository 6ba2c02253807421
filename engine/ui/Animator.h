#pragma once
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/graphics/Billboard.h"
#include "engine/ui/UiTypes.h"

namespace engine {

/// A call made when a state's time passes `time` (seconds): `function` is called by name on the
/// components of the animator's object that declare it (ENGINE_METHODS), with `argument` (a number
/// when it reads as one, else the text; nothing when empty).
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    std::string argument;
};
ENGINE_FIELDS(AnimationEvent, time, function, argument)

/// One state: its length in seconds, whether it loops, and the state that follows when it ends.
struct AnimatorState {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::string next;
    std::vector<AnimationEvent> events;
};
ENGINE_FIELDS(AnimatorState, name, length, loop, speed, next, events)

/// A trigger that moves from `from` (any state when empty) to `to`.
struct AnimatorTransition {
    std::string trigger;
    std::string from;
    std::string to;
};
ENGINE_FIELDS(AnimatorTransition, trigger, from, to)

/// Plays named states, as the templates define them (no curves: screens read the state and its
/// timing). `Play` starts a state; `SetTrigger` ("Close") follows a matching transition at the next
/// update and stays set until one matches. A state that does not loop fires its events, then
/// `onStateEnd` with its name, then moves to `next` (or holds its last frame). A `Play` on an
/// inactive object starts when the object activates; activation otherwise restarts the default
/// state. Time is unscaled under a Canvas unless `updateMode` says otherwise.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;   // empty: the first state
    std::vector<AnimatorTransition> transitions;
    float speed = 1.0f;
    TimeMode updateMode = TimeMode::AUTO;
    bool keepStateOnDisable = false;

    Event<std::string> onStateEnd;
    Event<std::string> onEvent;

    /// Starts `state` at a fraction of its length. An unknown state is reported and ignored.
    void Play(const std::string& state, float normalizedTime = 0.0f);
    /// Play from the start (for template controls).
    void PlayState(std::string state) { Play(state); }
    void SetTrigger(std::string trigger);
    void ResetTrigger(std::string trigger);
    bool IsTriggerSet(const std::string& trigger) const;

    const std::string& CurrentState() const { return current; }
    bool IsInState(const std::string& state) const { return current == state; }
    /// Seconds into the current state, and that as a fraction of its length.
    float StateTime() const { return time; }
    float NormalizedTime() const;
    /// A state's length in seconds, or -1 when there is no such state.
    float GetStateLength(const std::string& state) const;
    bool HasState(const std::string& state) const { return Find(state) != nullptr; }
    /// True while the current state runs (not held at its end).
    bool IsPlaying() const { return !current.empty() && !holding; }

    /// Moves time on by `seconds` (the screen system calls it each frame).
    void Advance(float seconds);
    void OnEnable() override;
    void OnDisable() override;

private:
    const AnimatorState* Find(const std::string& name) const;
    void Enter(const AnimatorState& state, float atTime);
    void FireEvents(const AnimatorState& state, float from, float to, bool inclusiveFrom);
    void ConsumeTriggers();

    std::string current;
    std::string pending;
    float pendingTime = 0.0f;
    float time = 0.0f;
    bool holding = false;
    bool freshState = false;
    std::vector<std::string> triggers;
};
ENGINE_FIELDS(Animator, states, defaultState, transitions, speed, updateMode, keepStateOnDisable)
ENGINE_METHODS(Animator, PlayState, SetTrigger, ResetTrigger)

/// A particle effect's state: playing, emitting, paused, its start values, and how many particles
/// would be alive, so `IsAlive` turns false once the last would have died after `Stop`. Particles
/// are not simulated; in the 3D view a scene effect shows its live ones as billboards flying out
/// from its position at `startSpeed`, fading over their life.
class ParticleSystem : public BillboardSource {
public:
    enum class StopBehavior { STOP_EMITTING, STOP_EMITTING_AND_CLEAR };

    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    float emissionRate = 10.0f;
    int maxParticles = 1000;
    TimeMode updateMode = TimeMode::AUTO;
    /// Report what the particles reach (`onParticleCollision`). Particles are not simulated, so
    /// the rule is simple: each advance while particles are alive, the nearest solid collider
    /// (triggers and this system's own body aside) on the ray along the object's forward axis
    /// within startSpeed x startLifetime.
    bool collides = false;
    /// The object the particles hit; raised by the reach rule or by `ReportCollision`.
    Event<GameObject&> onParticleCollision;

    /// Raises `onParticleCollision` for `other` (the reach rule's report; tests inject hits).
    void ReportCollision(GameObject& other) { onParticleCollision.Invoke(other); }
    /// How far the particles reach: startSpeed x startLifetime metres.
    float Reach() const;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::STOP_EMITTING);
    /// Play and Stop with their children (for template controls).
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !playing && !paused; }
    bool IsEmitting() const;
    /// Emitting, or particles still alive (also in child systems when asked).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const;
    float PlaybackTime() const { return time; }

    void Advance(float seconds);
    void OnEnable() override;
    void OnDisable() override;
    void CollectBillboards(std::vector<Billboard>& out) const override;

private:
    template <class F>
    void ForSystems(bool withChildren, F&& fn);
    void CheckReach();
    /// Particle k is born at k / emissionRate; the live ones are k in [first, last].
    bool LiveRange(std::int64_t& first, std::int64_t& last) const;
    bool playing = false;
    bool paused = false;
    bool started = false;
    float time = 0.0f;
    float emitEnd = -1.0f;   // playback time emission stopped; < 0 while it goes on
    float clearedAt = -1.0f;
};
ENGINE_ENUM(ParticleSystem::StopBehavior, STOP_EMITTING, STOP_EMITTING_AND_CLEAR)
ENGINE_METHODS(ParticleSystem, PlayAll, StopAll)
ENGINE_FIELDS(ParticleSystem, duration, loop, playOnAwake, startDelay, startLifetime, startSpeed, startSize, startColor,
              emissionRate, maxParticles, updateMode, collides)

} // namespace engine
