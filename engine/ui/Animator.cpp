/*
 * Advances two kinds of time-driven component: a state machine with timed events, and a particle
 * effect reduced to a clock. Both register with the UiSystem when enabled, leave it when disabled,
 * and move only through `Advance`. The animator's `Advance` takes triggers first, then moves time
 * and fires events; handlers may switch state or destroy it, so it checks again after calling out.
 * The particle system stores no particles: `LiveRange` works out which are alive from the clock
 * and the stop and clear marks, and counts, collisions and billboards build on that.
 */
#include "engine/ui/Animator.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// The first of several states with the same name wins. The pointer leads into `states`, so it must
// not be kept across changes to that list.
const AnimatorState* Animator::Find(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

float Animator::GetStateLength(const std::string& state) const {
    const AnimatorState* s = Find(state);
    return s ? s->length : -1.0f;
}

// 0.5 s into a 2 s state is 0.25. A missing or zero-length state cannot be divided by, so it gives
// 1 when held and 0 otherwise.
float Animator::NormalizedTime() const {
    const AnimatorState* s = Find(current);
    if (!s || s->length <= 0.0f) return holding ? 1.0f : 0.0f;
    return time / s->length;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = Find(state);
    if (!s) {
        LogWarning(DebugName() + ": animator has no state '" + state + "'");
        return;
    }
    // The name has already been checked, so an unknown state is never stored. A later `Play`
    // before activation replaces this one.
    if (!GetGameObject().ActiveInHierarchy() || !IsEnabled()) {
        pending = state;
        pendingTime = normalizedTime;
        return;
    }
    Enter(*s, std::max(0.0f, normalizedTime) * s->length);
}

// Fires nothing itself. `freshState` makes the next `Advance` include its starting instant,
// without which an event at time 0 would be missed.
void Animator::Enter(const AnimatorState& state, float atTime) {
    current = state.name;
    time = atTime;
    holding = false;
    freshState = true;
}

// A trigger is held once however often it is set, so setting it twice before an update causes one
// transition.
void Animator::SetTrigger(std::string trigger) {
    if (!IsTriggerSet(trigger)) triggers.push_back(std::move(trigger));
}

void Animator::ResetTrigger(std::string trigger) { std::erase(triggers, trigger); }

bool Animator::IsTriggerSet(const std::string& trigger) const {
    return std::find(triggers.begin(), triggers.end(), trigger) != triggers.end();
}

// Tries triggers in the order they were set, each against the transitions in list order, and takes
// at most one per call. The others wait and are next tested against the new state.
void Animator::ConsumeTriggers() {
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        for (const AnimatorTransition& t : transitions) {
            if (t.trigger != triggers[i] || (!t.from.empty() && t.from != current)) continue;
            const AnimatorState* target = Find(t.to);
            if (!target) continue;
            triggers.erase(triggers.begin() + static_cast<std::ptrdiff_t>(i));
            Enter(*target, 0.0f);
            return;
        }
    }
}

