#include "ui/framework/UiSettingsPopup.h"

#include <cstdint>
#include <string>

#include "battle/GameplayManager.h"
#include "battle/SpawnManager.h"
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/Initializer.h"
#include "data/DataManager.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/DisplaySettings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/X_Client.h"
#include "platform/PlatformScript.h"
#include "ui/framework/AnalyticTypes.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/UiNewsPopup.h"

namespace {

engine::PlayerPrefs* Prefs() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetPrefs() : nullptr;
}

void SetToggle(const engine::OptRef<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
}

// The quality preset of a graphics setting (0 low, 1 medium, 2 high), the same presets that the
// first run picks by device memory; -1 for any other value.
int QualityLevelFor(int graphics) {
    switch (graphics) {
    case UiSettingsPopup::graphicLowVal: return Initializer::QUALITY_LOW;
    case UiSettingsPopup::graphicMedVal: return Initializer::QUALITY_MEDIUM;
    case UiSettingsPopup::graphicHighVal: return Initializer::QUALITY_HIGH;
    default: return -1;
    }
}

void ApplyQuality(int graphics) {
    engine::Engine* engine = engine::Engine::Current();
    if (const int level = QualityLevelFor(graphics); engine && level >= 0) engine->GetQuality().SetQualityLevel(level);
}

void ApplyFrameRate(int framesPerSecond) {
    if (engine::Engine* engine = engine::Engine::Current()) engine->GetFrameRate().SetTargetFrameRate(framesPerSecond);
}

void Fade(const engine::OptRef<engine::RectTransform>& panel, float from, float to, float seconds) {
    if (!panel) return;
    engine::Tweens::Alpha(panel->GameObjectRef(), to, seconds).From(from).SetEase(engine::Ease::IN_QUAD);
}

void KillPanelTweens(const engine::RectTransform& panel) {
    engine::Tweens::Kill(panel);
    if (const engine::Ref<engine::CanvasGroup> group = panel.GetGameObject().GetComponent<engine::CanvasGroup>())
        engine::Tweens::Kill(*group);
}

void SetActive(const engine::OptRef<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void DisconnectClient() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (client && client->IsConnected()) client->Disconnect();
}

template <class T>
void DestroySingletonObject() {
    if (const engine::Ref<T> found = FindSingleton<T>()) engine::Destroy(found->GetGameObject());
}

} // namespace

void UiSettingsPopup::Awake() {
    if (bgmSlider) bgmSlider->onValueChanged.Add(*this, &UiSettingsPopup::SetBGMVolume);
    if (sfxSlider) sfxSlider->onValueChanged.Add(*this, &UiSettingsPopup::SetSFXVolume);
    // A toggle of a group reports when it turns on; turning the others off says nothing new.
    if (graphicLow) graphicLow->onValueChanged.Add(*this, [this](bool on) { if (on) SetGraphicSettings(graphicLowVal); });
    if (graphicMed) graphicMed->onValueChanged.Add(*this, [this](bool on) { if (on) SetGraphicSettings(graphicMedVal); });
    if (graphicHigh) graphicHigh->onValueChanged.Add(*this, [this](bool on) { if (on) SetGraphicSettings(graphicHighVal); });
    if (vibOn) vibOn->onValueChanged.Add(*this, [this](bool on) { if (on) SetVibrateSettings(1); });
    if (vibOff) vibOff->onValueChanged.Add(*this, [this](bool on) { if (on) SetVibrateSettings(0); });
    if (highFramerateOn) highFramerateOn->onValueChanged.Add(*this, [this](bool on) { if (on) SetFramerateSettingsOnToggle(60); });
    if (highFramerateOff) highFramerateOff->onValueChanged.Add(*this, [this](bool on) { if (on) SetFramerateSettingsOnToggle(30); });
}

