#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Image;
class Text;
} // namespace engine

namespace arena {

/// The loading screen of the arena scene while the screen manager creates the screens: an animated
/// "LOADING" text and a progress bar. When the tables cannot be loaded it shows that instead.
class UILoading : public engine::Component {
public:
    static constexpr const char* LOADING_TEXT = "LOADING";

    engine::Ref<engine::Text> labelLoading;
    engine::Ref<engine::Image> fillBar;
    /// Plays "loadingHide" at the end of the loading.
    engine::OptRef<engine::Animator> animator;

    /// The bar empties and the text starts cycling "LOADING", "LOADING." ... every 0.2 s.
    void OnEnable() override;
    /// Raises the bar by `value` while it is below full; it never shows more than full.
    void AddFillAmount(float value);
    /// Shows `text` in place of the loading text, which stops cycling.
    void ShowError(const std::string& text);
    bool ShowsError() const { return showingError; }

private:
    engine::Routine AnimateText();
    void WriteText(const char* text);
    bool showingError = false;
};
ENGINE_FIELDS(UILoading, labelLoading, fillBar, animator)

} // namespace arena
