#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class RectTransform;
class Slider;
class Toggle;
}

/// The popup that pauses a battle: music and effect volumes, the graphics quality (low, medium,
/// high) and the way to the quit question. Its `HideGameplayUI` is the one switch of the HUD's
/// controls, which the quit question, the result and game control use too.
class UiPause : public engine::Component {
public:
    static constexpr int graphicLowVal = 0;
    static constexpr int graphicMedVal = 1;
    static constexpr int graphicHighVal = 2;
    /// The stored settings, shared with the settings popup.
    static constexpr const char* SFX_SAVED_STRING = "sfxSaved";
    static constexpr const char* BGM_SAVED_STRING = "bgmSaved";
    static constexpr const char* GRAPHICS_SAVED_STRING = "graphicSaved";

    engine::OptRef<engine::RectTransform> framePause;
    engine::OptRef<engine::Slider> bgmSlider;
    engine::OptRef<engine::Slider> sfxSlider;
    engine::OptRef<engine::Toggle> graphicLow;
    engine::OptRef<engine::Toggle> graphicMed;
    engine::OptRef<engine::Toggle> graphicHigh;
    /// -1 until `Init` reads the stored settings.
    float sfxSaved = -1.0f;
    float bgmSaved = -1.0f;
    int graphicSaved = -1;

    void Awake() override;
    /// Loads the stored volumes (the audio defaults when none are stored) and graphics choice into
    /// the sliders and toggles; the battle calls it while it loads.
    void Init();
    /// Opens over the paused battle; the HUD's controls hide and its header rises above the dimmer.
    void Show();
    /// Closes, stores both volumes and resumes the battle with the HUD's controls back.
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    /// The quit question opens over it: the popup steps aside at once.
    void PauseToQuit();
    /// The quit button: the back sound, then the quit question.
    void Quit();
    /// The HUD's control groups and movement joystick on exactly when `setActiveUI`; its header
    /// group back under the HUD (child 2) when `parentIsGameplayUI`, else last under the canvas,
    /// above the popup and its dimmer.
    void HideGameplayUI(bool parentIsGameplayUI, bool setActiveUI);
    void SetBGMVolume(float value);
    void SetSFXVolume(float value);
    void ChangeBGMSlider(float value);
    void ChangeSFXSlider(float value);
    /// A toggle's change: stores `value`; applies it through the settings popup only when its
    /// toggle is on, and keeps the settings popup's toggles in step.
    void SetGraphicSettings(int value);
    /// 0 low, 1 medium, 2 high; other values change nothing.
    void ChangeGraphicToggle(int value);
    int GetGraphicSettings();

private:
    static engine::Routine DeactivateLater(engine::Ref<UiPause> popup);
};
ENGINE_FIELDS(UiPause, framePause, bgmSlider, sfxSlider, graphicLow, graphicMed, graphicHigh)
ENGINE_METHODS(UiPause, Show, Hide, Quit, ChangeBGMSlider, ChangeSFXSlider, SetGraphicSettings)