void UiSettingsPopup::Init() {
    engine::Engine* engine = engine::Engine::Current();
    engine::PlayerPrefs* prefs = Prefs();
    if (!engine || !prefs) return;
    sfxSaved = prefs->GetFloat(SFX_SAVED_STRING, AudioManager::DEFAULT_SFX_VOLUME);
    bgmSaved = prefs->GetFloat(BGM_SAVED_STRING, AudioManager::DEFAULT_BGM_VOLUME);
    ChangeSFXSlider(sfxSaved);
    ChangeBGMSlider(bgmSaved);
    sfxVol = sfxSaved;
    bgmVol = bgmSaved;

    ChangeGraphicToggle(GetGraphicSettings());
    // The stored quality holds from the start, not only once the player touches the toggles.
    ApplyQuality(graphicSaved);
    vibrationSaved = prefs->GetInt(VIBRATION_SAVED_STRING, 1);
    ChangeVibrateToggle(vibrationSaved);

    framerateSaved = prefs->GetInt(HIGH_FRAMERATE_SAVED_STRING, -1);
    if (framerateSaved == -1) {
        framerateSaved = engine->GetDeviceInfo().SystemMemoryMB() < MINIMAL_RAM_HIGH_PERFORMANCE ? 30 : 60;
        prefs->SetInt(HIGH_FRAMERATE_SAVED_STRING, framerateSaved);
        prefs->Save();
    }
    ChangeFramerateToggle(framerateSaved, false);
    ApplyFrameRate(framerateSaved);

    graphicAnalytic = graphicSaved;
    vibrationAnalytic = vibrationSaved;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) SetOffLanguage(static_cast<int>(ui->language));
    SetActive(privacyPolicyButton, false);
}

int UiSettingsPopup::GetGraphicSettings() {
    engine::PlayerPrefs* prefs = Prefs();
    graphicSaved = prefs ? prefs->GetInt(GRAPHICS_SAVED_STRING, 1) : 1;
    return graphicSaved;
}

int UiSettingsPopup::GetVibrateSettings() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && ui->settingsPopup) {
        UiSettingsPopup& popup = *ui->settingsPopup;
        if (popup.vibrationSaved == -1) {
            engine::PlayerPrefs* prefs = Prefs();
            popup.vibrationSaved = prefs ? prefs->GetInt(VIBRATION_SAVED_STRING, 1) : 1;
        }
        return popup.vibrationSaved;
    }
    engine::PlayerPrefs* prefs = Prefs();
    return prefs ? prefs->GetInt(VIBRATION_SAVED_STRING, 1) : 1;
}

int UiSettingsPopup::GetFramerateSettings() {
    if (framerateSaved == -1) {
        engine::PlayerPrefs* prefs = Prefs();
        framerateSaved = prefs ? prefs->GetInt(HIGH_FRAMERATE_SAVED_STRING, 30) : 30;
    }
    return framerateSaved;
}

void UiSettingsPopup::SetBGMVolume(float value) {
    bgmSaved = value;
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeBGMVolume(value);
    if (engine::PlayerPrefs* prefs = Prefs()) prefs->SetFloat(BGM_SAVED_STRING, value);
}

void UiSettingsPopup::SetSFXVolume(float value) {
    sfxSaved = value;
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->ChangeSFXVolume(value);
    if (engine::PlayerPrefs* prefs = Prefs()) prefs->SetFloat(SFX_SAVED_STRING, value);
}

void UiSettingsPopup::ChangeBGMSlider(float value) {
    if (bgmSlider) bgmSlider->SetValueWithoutNotify(value);
}

void UiSettingsPopup::ChangeSFXSlider(float value) {
    if (sfxSlider) sfxSlider->SetValueWithoutNotify(value);
}

void UiSettingsPopup::SetGraphicSettings(int settings) {
    PlayScreenSound(SFX::button);
    graphicSaved = settings;
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetInt(GRAPHICS_SAVED_STRING, settings);
        prefs->Save();
    }
    ApplyQuality(settings);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetQualityRenderTexture();
}

