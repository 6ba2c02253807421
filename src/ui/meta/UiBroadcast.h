#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "data/N_Social.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

/// The banner near the top of the screen where server broadcasts slide from right to left across
/// a strip, one after another in the order they came. The screen framework owns it, places it per
/// screen and hands it each broadcast that has text.
class UiBroadcast : public engine::Component {
public:
    /// Units a second a message slides, and the shortest slide in seconds.
    static constexpr float SLIDE_SPEED = 30;
    static constexpr float MIN_SLIDE_SECONDS = 2;
    /// How far inside the strip's left edge a message's right edge stops.
    static constexpr float SLIDE_END_MARGIN = 100;

    engine::Ref<engine::Text> message;
    /// The sliding text's rectangle; its width sets the slide.
    engine::Ref<engine::RectTransform> rectMessage;
    /// Where every slide starts: the message's local position when the banner was made.
    glm::vec3 startPos{0, 0, 0};
    /// The strip, shown while a message slides.
    engine::Ref<engine::RectTransform> container;
    /// Broadcasts waiting, oldest first. Never trimmed: each one the server sends is shown.
    std::vector<N_Chat> models;
    bool isAnimating = false;
    /// The banner's own rectangle, placed per screen.
    engine::Ref<engine::RectTransform> rect;

    void Awake() override;
    /// Queues a broadcast, draws the banner over its siblings and starts sliding when idle.
    void DisplayMessage(const N_Chat& chat);
    /// Takes the oldest broadcast and slides it.
    void Compute();
    /// At the end of a slide: the next broadcast, or the strip hidden.
    void CheckSlideCount();
    /// Puts the banner at local position (posX, posY); y comes first.
    void SetPosition(int posY, int posX);
    engine::Ref<engine::RectTransform> GetRectTransform() const { return rect; }
    /// Seconds a message of width `messageWidth` slides: 30 units a second, at least 2 s.
    static float SlideSeconds(float messageWidth);
    /// The local x where a slide ends, for a message of width `messageWidth` in a strip of width
    /// `stripWidth`.
    static float SlideEndX(float stripWidth, float messageWidth);

private:
    engine::Routine SetAnim();
};
ENGINE_FIELDS(UiBroadcast, message, rectMessage, container, rect)
