/*
 * Moves values of engine objects over time: positions, rotations, scales, colours, sizes, fill
 * amounts, sprites or a plain number handed to a callback. The factory functions go through Make,
 * which stores a Data record in a slot table, and the returned handle finds that record again by
 * slot and generation, so calls on an ended tween do nothing. AfterUpdate advances the records
 * once per pass: after the delay Capture reads the start value, Apply writes the eased blend, and
 * Finish frees the slot. Callbacks may start or kill tweens during a pass, so later code looks the
 * slot up again.
 */
#include "engine/anim/TweenSystem.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Whole nanoseconds add up without the drift of summed floats. The negated test turns NaN into 0
// as well as zero and negative lengths; 0.25 s becomes 250000000.
std::int64_t ToNanos(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1e9));
}

// Values of each kind are padded to a vec4, so one blend formula in Apply serves them all.
glm::vec4 V(glm::vec3 v) { return {v, 0.0f}; }
glm::vec4 V(glm::vec2 v) { return {v, 0.0f, 0.0f}; }
glm::vec4 V(Color c) { return {c.r, c.g, c.b, c.a}; }

// Gives null when the id does not resolve or names another type. Capture and Apply dereference the
// result directly, so a kind must be created with a target of the type its case expects.
template <class T>
T* As(RefId id) {
    return dynamic_cast<T*>(detail::Resolve(id));
}

} // namespace

TweenSystem::TweenSystem(Engine& e) : engine(e) {}

TweenSystem* TweenSystem::Current() {
    Engine* e = Engine::Current();
    return e ? e->GetSystem<TweenSystem>() : nullptr;
}

TweenId TweenSystem::Create(Kind kind, RefId target, glm::vec4 to, float seconds, UpdateMode mode) {
    const SlotId id = tweens.Take();
    Data& t = tweens[id.slot];
    t = Data{};
    t.kind = kind;
    t.target = target;
    t.to = to;
    t.duration = ToNanos(seconds);
    t.mode = mode;
    // Outside a pass this is false and the next AfterUpdate advances the tween; inside one it is
    // true, which costs the tween one visit without any time added.
    t.fresh = updating;
    return {id.slot, id.generation};
}

TweenSystem::Data* TweenSystem::Get(TweenId id) { return tweens.Find(id); }

// Reads the start value late, at the first step after the delay or when Kill completes an
// unstarted tween, so motion begins from where the target is by then. A start that was set
// explicitly is kept.
bool TweenSystem::Capture(Data& t) {
    Object* o = detail::Resolve(t.target);
    if (!o || o->IsDestroyed()) return false;
    glm::vec4 current(0.0f);
    switch (t.kind) {
    case Kind::LOCAL_POSITION: current = V(As<Transform>(t.target)->localPosition); break;
    case Kind::POSITION: current = V(As<Transform>(t.target)->GetPosition()); break;
    case Kind::ANCHORED_POSITION: current = V(As<RectTransform>(t.target)->anchoredPosition); break;
    case Kind::SCALE: current = V(As<Transform>(t.target)->localScale); break;
    case Kind::ROTATE_AROUND:
        t.base = As<Transform>(t.target)->localRotation;
        current = glm::vec4(0.0f);
        break;
    case Kind::ROTATE_LOCAL: current = V(As<Transform>(t.target)->GetLocalEulerAngles()); break;
    case Kind::GROUP_ALPHA: current.x = As<CanvasGroup>(t.target)->alpha; break;
    case Kind::GRAPHIC_ALPHA: current.x = As<Graphic>(t.target)->color.a; break;
    case Kind::COLOR: current = V(As<Graphic>(t.target)->color); break;
    case Kind::SIZE: current = V(As<RectTransform>(t.target)->sizeDelta); break;
    case Kind::FILL: current.x = As<Image>(t.target)->fillAmount; break;
    case Kind::VALUE:
    case Kind::SPRITE_FRAMES: current = t.from; break;
    }
    if (!t.hasFrom) t.from = current;
    return true;
}

