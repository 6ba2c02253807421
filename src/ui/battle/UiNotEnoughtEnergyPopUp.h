#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The popup that says energy is short for a stage. This part holds its opening and closing;
/// its offers join it with the popup's own work.
class UiNotEnoughtEnergyPopUp : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiNotEnoughtEnergyPopUp, Show, Hide)
