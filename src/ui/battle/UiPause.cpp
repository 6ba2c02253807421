/*
 * Runs the pause popup over a battle and its sound and graphics settings. Show takes the HUD
 * controls away and lifts the header onto the canvas; Hide undoes both, stores the volumes and
 * resumes the battle. Show does not pause the battle itself, so its caller has to. Init loads the
 * stored settings into the controls, and later changes are stored as they happen.
 */
#include "ui/battle/UiPause.h"

#include "battle/GameplayManager.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "services/AudioManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/PopTween.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/UiBroadcast.h"

namespace {

constexpr float CLOSE_SECONDS = 0.2f;
/// Where the header group sits among the HUD's children.
constexpr int HEADER_CHILD_INDEX = 2;

// Null while no engine is current. Callers then skip the storage, but volume changes still reach
// the audio manager.
engine::PlayerPrefs* Prefs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetPrefs() : nullptr;
}

// Skips the change event, because the listeners added in Awake would otherwise play the button
// sound and store the setting again.
void SetToggle(const engine::OptRef<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

engine::Ref<UiGameplay> Hud() {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    return screens ? screens->GetGameplayUI() : engine::Ref<UiGameplay>();
}

void SetPauseButton(bool on) {
    const engine::Ref<UiGameplay> hud = Hud();
    if (!hud || !hud->pauseButton) return;
    hud->pauseButton->interactable = on;
    hud->pauseButton->GetGameObject().SetActive(on);
}

// The flag is turned round for the battle: resume = true passes false, meaning not paused.
void ResumeBattle(bool resume) {
    if (const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->PauseOrResumeGame(!resume);
}

} // namespace

void UiPause::Awake() {
    if (bgmSlider) bgmSlider->onValueChanged.Add(*this, &UiPause::SetBGMVolume);
    if (sfxSlider) sfxSlider->onValueChanged.Add(*this, &UiPause::SetSFXVolume);
    // Every change of a toggle reports its value; only the one turning on applies it.
    if (graphicLow) graphicLow->onValueChanged.Add(*this, [this](bool) { SetGraphicSettings(graphicLowVal); });
    if (graphicMed) graphicMed->onValueChanged.Add(*this, [this](bool) { SetGraphicSettings(graphicMedVal); });
    if (graphicHigh) graphicHigh->onValueChanged.Add(*this, [this](bool) { SetGraphicSettings(graphicHighVal); });
}

// A setting never stored falls back to its default: the audio manager's volumes and medium
// graphics. Without preferences the fields and controls keep what they have.
void UiPause::Init() {
    engine::PlayerPrefs* prefs = Prefs();
    if (!prefs) return;
    sfxSaved = prefs->GetFloat(SFX_SAVED_STRING, AudioManager::DEFAULT_SFX_VOLUME);
    ChangeSFXSlider(sfxSaved);
    bgmSaved = prefs->GetFloat(BGM_SAVED_STRING, AudioManager::DEFAULT_BGM_VOLUME);
    ChangeBGMSlider(bgmSaved);
    graphicSaved = prefs->GetInt(GRAPHICS_SAVED_STRING, graphicMedVal);
    ChangeGraphicToggle(graphicSaved);
}

void UiPause::Show() {
    poptween::PopIn(framePause, {});
    SetScreenShown(*this, true);
    // Keeps the pause button from being pressed again while the popup is open.
    SetPauseButton(false);
    HideGameplayUI(false, false);
    if (const engine::Ref<UIManager> screens = UIManager::Instance())
        screens->SetBackButtonDevice(engine::Action<>(*this, &UiPause::Hide));
}

void UiPause::Hide() {
    PlayScreenSound(SFX::button);
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetFloat(SFX_SAVED_STRING, sfxSaved);
        prefs->SetFloat(BGM_SAVED_STRING, bgmSaved);
        prefs->Save();
    }
    poptween::PopOut(framePause, {});
    // The object stays active for another 0.2 s so the closing animation can be seen. Nothing
    // below waits for it: the battle resumes and the controls return at once.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(DeactivateLater(engine::Ref<UiPause>(this)));
    SetPauseButton(true);
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (screens) screens->RemoveDimmerForPopup();
    ResumeBattle(true);
    HideGameplayUI(true, true);
    if (!screens) return;
    // Hands device back to the HUD again, so the next press pauses instead of closing this popup a
    // second time.
    if (const engine::Ref<UiGameplay> hud = screens->GetGameplayUI())
        screens->SetBackButtonDevice(engine::Action<>(*hud, &UiGameplay::Pause));
    if (screens->uiBroadcast) screens->uiBroadcast->SetPosition(-70, 0);
}

