#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
}

/// The in-battle quit question, opened from the pause popup: Yes ends the battle and goes home,
/// No returns to the pause popup.
class UiQuit : public engine::Component {
public:
    engine::OptRef<engine::RectTransform> frameQuit;

    /// Opens; device back becomes `No`.
    void Show();
    /// Closes at once; device back becomes the pause popup's close.
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// Leaves the battle: END and the energy sync are sent, the battle is torn down without its
    /// result and the home view returns. The screen manager's `ForceQuit` runs it too.
    void Yes();
    /// Back to the pause popup; the battle stays paused.
    void No();
};
ENGINE_FIELDS(UiQuit, frameQuit)
ENGINE_METHODS(UiQuit, Show, Hide, Yes, No)
