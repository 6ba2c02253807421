#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The popup where a player writes a public broadcast. This part holds its opening and closing;
/// the text field joins it with the popup's own work.
class UiPublicBroadcast : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiPublicBroadcast, Show, Hide)
