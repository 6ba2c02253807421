#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The popup that pauses a battle. This part holds its opening and closing and the step aside
/// for the quit question; the volume and quality settings join it with the pause popup's own
/// work.
class UiPause : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// The quit question opens over it: the pause popup hides.
    void PauseToQuit() { Hide(); }
};
ENGINE_METHODS(UiPause, Show, Hide)
