#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The settings popup. This part holds what the screen manager calls: its one-time set-up,
/// opening, closing and the exit question that the home's back check ends in; the sound,
/// graphics and account settings join it with the settings popup's own work.
class UiSettingsPopup : public engine::Component {
public:
    /// Set by `Init`.
    bool inited = false;
    /// Times the exit question was asked.
    int exitAsked = 0;

    void Init() { inited = true; }
    void Show();
    void Hide();
    bool IsShown() const;
    /// Asks whether to go back to the game selection (the shared message popup).
    void ExitGame();
};
ENGINE_METHODS(UiSettingsPopup, Show, Hide, ExitGame)
