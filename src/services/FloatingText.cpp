/*
 * Fills, places and animates one floating text until it destroys itself. The manager sets the
 * target and calls `SetText`, which takes size and colour from the manager's `Describe`. `Start`
 * reads the animation length and the resting position of the content. `Update` then follows the
 * target, lifts the content, fades the group and counts the timer down, all measured against that
 * one length.
 */
#include "services/FloatingText.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

void FloatingText::SetText(std::string value, FloatingTextManager::TextType type,
                           engine::Ref<FloatingTextManager> owner) {
    text = std::move(value);
    manager = owner;
    GetTransform().SetAsFirstSibling();
    if (!owner) return;
    // The index 0 affects only the template choice, which is not used here; size and colour depend
    // on the type and the text.
    const FloatingTextManager::ReleasedText look = owner->Describe(0, text, type);
    if (look.destroy) {
        engine::Destroy(GetGameObject());
        return;
    }
    if (!look.filled) return;
    const engine::Color color(look.color.r, look.color.g, look.color.b, look.color.a);
    for (engine::OptRef<engine::Text> label : {damageTextTmp, damageTextBmp}) {
        if (!label) continue;
        label->fontSize = look.fontSize;
        label->color = color;
        label->SetText(text);
    }
}

void FloatingText::FollowTop() {
    if (!followTorqa || followTorqa->IsDestroyed()) return;
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    if (!camera) return;
    const glm::vec3 point = camera->WorldToScreenPoint(followTorqa->GetTransform().GetPosition());
    // Camera points count from the top-left corner, as input positions do; screen rectangles
    // count from the lower-left.
    const glm::vec2 screen = engine::UiSystem::ScreenFromInput({point.x, point.y});
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    const engine::Transform* parent = GetTransform().ParentPtr();
    const engine::Ref<engine::Canvas> canvas =
        parent ? parent->GetGameObject().GetComponent<engine::Canvas>() : engine::Ref<engine::Canvas>();
    if (rect && canvas && canvas->IsRootCanvas()) {
        // A root canvas is centred on the screen, so the place holds before the first layout pass
        // of a text made this frame (which would otherwise keep its template position).
        const engine::Screen& display = engine::Engine::Current()->GetScreen();
        const glm::vec2 centre(static_cast<float>(display.Width()) * 0.5f, static_cast<float>(display.Height()) * 0.5f);
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        // Dividing turns screen pixels into canvas units. On a 1000 by 2000 screen with scale 1,
        // the point (700, 1500) gives (200, 500) from the centre.
        rect->anchoredPosition = (screen - centre) / canvas->ScaleFactor();
        return;
    }
    GetTransform().SetPosition({screen.x, screen.y, 0.0f});
}

void FloatingText::Start() {
    // Without an animator state the length stays 0, and the first `Update` removes the text.
    if (animator && !animator->states.empty()) animationLength = std::max(animator->states.front().length, 0.0f);
    timer = animationLength;
    if (content) contentStart = content->anchoredPosition;
}

void FloatingText::Update() {
    FollowTop();
    // The animator of a screen object runs on unscaled time; the text goes with its animation.
    const float delta = engine::Time::UnscaledDeltaTime();
    age += delta;
    timer -= delta;
    // A zero length counts as finished, which avoids dividing by zero.
    const float progress = animationLength > 0.0f ? std::min(age / animationLength, 1.0f) : 1.0f;
    if (content) content->anchoredPosition = contentStart + glm::vec2(0.0f, rise * engine::Evaluate(engine::Ease::OUT_QUAD, progress));
    if (group) {
        // With `fadeFrom` 0.6 and progress 0.8 the fade is 0.2 / 0.4 = 0.5, so alpha is 0.5.
        // Earlier progress gives a negative value that clamps to opaque, and a `fadeFrom` of 1 or
        // more means no fade.
        const float fade = fadeFrom < 1.0f ? (progress - fadeFrom) / (1.0f - fadeFrom) : 0.0f;
        group->alpha = 1.0f - std::clamp(fade, 0.0f, 1.0f);
    }
    if (timer <= 0.0f) engine::Destroy(GetGameObject());
}
