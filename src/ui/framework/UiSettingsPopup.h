#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
class Toggle;
} // namespace engine

/// The settings popup of the main game: music and sound volume, graphics quality, vibration,
/// frame rate, language (with a restart), credits, binding a guest account, logging out, quitting
/// and going back to the hub. `Init` applies the stored settings at start-up even when the popup
/// is never opened; the pause popup, the battle tops and the home screen read its values.
class UiSettingsPopup : public engine::Component {
public:
    static constexpr const char* SFX_SAVED_STRING = "sfxSaved";
    static constexpr const char* BGM_SAVED_STRING = "bgmSaved";
    static constexpr const char* GRAPHICS_SAVED_STRING = "graphicSaved";
    static constexpr const char* VIBRATION_SAVED_STRING = "vibrationSaved";
    static constexpr const char* HIGH_FRAMERATE_SAVED_STRING = "highFramerateSaved";
    static constexpr int graphicLowVal = 0;
    static constexpr int graphicMedVal = 1;
    static constexpr int graphicHighVal = 2;
    /// Devices with less system memory (MB) start at 30 frames a second, others at 60.
    static constexpr int MINIMAL_RAM_HIGH_PERFORMANCE = 2000;
    /// Seconds after opening before clicks (closing included) are taken.
    static constexpr double CLICK_LOCK_SECONDS = 0.5;

    // The current values; -1 until read.
    float sfxSaved = -1;
    float bgmSaved = -1;
    int graphicSaved = -1;
    int vibrationSaved = -1;
    int framerateSaved = -1;
    // The values at the last opening, to report what changed when the popup closes.
    float bgmVol = -1;
    float sfxVol = -1;
    int graphicAnalytic = -1;
    int vibrationAnalytic = -1;
    /// False while the popup opens (its first half second); clicks and closing wait for it.
    bool canCLick = false;

    engine::OptRef<engine::RectTransform> frame;
    engine::OptRef<engine::RectTransform> frameLanguage;
    engine::OptRef<engine::GameObject> settingFrame;
    engine::OptRef<engine::GameObject> creditPopUp;
    engine::OptRef<engine::GameObject> languagePopup;
    engine::OptRef<engine::RectTransform> restartPopup;
    engine::OptRef<engine::Slider> bgmSlider;
    engine::OptRef<engine::Slider> sfxSlider;
    engine::OptRef<engine::Toggle> graphicLow;
    engine::OptRef<engine::Toggle> graphicMed;
    engine::OptRef<engine::Toggle> graphicHigh;
    engine::OptRef<engine::Toggle> vibOn;
    engine::OptRef<engine::Toggle> vibOff;
    engine::OptRef<engine::Toggle> highFramerateOn;
    engine::OptRef<engine::Toggle> highFramerateOff;
    engine::OptRef<engine::GameObject> btnBindAccountOn;
    engine::OptRef<engine::GameObject> btnBindAccountOff;
    /// One button image and label per language, index = the language's value.
    std::vector<engine::Ref<engine::Image>> languageButton;
    std::vector<engine::Ref<engine::Text>> languageLabel;
    engine::OptRef<engine::GameObject> privacyPolicyButton;

    /// The toggles and sliders report to the setters below.
    void Awake() override;

    /// Once, right after loading: reads every stored setting and applies it (volume sliders,
    /// toggles, quality, frame rate; the first run picks the frame rate by device memory).
    void Init();
    /// Reads "graphicSaved" (1 when none is stored).
    int GetGraphicSettings();
    /// 1 when the device may vibrate; the battle tops ask it with or without the popup loaded.
    static int GetVibrateSettings();
    /// The target frame rate, 30 or 60.
    int GetFramerateSettings();
    engine::Ref<engine::GameObject> GetSettingsFrame() const { return settingFrame; }

    void SetBGMVolume(float value);
    void SetSFXVolume(float value);
    void ChangeBGMSlider(float value);
    void ChangeSFXSlider(float value);
    /// 0 low, 1 medium, 2 high: stored at once and applied to the engine's quality; the pause
    /// popup shares it. Other values are stored but leave the quality.
    void SetGraphicSettings(int settings);
    void ChangeGraphicToggle(int value);
    void SetVibrateSettings(int value);
    void ChangeVibrateToggle(int value);
    void SetFramerateSettingsOnToggle(int value);
    /// 30 or 60 frames a second: the engine's cap, the toggles and the stored value.
    void SetFramerateSettings(int value, bool fromHome);
    void ChangeFramerateToggle(int value, bool isFromHome);
    void CheckHighFrameRateToggle();
    /// Marks the language in use among the language buttons.
    void SetOffLanguage(int language);

    void Show();
    /// Closes the popup; nothing while it is still opening (see `canCLick`).
    void Hide();
    /// The screen manager's closing of every popup: closes it even while it opens.
    void ForceHide();
    bool IsShown() const;
    void ShowSelectLanguage();
    void CloseSelectLanguage();
    /// 0 English to 10 Hindi; the new language holds from the next start, so the restart panel
    /// follows. The language in use does nothing.
    void SelectLanguage(int setTo);
    void RestartGame();
    void ShowCredit();
    void CloseCredit();

    /// A guest account ("-GA" ids) opens the platform login in binding mode.
    void BindAccount();
    /// The logout button: only while the popup is open and takes clicks.
    void Logout();
    /// The logout that game control asks for (a second login elsewhere): runs whether or not the
    /// popup is open, closing it first when it is.
    void ForceLogout();
    /// The exit button asks whether to quit; with the popup closed (the home screen's back key)
    /// it asks whether to go back to the game selection instead.
    void ExitGame();
    void GoToSelectGame();
    void OpenPrivacyPolicy();

private:
    void ShowPanel(const engine::OptRef<engine::RectTransform>& panel, float settleDelay, float settleSeconds);
    void Close();
    void SendChangedAnalytics() const;
    void StartLogout();
    engine::Routine OpenSteps();
    engine::Routine CloseSteps();
    static engine::Routine LogoutSteps(engine::Ref<UiSettingsPopup> popup);
    void _ExitGame();
    void _GoToSelectGame();
};
ENGINE_FIELDS(UiSettingsPopup, frame, frameLanguage, settingFrame, creditPopUp, languagePopup, restartPopup, bgmSlider,
              sfxSlider, graphicLow, graphicMed, graphicHigh, vibOn, vibOff, highFramerateOn, highFramerateOff,
              btnBindAccountOn, btnBindAccountOff, languageButton, languageLabel, privacyPolicyButton)
ENGINE_METHODS(UiSettingsPopup, Show, Hide, ExitGame, SetBGMVolume, SetSFXVolume, SetGraphicSettings,
               SetVibrateSettings, SetFramerateSettingsOnToggle, ShowSelectLanguage, CloseSelectLanguage,
               SelectLanguage, RestartGame, ShowCredit, CloseCredit, BindAccount, Logout, OpenPrivacyPolicy)