void UiSettingsPopup::ChangeGraphicToggle(int value) {
    if (value < graphicLowVal || value > graphicHighVal) return;
    SetToggle(graphicLow, value == graphicLowVal);
    SetToggle(graphicMed, value == graphicMedVal);
    SetToggle(graphicHigh, value == graphicHighVal);
}

void UiSettingsPopup::SetVibrateSettings(int value) {
    PlayScreenSound(SFX::button);
    vibrationSaved = value;
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetInt(VIBRATION_SAVED_STRING, value);
        prefs->Save();
    }
}

void UiSettingsPopup::ChangeVibrateToggle(int value) {
    if (value != 0 && value != 1) return;
    SetToggle(vibOn, value == 1);
    SetToggle(vibOff, value == 0);
}

void UiSettingsPopup::SetFramerateSettingsOnToggle(int value) {
    PlayScreenSound(SFX::button);
    SetFramerateSettings(value, false);
}

void UiSettingsPopup::SetFramerateSettings(int value, bool fromHome) {
    ChangeFramerateToggle(value, fromHome);
    framerateSaved = value;
    ApplyFrameRate(value);
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetInt(HIGH_FRAMERATE_SAVED_STRING, value);
        prefs->Save();
    }
}

void UiSettingsPopup::ChangeFramerateToggle(int value, [[maybe_unused]] bool isFromHome) {
    if (value != 30 && value != 60) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHome> home = ui ? ui->GetHomeUI() : engine::Ref<UiHome>();
    if (home && home->highFramerateToggle) home->highFramerateToggle->SetIsOnWithoutNotify(value == 60);
}

void UiSettingsPopup::CheckHighFrameRateToggle() {
    const int value = GetFramerateSettings();
    if (value != 30 && value != 60) return;
    SetToggle(highFramerateOn, value == 60);
    SetToggle(highFramerateOff, value == 30);
}

void UiSettingsPopup::SetOffLanguage(int language) {
    if (language < 0 || static_cast<size_t>(language) >= languageButton.size()) return;
    if (const engine::Ref<engine::Image>& button = languageButton[static_cast<size_t>(language)])
        button->color = engine::Color::FromBytes(50, 50, 50, 255);
}

// ---- opening, closing and pages

void UiSettingsPopup::ShowPanel(const engine::OptRef<engine::RectTransform>& panel, float settleDelay, float settleSeconds) {
    if (!panel) return;
    KillPanelTweens(*panel);
    engine::Tweens::Scale(panel, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(1.0f, 0.0f, 1.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(panel, {1.0f, 1.0f, 1.0f}, settleSeconds)
        .From(glm::vec3(1.1f, 1.1f, 1.0f))
        .SetDelay(settleDelay)
        .SetEase(engine::Ease::IN_QUAD);
}

void UiSettingsPopup::Show() {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const bool guest = users && GameManager::IsGuest(users->UniqueId());
    SetActive(btnBindAccountOn, guest);
    SetActive(btnBindAccountOff, !guest);
    canCLick = false;
    SetScreenShown(*this, true);
    if (restartPopup) restartPopup->GetGameObject().SetActive(false);
    // Reopened while closing: the closing steps give way.
    StopRoutines("close");
    ShowPanel(frame, 0.2f, 0.2f);
    Fade(frame, 0.0f, 1.0f, 0.4f);
    bgmVol = bgmSaved;
    sfxVol = sfxSaved;
    graphicAnalytic = graphicSaved;
    vibrationAnalytic = vibrationSaved;
    SetActive(settingFrame, true);
    SetActive(languagePopup, false);
    SetActive(creditPopUp, false);
    StopRoutines("open");
    StartRoutine(OpenSteps(), "open");
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiSettingsPopup::Hide));
    CheckHighFrameRateToggle();
    if (ui && ui->newsPopup && ui->newsPopup->IsShown()) ui->newsPopup->Hide();
}

engine::Routine UiSettingsPopup::OpenSteps() {
    const engine::Ref<UiSettingsPopup> self(this);
    co_await engine::WaitForSeconds(CLICK_LOCK_SECONDS);
    if (!self) co_return;
    self->canCLick = true;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->makeDimmerForPopup();
}

