#pragma once
// Small services the battle screens share: the banner advert, labels, moving a popup between its
// screen and the canvas, and the rate-us-aware device back action.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace battlescreens {

/// Shows the banner advert at the bottom, or hides it; nothing without the platform object.
void ShowBanner(bool shown);
/// The label's text in the loaded language; the key itself without tables.
std::string Label(std::string_view key);
/// Moves `popup` under the screen manager's canvas as its last child and shows it.
void ShowOverCanvas(const engine::Ref<engine::GameObject>& popup);
/// Puts `popup` back under `screen` as its last child and hides it.
void PutBackUnder(const engine::Ref<engine::GameObject>& popup, const engine::GameObject& screen);
/// Top-bar back and device back become `back`; with `rateUsFirst` device back closes the rate-us
/// popup instead while that popup is shown.
void SetBackActions(engine::Action<> back, bool rateUsFirst = false);
/// The sprite that stands for `name` (its fallback included); "" where the rules give none.
std::string SpriteOf(std::string_view name);
/// `image` shows the sprite of `name`, and draws nothing when there is none; nothing without the
/// image.
void SetSprite(const engine::Ref<engine::Image>& image, std::string_view name);
void SetText(const engine::Ref<engine::Text>& label, std::string text);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
/// A move of the button's anchored position over 0.1 s from `from` to `to`.
void SlideIn(const engine::Ref<engine::RectTransform>& button, glm::vec2 from, glm::vec2 to);

} // namespace battlescreens
