#pragma once
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Image;

/// Plays a list of sprites on an image (the one on the same object unless `target` is set) at
/// `framesPerSecond`, eased over the sequence, looping when asked; starts when enabled (unless
/// `playOnEnable` is off) and stops when disabled. Loading spinners use it.
class SpriteAnimator : public Component {
public:
    OptRef<Image> target;
    std::vector<SpriteName> frames;
    float framesPerSecond = 30.0f;
    bool loop = true;
    Ease ease = Ease::LINEAR;
    bool playOnEnable = true;
    TimeMode updateMode = TimeMode::AUTO;

    void Play();
    void Stop();
    bool IsPlaying() const { return tween.IsAlive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween tween;
};
ENGINE_FIELDS(SpriteAnimator, target, frames, framesPerSecond, loop, ease, playOnEnable, updateMode)

} // namespace engine
