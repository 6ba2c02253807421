#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "services/FloatingTextManager.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

/// One damage number or status word over a battle top, made from one of the floating-text
/// templates: it follows its top on screen, plays its animation (a rise and a fade of `content`
/// over the animator's first state) and removes itself when that state's time is up.
class FloatingText : public engine::Component {
public:
    engine::OptRef<engine::Text> damageTextTmp;   // rich text (words)
    engine::OptRef<engine::Text> damageTextBmp;   // plain number text
    engine::OptRef<engine::Animator> animator;
    /// The part that rises and fades; its template position is where it starts.
    engine::OptRef<engine::RectTransform> content;
    engine::OptRef<engine::CanvasGroup> group;
    float rise = 60.0f;          // canvas units risen over the animation
    float fadeFrom = 0.6f;       // fraction of the animation after which the text fades out

    float timer = 0.0f;          // seconds until the text removes itself
    engine::OptRef<engine::GameObject> followTorqa;
    std::string text;
    engine::OptRef<FloatingTextManager> manager;

    /// Fills the text as its kind asks (size, colour, string) on whichever text element is
    /// present and puts it behind the texts made later; a text of kind None is removed at once.
    void SetText(std::string value, FloatingTextManager::TextType type, engine::Ref<FloatingTextManager> owner);
    /// Moves the text to its top's place on screen, through the main camera; nothing without a
    /// live top or a camera.
    void FollowTop();

    void Start() override;
    void Update() override;

private:
    glm::vec2 contentStart{0.0f};
    float animationLength = 0.0f;
    float age = 0.0f;
};
ENGINE_FIELDS(FloatingText, damageTextTmp, damageTextBmp, animator, content, group, rise, fadeFrom)