bool TweenSystem::Apply(Data& t, float p) {
    Object* o = detail::Resolve(t.target);
    if (!o || o->IsDestroyed()) return false;
    const glm::vec4 v = t.from + (t.to - t.from) * p;
    switch (t.kind) {
    case Kind::LOCAL_POSITION: {
        auto* tr = As<Transform>(t.target);
        tr->localPosition = glm::vec3(v);
        // The field is written directly, so the change has to be reported by hand; the scale and
        // rotation cases do the same.
        tr->MarkChanged();
        break;
    }
    case Kind::POSITION: As<Transform>(t.target)->SetPosition(glm::vec3(v)); break;
    case Kind::ANCHORED_POSITION: As<RectTransform>(t.target)->anchoredPosition = glm::vec2(v); break;
    case Kind::SCALE: {
        auto* tr = As<Transform>(t.target);
        tr->localScale = glm::vec3(v);
        tr->MarkChanged();
        break;
    }
    case Kind::ROTATE_AROUND: {
        auto* tr = As<Transform>(t.target);
        // Normalising a zero axis would divide by zero, so a length of at most 1e-6 falls back to
        // the z axis.
        const glm::vec3 axis = glm::length(t.axis) > 1e-6f ? glm::normalize(t.axis) : glm::vec3(0, 0, 1);
        // Turns from the captured base and not from the last result, so rounding does not build
        // up. From 0 to 90 degrees, p = 0.5 gives the base turned by 45.
        tr->localRotation = t.base * glm::angleAxis(glm::radians(v.x), axis);
        tr->MarkChanged();
        break;
    }
    case Kind::ROTATE_LOCAL: As<Transform>(t.target)->SetLocalEulerAngles(glm::vec3(v)); break;
    case Kind::GROUP_ALPHA: As<CanvasGroup>(t.target)->alpha = v.x; break;
    case Kind::GRAPHIC_ALPHA: As<Graphic>(t.target)->color.a = v.x; break;
    case Kind::COLOR: As<Graphic>(t.target)->color = Color(v.x, v.y, v.z, v.w); break;
    case Kind::SIZE: As<RectTransform>(t.target)->sizeDelta = glm::vec2(v); break;
    case Kind::FILL: As<Image>(t.target)->fillAmount = v.x; break;
    case Kind::VALUE: {
        // A copy: the callback may start tweens, which can move this one in memory.
        const Action<float> update = t.onUpdate;
        update(v.x);
        break;
    }
    case Kind::SPRITE_FRAMES: {
        if (t.frames.empty()) break;
        const int n = static_cast<int>(t.frames.size());
        // Gives the frames equal shares of the progress: with 4 frames, p = 0.5 gives index 2. At
        // p = 1 the product is 4, one past the end, and the clamp brings it back to 3.
        const int index = std::clamp(static_cast<int>(std::floor(p * static_cast<float>(n))), 0, n - 1);
        As<Image>(t.target)->sprite = t.frames[static_cast<std::size_t>(index)];
        break;
    }
    }
    return true;
}

void TweenSystem::Finish(std::uint32_t slot, bool runCompletion) {
    // Generation 0 marks a free slot, so finishing one twice has no effect.
    if (tweens.Generation(slot) == 0) return;
    Data& t = tweens[slot];
    // Copied out and called last, when the slot is already free, because the callback may create a
    // tween that takes this slot or moves the storage. Nothing may use t after that call.
    Action<> done = t.onComplete;
    tweens.Free(slot);
    t.onComplete = {};
    t.onLoop = {};
    t.onUpdate = {};
    t.frames.clear();
    if (runCompletion) done();
}

void TweenSystem::Kill(TweenId id, bool complete) {
    Data* t = Get(id);
    if (!t) return;
    if (complete) {
        // A tween killed before its first step has no captured start yet, and a play that ends
        // backward needs one.
        if (!t->started) Capture(*t);
        // Tells at which end the last play stops. With a loop type other than RESTART the plays
        // alternate: 3 loops give (3 - 1) % 2 = 0 and end at the target value, 2 loops give 1 and
        // end at the start.
        const bool forward = t->loopType == LoopType::RESTART || t->loops < 0 || (t->loops - 1) % 2 == 0;
        Apply(*t, forward ? Evaluate(t->ease, 1.0f) : Evaluate(t->ease, 0.0f));
    }
    Finish(id.slot, complete);
}