// The window excludes its start and includes its end, unless `inclusiveFrom` is set. With steps 0
// to 0.1 and 0.1 to 0.2, an event at 0.1 fires in the first only.
void Animator::FireEvents(const AnimatorState& state, float from, float to, bool inclusiveFrom) {
    for (const AnimationEvent& e : state.events) {
        const bool inside = (inclusiveFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (!inside) continue;
        MethodArg arg;
        if (!e.argument.empty()) {
            float number = 0.0f;
            const auto r = std::from_chars(e.argument.data(), e.argument.data() + e.argument.size(), number);
            // The whole text must parse: "2.5" is passed as a number, "2.5s" as text.
            if (r.ec == std::errc() && r.ptr == e.argument.data() + e.argument.size()) arg = number;
            else arg = e.argument;
        }
        if (!e.function.empty()) {
            // Iterates over a copy, because a called method may add or remove components.
            for (Component* c : std::vector<Component*>(GetGameObject().Components())) {
                if (c->IsDestroyed() || !c->GetTypeInfo().methods.count(e.function)) continue;
                TypeRegistry::CallMethod(*c, e.function, arg);
            }
        }
        onEvent.Invoke(e.function);
        // A handler may have left the state or destroyed the animator; the remaining events then
        // no longer apply.
        if (IsDestroyed() || current != state.name) return;
    }
}

void Animator::Advance(float seconds) {
    // Runs before the `holding` test, so a trigger can still lead out of a state held at its end.
    ConsumeTriggers();
    const AnimatorState* s = Find(current);
    if (!s || holding) return;
    const float step = seconds * speed * s->speed;
    const float from = time;
    const bool inclusive = freshState;
    // Cleared before any event fires, since a handler that enters another state sets it again and
    // that must last until the next update.
    freshState = false;
    time += step;
    // A state without length never ends: its time just grows.
    if (s->length <= 0.0f || time < s->length) {
        FireEvents(*s, from, time, inclusive);
        return;
    }
    if (s->loop) {
        // Every cycle passed fires its events.
        float start = from;
        bool incl = inclusive;
        // At length 1, going from 0.9 to 2.2 fires 0.9 to 1, then 0 to 1, then 0 to 0.2, and
        // leaves time at 0.2. The length is tested on each pass because subtracting 0 would never
        // end the loop.
        while (time >= s->length && s->length > 0.0f) {
            FireEvents(*s, start, s->length, incl);
            if (current != s->name) return;
            time -= s->length;
            start = 0.0f;
            incl = true;
        }
        FireEvents(*s, start, time, incl);
        return;
    }
    const std::string name = s->name;
    const std::string next = s->next;
    FireEvents(*s, from, s->length, inclusive);
    if (current != name) return;
    // Set before `onStateEnd`, so its handlers see a finished state. Time past the end is dropped:
    // the next state starts at 0.
    time = s->length;
    holding = true;
    onStateEnd.Invoke(name);
    // A handler that chose another state takes precedence over `next`.
    if (current != name || IsDestroyed()) return;
    if (!next.empty()) {
        if (const AnimatorState* n = Find(next)) Enter(*n, 0.0f);
    }
}

// A `Play` made while inactive comes first, then a kept state, which goes on from its old time,
// then the default. The pending name is emptied as it is taken, so it starts only once.
void Animator::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Track(*this);
    if (!pending.empty()) {
        const std::string state = std::exchange(pending, std::string());
        if (const AnimatorState* s = Find(state)) Enter(*s, pendingTime * s->length);
        return;
    }
    if (keepStateOnDisable && !current.empty()) return;
    const std::string& start = defaultState.empty() ? (states.empty() ? defaultState : states.front().name) : defaultState;
    if (const AnimatorState* s = Find(start)) Enter(*s, 0.0f);
}

void Animator::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Untrack(*this);
    // Triggers do not survive deactivation; otherwise an old one could fire at the next
    // activation.
    triggers.clear();
}

// The child search also returns this system, so it is skipped there to keep `fn` from running
// twice on it.
template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& fn) {
    fn(*this);
    if (!withChildren) return;
    for (const auto& child : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (child.Get() != this) fn(*child);
}

// A paused system resumes where it was, and a playing one is left alone. A stopped one restarts
// its clock only if no particles are left; otherwise the clock runs on so that they keep their
// ages.
void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) {
        if (p.paused) {
            p.paused = false;
            p.playing = true;
            return;
        }
        if (!p.playing) {
            // Read before `playing` is set, because that flag affects the answer.
            const bool stillAlive = p.IsAlive(false);
            p.playing = true;
            if (!stillAlive) {
                p.time = 0.0f;
                p.clearedAt = -1.0f;
            }
            p.emitEnd = -1.0f;
        }
    });
}

// Marks when emission ended but does not stop the clock, so living particles can still age and
// die.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& p) {
        if (p.playing && p.emitEnd < 0.0f) p.emitEnd = p.time;
        p.playing = false;
        p.paused = false;
        if (behavior == StopBehavior::STOP_EMITTING_AND_CLEAR) p.clearedAt = p.time;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) {
        if (p.playing) p.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& p) { p.clearedAt = p.time; });
}

bool ParticleSystem::IsEmitting() const {
    if (!playing || paused) return false;
    if (emitEnd >= 0.0f && time >= emitEnd) return false;
    if (!loop && time >= startDelay + duration) return false;
    return true;
}

// At rate 10, lifetime 2 and time 5, looping without delay, `last` is 50 and `first` is 31: 20
// alive.
bool ParticleSystem::LiveRange(std::int64_t& first, std::int64_t& last) const {
    if (emissionRate <= 0.0f) return false;
    // Born evenly from the start delay (or the last clear) until emission ends; each lives
    // startLifetime, and one born exactly that long ago has died.
    float birthEnd = time;
    if (emitEnd >= 0.0f) birthEnd = std::min(birthEnd, emitEnd);
    if (!loop) birthEnd = std::min(birthEnd, startDelay + duration);
    const double rate = emissionRate;
    // Absorbs rounding: 0.7 held as a float times 10 falls just under 7, and a bare floor would
    // lose that particle.
    constexpr double EPS = 1e-6;
    auto firstAfter = [&](double t) { return static_cast<std::int64_t>(std::floor(t * rate + EPS)) + 1; };
    last = static_cast<std::int64_t>(std::floor(static_cast<double>(birthEnd) * rate + EPS));
    first = static_cast<std::int64_t>(std::ceil(static_cast<double>(startDelay) * rate - EPS));
    // A clear removes what was born up to it.
    if (clearedAt >= 0.0f) first = std::max(first, firstAfter(clearedAt));
    first = std::max(first, firstAfter(static_cast<double>(time) - std::max(0.0f, startLifetime)));
    // The cap keeps the newest: with `last` at 50 and a maximum of 5, 46 to 50 remain. A maximum
    // of 0 leaves the range empty.
    first = std::max(first, last - std::max(0, maxParticles) + 1);
    return first <= last;
}

