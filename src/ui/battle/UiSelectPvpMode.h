#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The PvP mode menu. This part holds its opening, closing and the way to the shadow-battle
/// lobby; the one-versus-one entry joins it with the PvP menu's own work.
class UiSelectPvpMode : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// Enters the shadow-battle lobby's view.
    void GoToShadowBattleMode();
};
ENGINE_METHODS(UiSelectPvpMode, Show, Hide, GoToShadowBattleMode)