int TweenSystem::KillTarget(RefId target, bool complete) {
    int n = 0;
    for (std::uint32_t i = 1; i < tweens.End(); ++i) {
        if (tweens.Generation(i) != 0 && tweens[i].target == target) {
            Kill({i, tweens.Generation(i)}, complete);
            ++n;
        }
    }
    return n;
}

// Paused and delayed tweens count too, since only a live slot and its target are compared.
bool TweenSystem::HasTarget(RefId target) const {
    for (std::uint32_t i = 1; i < tweens.End(); ++i)
        if (tweens.Generation(i) != 0 && tweens[i].target == target) return true;
    return false;
}

// Drops the tweens of a dying object without running their onComplete.
void TweenSystem::OnDestroyed(Object& object) {
    if (tweens.LiveCount() == 0) return;
    const RefId id = object.GetRefId();
    for (std::uint32_t i = 1; i < tweens.End(); ++i)
        if (tweens.Generation(i) != 0 && tweens[i].target == id) Finish(i, false);
}

void TweenSystem::CountLive(LiveCounts& counts) const { counts.tweens += tweens.LiveCount(); }

void TweenSystem::AfterUpdate() {
    if (tweens.LiveCount() == 0) return;
    updating = true;
    const TimeState& time = engine.GetTime();
    // A tween made during the pass waits for the next one: it is fresh, or past this count.
    const std::uint32_t n = tweens.End();
    for (std::uint32_t i = 1; i < n; ++i) {
        if (tweens.Generation(i) == 0) continue;
        if (tweens[i].fresh) {
            tweens[i].fresh = false;
            continue;
        }
        Data& t = tweens[i];
        if (t.paused) continue;
        t.elapsed += t.mode == UpdateMode::SCALED ? time.deltaNanos : time.unscaledDeltaNanos;
        if (t.elapsed < t.delay) continue;
        if (!t.started) {
            t.started = true;
            if (!Capture(t)) {
                Finish(i, false);
                continue;
            }
        }
        const std::int64_t run = t.elapsed - t.delay;
        // Remembered before any callback runs. If the generation differs afterwards, this tween
        // has ended and the slot may already belong to another one.
        const std::uint32_t generation = tweens.Generation(i);
        bool done = false;
        float progress = 1.0f;
        bool forward = true;
        if (t.duration <= 0) {
            // A tween without length takes its final value in one step and calls no onLoop; with
            // endless loops it is never done and keeps writing that value.
            done = t.loops >= 0;
            forward = t.loopType == LoopType::RESTART || t.loops < 0 || (t.loops - 1) % 2 == 0;
        } else {
            // With a 1 s duration, run = 2.5 s gives cycles = 2, local = 0.5 s and progress = 0.5.
            // If loops is 2, the same run is done instead.
            const std::int64_t cycles = run / t.duration;
            if (t.loops >= 0 && cycles >= t.loops) {
                done = true;
                forward = t.loopType == LoopType::RESTART || (t.loops - 1) % 2 == 0;
            } else {
                const std::int64_t local = run - cycles * t.duration;
                progress = static_cast<float>(static_cast<double>(local) / static_cast<double>(t.duration));
                forward = t.loopType == LoopType::RESTART || cycles % 2 == 0;
            }
            // End-of-play callbacks for the plays finished by this frame (not the last one).
            const std::int64_t finished = done ? t.loops - 1 : cycles;
            while (tweens.Generation(i) == generation && tweens[i].loopsDone < finished) {
                ++tweens[i].loopsDone;
                // Copied and looked up by index on each turn, since the callback may move the
                // records or kill this tween.
                const Action<> loop = tweens[i].onLoop;
                loop();
            }
            if (tweens.Generation(i) != generation) continue;
        }
        // A backward play mirrors the progress before easing: a quarter of the way into it, p is
        // 0.75.
        const float p = done ? (forward ? 1.0f : 0.0f) : (forward ? progress : 1.0f - progress);
        bool ok = false;
        try {
            // Fetched anew, because the loop callbacks may have moved the records and left t
            // dangling.
            Data& current = tweens[i];
            ok = Apply(current, Evaluate(current.ease, p));
        } catch (const std::exception& e) {
            const Object* target = detail::Resolve(tweens[i].target);
            LogError(std::string("tween of ") + (target ? target->DebugName() : "?") + " failed: " + e.what());
        }
        if (tweens.Generation(i) != generation) continue;
        if (!ok) Finish(i, false);
        else if (done) Finish(i, true);
    }
    updating = false;
}

