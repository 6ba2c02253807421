#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The PvE mode menu (normal stages or gauntlets). This part holds its opening and closing; the
/// mode buttons join it with the PvE menu's own work.
class UiSelectPveMode : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiSelectPveMode, Show, Hide)
