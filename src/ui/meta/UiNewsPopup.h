#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The news popup shown after login. This part holds its opening and closing; the news it shows
/// joins it with the popup's own work.
class UiNewsPopup : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiNewsPopup, Show, Hide)
