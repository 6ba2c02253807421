#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The settings popup. This part holds what the screen manager calls: its one-time set-up,
/// opening, closing and the exit question that the home's back check ends in, and the vibration
/// setting the battle tops read; the sound, graphics and account settings join it with the
/// settings popup's own work.
class UiSettingsPopup : public engine::Component {
public:
    static constexpr const char* VIBRATION_KEY = "vibrationSaved";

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
    /// The account's logout: the screen manager's logout with the login shown (its steps run on
    /// the manager's object). The logout button joins it with the popup's own work.
    void Logout();

    /// 1 when the device may vibrate: the stored "vibrationSaved", 1 when none is stored.
    static int GetVibrateSettings();
};
ENGINE_METHODS(UiSettingsPopup, Show, Hide, ExitGame)