// Holds a reference and tests it after the wait, as the popup may be destroyed in between.
engine::Routine UiPause::DeactivateLater(engine::Ref<UiPause> popup) {
    co_await engine::WaitForSeconds(CLOSE_SECONDS);
    if (popup) SetScreenShown(*popup, false);
}

// Unlike Hide, this closes at once and does nothing more: the battle is not resumed, the HUD
// controls stay hidden and the header stays on the canvas.
void UiPause::PauseToQuit() { SetScreenShown(*this, false); }

// Only opens the quit popup; this popup stays up and the battle is not resumed here.
void UiPause::Quit() {
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->ShowPopup(UIManager::Popup::QuitPopup);
}

// The two flags are independent: the first picks the header's parent, the second shows or hides
// the control groups and the joystick. Despite the name, true for the second shows them. Show
// passes false, false and Hide passes true, true.
void UiPause::HideGameplayUI(bool parentIsGameplayUI, bool setActiveUI) {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UiGameplay> hud = Hud();
    if (!hud) return;
    for (const engine::OptRef<engine::GameObject>& group : {hud->frontMenu, hud->basicAttackUI, hud->skillUI, hud->ItemUI})
        if (group) group->SetActive(setActiveUI);
    hud->SetEnableJoystick(setActiveUI);
    if (!hud->headerUI) return;
    engine::Transform& header = hud->headerUI->GetTransform();
    if (parentIsGameplayUI) {
        header.SetParent(engine::Ref<engine::Transform>(hud->GetTransform()), false);
        // A new parent does not restore the old place among its children, so the header is put
        // back at index 2.
        header.SetSiblingIndex(HEADER_CHILD_INDEX);
    } else if (screens && screens->canvas) {
        header.SetParent(engine::Ref<engine::Transform>(screens->canvas->GetTransform()), false);
        // The last child of the canvas is drawn on top, which keeps the header visible above the
        // dimmer. Without a canvas the header stays where it is.
        header.SetAsLastSibling();
    }
}

// Field, sound and stored value move together: a slider at 0.4 sets all three to 0.4. Hide later
// writes the field, so a change that skipped it would be overwritten on closing.
void UiPause::SetBGMVolume(float value) {
    bgmSaved = value;
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMVolume(value);
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetFloat(BGM_SAVED_STRING, value);
        prefs->Save();
    }
}

void UiPause::SetSFXVolume(float value) {
    sfxSaved = value;
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeSFXVolume(value);
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetFloat(SFX_SAVED_STRING, value);
        prefs->Save();
    }
}

void UiPause::ChangeBGMSlider(float value) {
    if (bgmSlider) bgmSlider->SetValue(value);
}

void UiPause::ChangeSFXSlider(float value) {
    if (sfxSlider) sfxSlider->SetValue(value);
}

// Called by the toggles' change events, including the one for turning off.
void UiPause::SetGraphicSettings(int value) {
    PlayScreenSound(SFX::button);
    graphicSaved = value;
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetInt(GRAPHICS_SAVED_STRING, value);
        prefs->Save();
    }
    const engine::OptRef<engine::Toggle>& matching =
        value == graphicHighVal ? graphicHigh : value == graphicMedVal ? graphicMed : graphicLow;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UiSettingsPopup> settings = screens ? screens->GetSettings() : engine::Ref<UiSettingsPopup>();
    // Looks at the toggle that belongs to the value. When low goes off, the call carries
    // graphicLowVal, finds that toggle off and does not apply low to the settings.
    if (settings && matching && matching->IsOn()) settings->SetGraphicSettings(value);
    if (screens) screens->SetQualityRenderTexture();
    // Keeps the toggles of the settings popup in step with these.
    if (settings) settings->ChangeGraphicToggle(value);
}

// A value outside low to high leaves the toggles untouched. Inside it they are set as a group:
// graphicMedVal gives low off, medium on, high off.
void UiPause::ChangeGraphicToggle(int value) {
    if (value < graphicLowVal || value > graphicHighVal) return;
    SetToggle(graphicLow, value == graphicLowVal);
    SetToggle(graphicMed, value == graphicMedVal);
    SetToggle(graphicHigh, value == graphicHighVal);
}

// -1 means not loaded yet. The first call reads the stored level and keeps it; without preferences
// it returns -1 and the next call tries again.
int UiPause::GetGraphicSettings() {
    if (graphicSaved == -1)
        if (engine::PlayerPrefs* prefs = Prefs()) graphicSaved = prefs->GetInt(GRAPHICS_SAVED_STRING, graphicMedVal);
    return graphicSaved;
}