int ParticleSystem::ParticleCount() const {
    std::int64_t first = 0;
    std::int64_t last = 0;
    return LiveRange(first, last) ? static_cast<int>(last - first + 1) : 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // The last test covers a system paused during its start delay, which neither emits nor has
    // particles yet.
    if (IsEmitting() || ParticleCount() > 0 || (playing && time < startDelay)) return true;
    if (!withChildren) return false;
    for (const auto& child : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (child.Get() != this && child->IsAlive(false)) return true;
    return false;
}

void ParticleSystem::Advance(float seconds) {
    if (paused) return;
    if (!playing && !IsAlive(false)) return;
    time += seconds;
    // With no delay, duration 5 and lifetime 5, emission ends at 5 but `playing` holds until 10,
    // when the last particle is gone.
    if (playing && !loop && time >= startDelay + duration + std::max(0.0f, startLifetime)) {
        if (emitEnd < 0.0f) emitEnd = startDelay + duration;
        playing = false;
    }
    if (collides) CheckReach();
}

// Negative values count as 0. The defaults give 5 x 5 = 25.
float ParticleSystem::Reach() const { return std::max(0.0f, startSpeed) * std::max(0.0f, startLifetime); }

void ParticleSystem::CheckReach() {
    std::int64_t first = 0;
    std::int64_t last = 0;
    const float reach = Reach();
    if (reach <= 0.0f || !LiveRange(first, last)) return;
    const Transform& self = GetTransform();
    RaycastOptions options;
    options.maxDistance = reach;
    options.hitTriggers = false;
    options.ignoreBody = GetGameObject().GetComponentInParent<Rigidbody>();
    RaycastHit hit;
    if (!Physics::Raycast(self.GetPosition(), self.Forward(), hit, options) || !hit.collider) return;
    ReportCollision(hit.collider->GetGameObject());
}

void ParticleSystem::CollectBillboards(std::vector<Billboard>& out) const {
    // Screen effects are not part of the 3D view.
    if (GetGameObject().GetComponentInParent<Canvas>()) return;
    std::int64_t first = 0;
    std::int64_t last = 0;
    if (!LiveRange(first, last)) return;
    // The floor keeps the fade below from dividing by zero.
    const float life = std::max(0.001f, startLifetime);
    const glm::vec3 origin = GetTransform().GetPosition();
    for (std::int64_t k = first; k <= last; ++k) {
        const float age = time - static_cast<float>(static_cast<double>(k) / emissionRate);
        // Each particle's direction comes from its number, so it keeps it from frame to frame.
        std::uint32_t h = static_cast<std::uint32_t>(k) * 2654435761u ^ (GetRefId().slot * 40503u + 1u);
        // Each call scrambles `h` further and maps it to -1 to 1; a remainder of 1500 gives 0.5.
        auto next = [&h]() {
            h ^= h << 13;
            h ^= h >> 17;
            h ^= h << 5;
            return static_cast<float>(h % 2001u) / 1000.0f - 1.0f;
        };
        const float x = next();
        // At least 0.2, so particles fly upward and the vector never has zero length, which
        // `normalize` could not handle.
        const float y = std::abs(next()) + 0.2f;
        const float z = next();
        Billboard b;
        b.position = origin + glm::normalize(glm::vec3(x, y, z)) * startSpeed * age;
        b.size = startSize;
        b.color = glm::vec4(startColor.r, startColor.g, startColor.b, startColor.a * std::clamp(1.0f - age / life, 0.0f, 1.0f));
        out.push_back(b);
    }
}

void ParticleSystem::OnEnable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Track(*this);
    // `started` limits this to the first activation. Children are left out because each follows
    // its own `playOnAwake`.
    if (playOnAwake && !started) {
        started = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    if (UiSystem* ui = UiSystem::Current()) ui->Untrack(*this);
}

} // namespace engine