void UiSettingsPopup::Hide() {
    if (!canCLick) return;
    Close();
}

void UiSettingsPopup::ForceHide() {
    if (IsShown()) Close();
}

bool UiSettingsPopup::IsShown() const { return IsScreenShown(*this); }

void UiSettingsPopup::SendChangedAnalytics() const {
    if (bgmSaved != bgmVol)
        GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::bgm), "IsOn", engine::ServiceValue(static_cast<double>(bgmSaved)));
    if (sfxSaved != sfxVol)
        GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::sfx), "IsOn", engine::ServiceValue(static_cast<double>(sfxSaved)));
    if (graphicSaved != graphicAnalytic)
        GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::change_graphic), GRAPHICS_SAVED_STRING,
                                       engine::ServiceValue(static_cast<std::int64_t>(graphicSaved)));
    if (vibrationSaved != vibrationAnalytic)
        GameManager::SendAnalyticEvent(AnalyticName(AnalyticType::change_vibration), VIBRATION_SAVED_STRING,
                                       engine::ServiceValue(static_cast<std::int64_t>(vibrationSaved)));
}

void UiSettingsPopup::Close() {
    SendChangedAnalytics();
    // What is reported is the new starting point: a second closing reports nothing again.
    bgmVol = bgmSaved;
    sfxVol = sfxSaved;
    graphicAnalytic = graphicSaved;
    vibrationAnalytic = vibrationSaved;
    if (engine::PlayerPrefs* prefs = Prefs()) {
        prefs->SetFloat(SFX_SAVED_STRING, sfxSaved);
        prefs->SetFloat(BGM_SAVED_STRING, bgmSaved);
        prefs->Save();
    }
    StopRoutines("open");
    if (frame) {
        KillPanelTweens(*frame);
        engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
        engine::Tweens::Scale(frame, {0.3f, 0.3f, 0.3f}, 0.2f)
            .From(glm::vec3(1.1f, 1.1f, 1.0f))
            .SetDelay(0.1f)
            .SetEase(engine::Ease::IN_QUAD);
        Fade(frame, 1.0f, 0.0f, 0.3f);
    }
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
    StopRoutines("close");
    StartRoutine(CloseSteps(), "close");
    canCLick = true;
}

engine::Routine UiSettingsPopup::CloseSteps() {
    const engine::Ref<UiSettingsPopup> self(this);
    PlayScreenSound(SFX::back_button);
    co_await engine::WaitForSeconds(0.2);
    if (!self) co_return;
    SetScreenShown(*self, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
}

void UiSettingsPopup::ShowSelectLanguage() {
    if (!canCLick) return;
    PlayScreenSound(SFX::button);
    ShowPanel(frameLanguage, 0.1f, 0.2f);
    Fade(frameLanguage, 0.0f, 1.0f, 0.3f);
    SetActive(settingFrame, false);
    SetActive(languagePopup, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiSettingsPopup::CloseSelectLanguage));
}

void UiSettingsPopup::CloseSelectLanguage() {
    SetActive(languagePopup, false);
    SetActive(settingFrame, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiSettingsPopup::Hide));
    PlayScreenSound(SFX::back_button);
}

void UiSettingsPopup::SelectLanguage(int setTo) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || setTo == static_cast<int>(ui->language)) return;
    if (setTo < static_cast<int>(UIManager::Language::English) || setTo > static_cast<int>(UIManager::Language::Hindi)) return;
    ui->SetLanguage(static_cast<UIManager::Language>(setTo));
    SetActive(languagePopup, false);
    if (restartPopup) {
        restartPopup->GetGameObject().SetActive(true);
        ShowPanel(restartPopup, 0.1f, 0.1f);
        Fade(restartPopup, 0.0f, 1.0f, 0.3f);
    }
    PlayScreenSound(SFX::button);
    ui->SetBackButtonDevice(engine::Action<>(*this, &UiSettingsPopup::RestartGame));
}

