#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The popup that pauses a battle. This part holds the settings it loads when a battle is
/// loaded, its opening and closing and the step aside for the quit question; the sliders, the
/// graphics choice and the way to quit join it with the pause popup's own work.
class UiPause : public engine::Component {
public:
    /// Read by `Init` from the stored "sfxSaved", "bgmSaved" and "graphicSaved" (default 1).
    float sfxSaved = -1.0f;
    float bgmSaved = -1.0f;
    int graphicSaved = -1;

    /// Loads the stored volumes and graphics choice.
    void Init();
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    /// The quit question opens over it: the pause popup hides.
    void PauseToQuit() { Hide(); }
    /// Hides the pause popup and the battle HUD (a battle ended without its result).
    void HideGameplayUI(bool hideHud, bool useFx);
};
ENGINE_METHODS(UiPause, Show, Hide)
