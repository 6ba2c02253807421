#pragma once
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

/// Helpers that place a screen element in real device pixels (the in-app web view sits over one).
class Extensions {
public:
    /// Device-pixel margins of an element.
    struct Margins {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        bool operator==(const Margins&) const = default;
    };

    /// What the conversion reads of an element and its canvas.
    struct ScreenElement {
        int renderMode = 0;            // 0 screen-space overlay, 1 screen-space camera, 2 world space
        float scaleFactor = 1.0f;      // the canvas's
        float width = 0.0f;            // the element's size
        float height = 0.0f;
        float x = 0.0f;                // local position summed up to the hierarchy's root
        float y = 0.0f;
    };

    static constexpr const char* RENDER_MODE_MESSAGE =
        "Only apply for render mode [Screen Space - Overlay] and [Screen Space - Camera].";

    /// Margins on a display of `displayWidth` x `displayHeight` real pixels showing a screen of
    /// `screenWidth` x `screenHeight`. A display size of 0 (no real metrics) means the screen's.
    /// Absent, with an error naming the render mode, for a world-space canvas; absent for an
    /// empty screen.
    static std::optional<Margins> ToScreenSpace(const ScreenElement& element, int displayWidth, int displayHeight,
                                                int screenWidth, int screenHeight);
    /// The same on this device's display and the engine's screen.
    static std::optional<Margins> ToScreenSpace(const ScreenElement& element);
    /// The margins of a live screen element: its size, its position summed up to its root and
    /// its canvas's scale. Every canvas of this engine is a screen-space overlay. Absent, with an
    /// error naming the element, when it is under no canvas.
    static std::optional<Margins> ToScreenSpace(const engine::RectTransform& rect);

    /// The canvas of the element or of its nearest ancestor that has one; null when none.
    static engine::Ref<engine::Canvas> GetCanvas(const engine::RectTransform& rect);
    /// The element's local position plus those of its ancestors, up to but not including the
    /// root of its hierarchy.
    static glm::vec3 GetLocalPositionFromRoot(const engine::RectTransform& rect);
};