void UiSettingsPopup::RestartGame() { engine::Application::Quit(); }

void UiSettingsPopup::ShowCredit() {
    if (!canCLick) return;
    PlayScreenSound(SFX::button);
    SetActive(settingFrame, false);
    SetActive(creditPopUp, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiSettingsPopup::CloseCredit));
}

void UiSettingsPopup::CloseCredit() {
    PlayScreenSound(SFX::back_button);
    SetActive(settingFrame, true);
    SetActive(creditPopUp, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiSettingsPopup::Hide));
}

// ---- account and exit

void UiSettingsPopup::BindAccount() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (!client || !game || !GameManager::IsGuest(client->uniqueId)) return;
    game->BA = true;
    game->ShowLogin();
}

void UiSettingsPopup::Logout() {
    if (!canCLick || !IsShown()) return;
    StartLogout();
}

void UiSettingsPopup::ForceLogout() { StartLogout(); }

void UiSettingsPopup::StartLogout() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->StopAllRoutines();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->StopAllRoutines();
    if (const engine::Ref<GameplayManager> battle = FindSingleton<GameplayManager>()) battle->StopAllRoutines();
    ui->StartRoutine(LogoutSteps(engine::Ref<UiSettingsPopup>(*this)), "logout");
}

engine::Routine UiSettingsPopup::LogoutSteps(engine::Ref<UiSettingsPopup> popup) {
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game) game->BA = false;
    if (popup && popup->IsShown()) {
        // The forced road closes the popup even while it still opens.
        popup->Close();
        popup->canCLick = false;
    }
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<X_Client> client = X_Client::Instance()) {
        client->resetConnection();
        client->uniqueId.clear();
        client->token.clear();
    }
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->DeleteStoredRecord();
    if (game) game->isTutorial = true;
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->Logout(true);
}

void UiSettingsPopup::ExitGame() {
    if (!IsShown()) {
        GoToSelectGame();
        return;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->isAbleToBack = false;
    SetScreenShown(*this, false);
    ui->ShowMessagePopUp(ControlLabel("lbl_exit_game"), ControlLabel("lbl_quit_game"), ControlLabel("lbl_yes"),
                         ControlLabel("lbl_no"), engine::Action<>(*this, &UiSettingsPopup::_ExitGame), true, true, 0,
                         false, "", false, false);
    ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

void UiSettingsPopup::_ExitGame() {
    DisconnectClient();
    canCLick = true;
    engine::Application::Quit();
}

void UiSettingsPopup::GoToSelectGame() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    ui->isAbleToBack = false;
    SetScreenShown(*this, false);
    ui->ShowMessagePopUp("", ControlLabel("lbl_backtogameselection"), ControlLabel("lbl_yes"), ControlLabel("lbl_no"),
                         engine::Action<>(*this, &UiSettingsPopup::_GoToSelectGame), true, true, 0, false, "", false,
                         false);
    ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

void UiSettingsPopup::_GoToSelectGame() {
    if (const engine::Ref<PlatformScript> platform = FindSingleton<PlatformScript>()) platform->HideBanner();
    DisconnectClient();
    canCLick = true;
    // The scene-wide singletons go with their objects, those kept across scenes too, so that the
    // hub and a later game start from fresh ones.
    DestroySingletonObject<GameManager>();
    DestroySingletonObject<GameplayManager>();
    DestroySingletonObject<AudioManager>();
    DestroySingletonObject<X_Client>();
    DestroySingletonObject<DataManager>();
    DestroySingletonObject<SpawnManager>();
    DestroySingletonObject<UserDataManager>();
    DestroySingletonObject<UIManager>();
    DestroySingletonObject<PlatformScript>();
    engine::SceneManager::LoadScene(0);
}

void UiSettingsPopup::OpenPrivacyPolicy() { OpenConfiguredPage("app.privacyPolicyUrl"); }
