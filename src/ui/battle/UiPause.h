#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The popup that pauses a battle. This part holds the settings it loads when a battle is
/// loaded, and its showing and hiding; the sliders, the graphics choice and the way to quit come
/// with the battle screens.
class UiPause : public engine::Component {
public:
    /// Read by `Init` from the stored "sfxSaved", "bgmSaved" and "graphicSaved" (default 1).
    float sfxSaved = -1.0f;
    float bgmSaved = -1.0f;
    int graphicSaved = -1;

    /// Loads the stored volumes and graphics choice.
    void Init();
    void Show();
    void Hide();
};
ENGINE_METHODS(UiPause, Show, Hide)
