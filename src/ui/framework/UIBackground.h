#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

/// The particle background behind every menu and behind the loading screen. The screen manager
/// moves, shows, hides and tints it; enabled under the loading screen before a shadow battle it
/// also shows the versus panel with both players' tops and avatars.
class UIBackground : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::GameObject> pvpBackground;
    engine::Ref<engine::Image> backgroundTorqaPlayer;
    engine::Ref<engine::Image> backgroundTorqaEnemy;
    engine::Ref<engine::Image> torqaIconPlayer;
    engine::Ref<engine::Image> torqaIconEnemy;
    engine::Ref<engine::Image> avatarPlayer;
    engine::Ref<engine::Image> avatarEnemy;

    /// The versus panel, each time the background is enabled.
    void OnEnable() override;
    /// Light grey while loading, dark grey otherwise, opaque in both; the sprite stays.
    void SetIntensity(bool isLoading);
    /// The background shows the top's background ("bg_" and its header id) when the top exists.
    void ChangeBackground(std::string id);

private:
    void ShowVersus();
};
ENGINE_FIELDS(UIBackground, background, pvpBackground, backgroundTorqaPlayer, backgroundTorqaEnemy, torqaIconPlayer,
              torqaIconEnemy, avatarPlayer, avatarEnemy)

/// A horizontal stat bar with its number (the Torqa detail screen shows six).
class UIHorizontalBar : public engine::Component {
public:
    engine::Ref<engine::Image> horizontalBar;
    engine::Ref<engine::Text> labelValue;

    /// Fills `current` / `max` of the bar and shows `current`; `max` is expected above 0.
    void SetProgress(int current, int max);
};
ENGINE_FIELDS(UIHorizontalBar, horizontalBar, labelValue)

/// Background rectangles that the templates' animations move; no behaviour of its own.
class BackgroundTransition : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> backgrounds;
};
ENGINE_FIELDS(BackgroundTransition, backgrounds)
