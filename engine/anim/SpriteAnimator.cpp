/*
 * Plays sprites through a single tween handle, which starting, stopping, enabling and disabling
 * share.
 */
#include "engine/anim/SpriteAnimator.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void SpriteAnimator::Play() {
    // Comes before the checks, so a replay never leaves two tweens on the image.
    Stop();
    Image* image = target.Get();
    if (!image) image = GetComponent<Image>().Get();
    if (!image || frames.empty()) return;
    tween = Tweens::SpriteFrames(Ref<Image>(image), frames, framesPerSecond)
                .SetEase(ease)
                .SetLoops(loop ? -1 : 1)
                .SetUpdateMode(UiSystem::ResolveMode(*this, updateMode));
}

void SpriteAnimator::Stop() { tween.Kill(); }

void SpriteAnimator::OnEnable() {
    if (playOnEnable) Play();
}

void SpriteAnimator::OnDisable() { Stop(); }

} // namespace engine
