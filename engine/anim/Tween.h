#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/Ease.h"
#include "engine/core/Action.h"
#include "engine/core/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class Image;
class GameObject;
class TweenSystem;

enum class LoopType : std::uint8_t { RESTART, PING_PONG };

struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

/// A running tween, set up by chaining: `Tweens::Scale(frame, {1.1f, 1.1f, 1}, 0.2f).From({0, 0, 0})
/// .SetEase(Ease::IN_QUAD).SetDelay(0.2f)`. The start value is read when the delay ends unless
/// From gives it. Every call on a tween that ended does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id(id) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `count` plays in all (1 once, -1 without end); PING_PONG plays every second one backwards.
    Tween& SetLoops(int count, LoopType type = LoopType::RESTART);
    Tween& SetUpdateMode(UpdateMode mode);
    Tween& From(float value);
    Tween& From(glm::vec2 value);
    Tween& From(glm::vec3 value);
    Tween& From(Color value);
    /// Runs once after the last play; never for endless loops or killed tweens.
    Tween& OnComplete(Action<> callback);
    /// Runs at the end of each play but the last.
    Tween& OnLoop(Action<> callback);

    /// Stops it; with `complete` it jumps to its end value and runs its completion first.
    void Kill(bool complete = false);
    void Pause();
    void Resume();
    bool IsAlive() const;
    bool IsPlaying() const;
    /// Seconds since it was created, delay included.
    float Elapsed() const;
    TweenId Id() const { return id; }

private:
    TweenId id;
};

/// Tweens of screen and scene objects, run after Update and routines each frame. Screen targets
/// (under a Canvas) run on unscaled time, others on scaled time, unless SetUpdateMode says
/// otherwise. A tween dies without completing when its target (or a value tween's owner) is
/// destroyed.
class Tweens {
public:
    static Tween MoveLocal(Ref<Transform> target, glm::vec3 to, float seconds);
    static Tween Move(Ref<Transform> target, glm::vec3 worldTo, float seconds);
    static Tween MoveAnchored(Ref<RectTransform> target, glm::vec2 to, float seconds);
    static Tween Scale(Ref<Transform> target, glm::vec3 to, float seconds);
    /// Turns by `degrees` about a local axis from the rotation it has when it starts (From gives
    /// the starting angle).
    static Tween RotateAround(Ref<Transform> target, glm::vec3 axis, float degrees, float seconds);
    /// Turns to local Euler angles (degrees).
    static Tween RotateLocal(Ref<Transform> target, glm::vec3 eulerTo, float seconds);
    static Tween Alpha(Ref<CanvasGroup> target, float to, float seconds);
    static Tween Alpha(Ref<Graphic> target, float to, float seconds);
    /// The object's CanvasGroup when it has one, else its graphic.
    static Tween Alpha(Ref<GameObject> target, float to, float seconds);
    static Tween ColorTo(Ref<Graphic> target, Color to, float seconds);
    static Tween Size(Ref<RectTransform> target, glm::vec2 to, float seconds);
    static Tween Fill(Ref<Image> target, float to, float seconds);
    /// A number from `from` to `to`, handed to `onUpdate` each frame; dies with `owner`.
    static Tween Value(const Object& owner, float from, float to, float seconds, Action<float> onUpdate);
    /// Shows `frames` one after another on the image at `framesPerSecond` (eased over the sequence).
    static Tween SpriteFrames(Ref<Image> target, std::vector<SpriteName> frames, float framesPerSecond);

    /// Kills every tween of a target (a component or a value tween's owner); returns how many.
    static int Kill(const Object& target, bool complete = false);
    static bool IsTweening(const Object& target);
    static int Count();
};

} // namespace engine