namespace {

// Tweens of components below a Canvas run on unscaled time, so they keep their pace when the
// game's time scale changes. A target that is not a component gets SCALED.
UpdateMode ModeFor(const Object* target) {
    auto* c = dynamic_cast<const Component*>(target);
    if (!c) return UpdateMode::SCALED;
    return c->GetGameObject().GetComponentInParent<Canvas>() ? UpdateMode::UNSCALED : UpdateMode::SCALED;
}

Tween Make(TweenSystem::Kind kind, const Object* target, glm::vec4 to, float seconds) {
    TweenSystem* sys = TweenSystem::Current();
    if (!sys || !target || target->IsDestroyed()) {
        LogWarning("tween requested for a missing target; nothing runs");
        return {};
    }
    return Tween(sys->Create(kind, target->GetRefId(), to, seconds, ModeFor(target)));
}

// The pointer holds only until the next Create, which may move the records, so use it at once and
// do not store it.
TweenSystem::Data* Find(TweenId id) {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->Get(id) : nullptr;
}

} // namespace

Tween& Tween::SetEase(Ease ease) {
    if (auto* t = Find(id)) t->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Delay and elapsed share one clock: with a 1 s delay and 1.2 s elapsed, the play is 0.2 s in.
    // Changing the delay later shifts a running tween.
    if (auto* t = Find(id)) t->delay = ToNanos(seconds);
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* t = Find(id)) {
        // A negative count means endless and is stored as -1; 0 is raised to 1.
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdateMode(UpdateMode mode) {
    if (auto* t = Find(id)) t->mode = mode;
    return *this;
}
Tween& Tween::From(float value) {
    if (auto* t = Find(id)) {
        t->from = glm::vec4(value, 0.0f, 0.0f, 0.0f);
        t->hasFrom = true;
    }
    return *this;
}
Tween& Tween::From(glm::vec2 value) {
    if (auto* t = Find(id)) {
        t->from = V(value);
        t->hasFrom = true;
    }
    return *this;
}
Tween& Tween::From(glm::vec3 value) {
    if (auto* t = Find(id)) {
        t->from = V(value);
        t->hasFrom = true;
    }
    return *this;
}
Tween& Tween::From(Color value) {
    if (auto* t = Find(id)) {
        t->from = V(value);
        t->hasFrom = true;
    }
    return *this;
}
Tween& Tween::OnComplete(Action<> callback) {
    if (auto* t = Find(id)) t->onComplete = callback;
    return *this;
}
Tween& Tween::OnLoop(Action<> callback) {
    if (auto* t = Find(id)) t->onLoop = callback;
    return *this;
}
void Tween::Kill(bool complete) {
    if (TweenSystem* sys = TweenSystem::Current()) sys->Kill(id, complete);
}
void Tween::Pause() {
    if (auto* t = Find(id)) t->paused = true;
}
void Tween::Resume() {
    if (auto* t = Find(id)) t->paused = false;
}
bool Tween::IsAlive() const { return Find(id) != nullptr; }
bool Tween::IsPlaying() const {
    auto* t = Find(id);
    return t && !t->paused;
}
float Tween::Elapsed() const {
    auto* t = Find(id);
    return t ? static_cast<float>(t->elapsed / 1e9) : 0.0f;
}

Tween Tweens::MoveLocal(Ref<Transform> target, glm::vec3 to, float seconds) {
    return Make(TweenSystem::Kind::LOCAL_POSITION, target.Get(), V(to), seconds);
}
Tween Tweens::Move(Ref<Transform> target, glm::vec3 worldTo, float seconds) {
    return Make(TweenSystem::Kind::POSITION, target.Get(), V(worldTo), seconds);
}
Tween Tweens::MoveAnchored(Ref<RectTransform> target, glm::vec2 to, float seconds) {
    return Make(TweenSystem::Kind::ANCHORED_POSITION, target.Get(), V(to), seconds);
}
Tween Tweens::Scale(Ref<Transform> target, glm::vec3 to, float seconds) {
    return Make(TweenSystem::Kind::SCALE, target.Get(), V(to), seconds);
}
Tween Tweens::RotateAround(Ref<Transform> target, glm::vec3 axis, float degrees, float seconds) {
    Tween t = Make(TweenSystem::Kind::ROTATE_AROUND, target.Get(), glm::vec4(degrees, 0, 0, 0), seconds);
    if (auto* d = Find(t.Id())) d->axis = axis;
    return t;
}
Tween Tweens::RotateLocal(Ref<Transform> target, glm::vec3 eulerTo, float seconds) {
    return Make(TweenSystem::Kind::ROTATE_LOCAL, target.Get(), V(eulerTo), seconds);
}
Tween Tweens::Alpha(Ref<CanvasGroup> target, float to, float seconds) {
    return Make(TweenSystem::Kind::GROUP_ALPHA, target.Get(), glm::vec4(to, 0, 0, 0), seconds);
}
Tween Tweens::Alpha(Ref<Graphic> target, float to, float seconds) {
    return Make(TweenSystem::Kind::GRAPHIC_ALPHA, target.Get(), glm::vec4(to, 0, 0, 0), seconds);
}
// A CanvasGroup takes precedence over a Graphic. With neither, the empty reference reaches Make,
// which warns and starts nothing.
Tween Tweens::Alpha(Ref<GameObject> target, float to, float seconds) {
    GameObject* go = target.Get();
    if (!go) return Make(TweenSystem::Kind::GROUP_ALPHA, nullptr, {}, seconds);
    if (auto g = go->GetComponent<CanvasGroup>()) return Alpha(g, to, seconds);
    return Alpha(go->GetComponent<Graphic>(), to, seconds);
}
Tween Tweens::ColorTo(Ref<Graphic> target, Color to, float seconds) {
    return Make(TweenSystem::Kind::COLOR, target.Get(), V(to), seconds);
}
Tween Tweens::Size(Ref<RectTransform> target, glm::vec2 to, float seconds) {
    return Make(TweenSystem::Kind::SIZE, target.Get(), V(to), seconds);
}
Tween Tweens::Fill(Ref<Image> target, float to, float seconds) {
    return Make(TweenSystem::Kind::FILL, target.Get(), glm::vec4(to, 0, 0, 0), seconds);
}
// The owner is not written to: it decides the time mode, and its destruction ends the tween.
Tween Tweens::Value(const Object& owner, float from, float to, float seconds, Action<float> onUpdate) {
    Tween t = Make(TweenSystem::Kind::VALUE, &owner, glm::vec4(to, 0, 0, 0), seconds);
    if (auto* d = Find(t.Id())) {
        d->from = glm::vec4(from, 0, 0, 0);
        d->hasFrom = true;
        d->onUpdate = onUpdate;
    }
    return t;
}
Tween Tweens::SpriteFrames(Ref<Image> target, std::vector<SpriteName> frames, float framesPerSecond) {
    // 12 frames at 24 per second last 0.5 s. A rate of zero or less gives no duration, so the last
    // frame shows at the first step. The count has to be read before the vector is moved below.
    const float seconds = framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
    Tween t = Make(TweenSystem::Kind::SPRITE_FRAMES, target.Get(), glm::vec4(1, 0, 0, 0), seconds);
    if (auto* d = Find(t.Id())) {
        d->from = glm::vec4(0.0f);
        d->hasFrom = true;
        d->frames = std::move(frames);
    }
    return t;
}
int Tweens::Kill(const Object& target, bool complete) {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->KillTarget(target.GetRefId(), complete) : 0;
}
bool Tweens::IsTweening(const Object& target) {
    TweenSystem* sys = TweenSystem::Current();
    return sys && sys->HasTarget(target.GetRefId());
}
int Tweens::Count() {
    TweenSystem* sys = TweenSystem::Current();
    return sys ? sys->Count() : 0;
}

} // namespace engine
