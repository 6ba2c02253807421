#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
}

/// The battle mode menu: PvE or PvP. The screen manager shows it in its view; its two buttons
/// slide in from the sides each time it opens.
class UiSelectMode : public engine::Component {
public:
    /// The PvE and PvP buttons, set by the template; entry 0 ends on the left.
    std::vector<engine::Ref<engine::RectTransform>> button;

    void Show();
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// Also called by the tutorial.
    void ShowSelectPveMode();
    void ShowSelectPvpMode();
    void BackToHome();
};
ENGINE_FIELDS(UiSelectMode, button)
ENGINE_METHODS(UiSelectMode, Show, Hide, ShowSelectPveMode, ShowSelectPvpMode, BackToHome)
