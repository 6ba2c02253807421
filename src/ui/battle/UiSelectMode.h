#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The battle mode selection (PvE or PvP). This part holds its opening and closing; the mode
/// buttons join it with the mode selection's own work.
class UiSelectMode : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiSelectMode, Show, Hide)
