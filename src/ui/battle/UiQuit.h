#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The in-battle quit question. This part holds its opening and closing and the Yes that the
/// screen manager's `ForceQuit` runs.
class UiQuit : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// Leaves the battle: the question closes, energy is synced and the home view returns.
    void Yes();
};
ENGINE_METHODS(UiQuit, Show, Hide, Yes)
