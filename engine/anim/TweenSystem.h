/*
 * Holds the running tweens as plain records in a slot table and advances them once per
 * AfterUpdate. Handles carry only a slot and a generation, so a record can be moved or reused
 * without a stale handle reaching it. Creation, lookup and killing are public for the handle and
 * factory code, while reading, writing and freeing stay private to the pass and Kill.
 */
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SlotTable.h"

namespace engine {

class Engine;

/// Runs the tweens of the engine (see `Tweens`).
class TweenSystem : public EngineSystem {
public:
    enum class Kind : std::uint8_t {
        LOCAL_POSITION, POSITION, ANCHORED_POSITION, SCALE, ROTATE_AROUND, ROTATE_LOCAL, GROUP_ALPHA, GRAPHIC_ALPHA,
        COLOR, SIZE, FILL, VALUE, SPRITE_FRAMES,
    };

    struct Data {
        Kind kind = Kind::VALUE;
        RefId target;
        glm::vec4 from{0.0f};
        glm::vec4 to{0.0f};
        glm::vec3 axis{0.0f, 0.0f, 1.0f};
        // Local rotation at the start of a ROTATE_AROUND tween; the turn is applied on top of it.
        glm::quat base{1.0f, 0.0f, 0.0f, 0.0f};
        bool hasFrom = false;
        bool started = false;
        bool paused = false;
        bool fresh = true;     // made during this frame's pass: starts next frame
        Ease ease = Ease::LINEAR;
        LoopType loopType = LoopType::RESTART;
        int loops = 1;
        // Plays already reported through onLoop, so that none is reported twice.
        int loopsDone = 0;
        UpdateMode mode = UpdateMode::SCALED;
        std::int64_t duration = 0;
        std::int64_t delay = 0;
        // Nanoseconds counted since creation, delay included and pauses left out.
        std::int64_t elapsed = 0;
        Action<> onComplete;
        Action<> onLoop;
        Action<float> onUpdate;
        std::vector<SpriteName> frames;
    };

    explicit TweenSystem(Engine& engine);
    static TweenSystem* Current();

    TweenId Create(Kind kind, RefId target, glm::vec4 to, float seconds, UpdateMode mode);
    Data* Get(TweenId id);
    void Kill(TweenId id, bool complete);
    int KillTarget(RefId target, bool complete);
    bool HasTarget(RefId target) const;
    int Count() const { return static_cast<int>(tweens.LiveCount()); }

    void AfterUpdate() override;
    void OnDestroyed(Object& object) override;
    void CountLive(LiveCounts& counts) const override;

private:
    /// Applies the value at progress `p` (0..1, eased) to the target; false when the target is gone.
    bool Apply(Data& t, float p);
    bool Capture(Data& t);
    void Finish(std::uint32_t slot, bool runCompletion);

    Engine& engine;
    SlotTable<Data> tweens;
    // True during the pass in AfterUpdate; Create copies it into fresh.
    bool updating = false;
};

} // namespace engine
