#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
}

/// The PvE menu: normal stages (arcade) or boss stages (gauntlet), both continued on the stage
/// map. It shows the banner advert while open and hides it when it leaves.
class UiSelectPveMode : public engine::Component {
public:
    /// The normal and boss buttons, set by the template; entry 0 ends on the left.
    std::vector<engine::Ref<engine::RectTransform>> button;

    void Show();
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// Also called by the tutorial.
    void ShowPveNormalMode();
    void ShowPveBossMode();
    void BackToSelectMode();
};
ENGINE_FIELDS(UiSelectPveMode, button)
ENGINE_METHODS(UiSelectPveMode, Show, Hide, ShowPveNormalMode, ShowPveBossMode, BackToSelectMode)
