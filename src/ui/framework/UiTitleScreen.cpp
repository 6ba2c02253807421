#include "ui/framework/UiTitleScreen.h"

#include "control/GameManager.h"
#include "control/Initializer.h"
#include "data/DataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "net/X_Client.h"
#include "platform/WebViewPanel.h"
#include "services/AudioManager.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiLoading.h"

namespace {

constexpr double LANGUAGE_HIDE_DELAY = 0.5;
constexpr double WEB_VIEW_DELAY = 0.5;

std::string Label(std::string_view key) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    return data ? data->GetLabel(key) : std::string(key);
}

void PlaySound(SFX sfx) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

// The popup family's opening on the language frame: up to 1.1 while fading in, then settling at 1.
void OpenFrame(const engine::Ref<engine::RectTransform>& frame) {
    engine::Tweens::Kill(*frame);
    engine::Tweens::Scale(frame, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(1.0f, 0.0f, 1.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(frame->GameObjectRef(), 1.0f, 0.4f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {1.0f, 1.0f, 1.0f}, 0.2f)
        .From(glm::vec3(1.1f, 1.1f, 1.0f))
        .SetDelay(0.2f)
        .SetEase(engine::Ease::IN_QUAD);
}

void CloseLanguageFrame(const engine::Ref<engine::RectTransform>& frame) {
    engine::Tweens::Kill(*frame);
    engine::Tweens::Alpha(frame->GameObjectRef(), 0.0f, 0.4f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(frame, {0.0f, 0.0f, 0.0f}, 0.2f)
        .From(glm::vec3(1.0f))
        .SetDelay(0.2f)
        .SetEase(engine::Ease::IN_QUAD);
}

// The terms frame and the page's background grow a little, shrink to half and fade away.
void CloseTermsPart(const engine::Ref<engine::RectTransform>& part) {
    engine::Tweens::Kill(*part);
    engine::Tweens::Scale(part, {1.1f, 1.1f, 1.0f}, 0.4f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(part, {0.5f, 0.5f, 1.0f}, 0.2f)
        .From(glm::vec3(1.1f, 1.1f, 1.0f))
        .SetDelay(0.2f)
        .SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(part->GameObjectRef(), 0.0f, 0.3f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
}

} // namespace

void UiTitleScreen::Awake() {
    hasConnection = true;
    if (versionLabel) versionLabel->SetText("Version " + std::to_string(X_Client::GetVersion()));
    // Awake runs before the children count as active in the hierarchy: look at their own flags.
    for (const engine::Ref<engine::Text>& text : GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
        if (text->GetGameObject().name != BOTTOM_LABEL_NAME || !text->GetGameObject().ActiveSelf()) continue;
        bottomLabel = text;
        break;
    }
    if (!bottomLabel) engine::LogWarning(std::string("title screen: no text named ") + BOTTOM_LABEL_NAME + "; no bottom line");
    if (unloadedButton) unloadedButton->SetActive(true);
    if (loadedButton) loadedButton->SetActive(false);
    if (engine::Engine* engine = engine::Engine::Current()) isSavedEula = engine->GetPrefs().GetInt(SAVEDEULA, 0);
    StartRoutine(EnableAgreeLater(), "agree");
}

engine::Routine UiTitleScreen::EnableAgreeLater() {
    const engine::Ref<UiTitleScreen> self(this);
    co_await engine::WaitForSeconds(AGREE_FALLBACK_SECONDS);
    if (!self) co_return;
    if (!self->loadedButton || !self->loadedButton->ActiveSelf()) self->EnableButtonEeula();
}

void UiTitleScreen::Show() { SetScreenShown(*this, true); }
void UiTitleScreen::Hide() { SetScreenShown(*this, false); }
bool UiTitleScreen::IsShown() const { return IsScreenShown(*this); }

void UiTitleScreen::SetTopLabel(std::string text) {
    if (topLabel) topLabel->SetText(std::move(text));
}

void UiTitleScreen::SetBottomLabel(std::string text) {
    if (bottomLabel) bottomLabel->SetText(std::move(text));
}

std::string UiTitleScreen::GetTopLabelName() const { return topLabel ? topLabel->GetGameObject().name : std::string(); }

std::string UiTitleScreen::GetBottomLabelName() const {
    return bottomLabel ? bottomLabel->GetGameObject().name : std::string();
}

void UiTitleScreen::ArenaPreviewLoaded() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetQualityRenderTexture();
}

void UiTitleScreen::ShowLanguage(bool isShow) {
    if (!isShow) {
        if (languageFrame) CloseLanguageFrame(languageFrame);
        HideLanguage();
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    const std::string language = engine ? engine->GetDeviceInfo().SystemLanguage() : std::string("en");
    struct Pick {
        const char* code;
        UIManager::Language language;
    };
    static constexpr Pick PICKS[] = {{"ja", UIManager::Language::Japan}, {"ko", UIManager::Language::Korea},
                                     {"id", UIManager::Language::Indonesia}, {"en", UIManager::Language::English}};
    for (const Pick& pick : PICKS) {
        if (language != pick.code) continue;
        SelectLanguage(static_cast<int>(pick.language));
        return;
    }
    if (dimmerLanguage) dimmerLanguage->GetGameObject().SetActive(true);
    if (languageFrame) OpenFrame(languageFrame);
}

void UiTitleScreen::SelectLanguage(int setTo) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && setTo != static_cast<int>(ui->language) && setTo >= 0 && setTo <= static_cast<int>(UIManager::Language::Hindi))
        ui->SetLanguage(static_cast<UIManager::Language>(setTo));
    ShowLanguage(false);
    if (!initializer) {
        engine::LogWarning("title screen: a language was picked without a start-up to load the tables");
        return;
    }
    initializer->SaveLanguage();
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->Init(engine::Action<int>(*initializer, &Initializer::OnInitProgress));
}

void UiTitleScreen::HideLanguage() {
    StopRoutines("language");
    StartRoutine(HideLanguageLater(), "language");
}

engine::Routine UiTitleScreen::HideLanguageLater() {
    const engine::Ref<UiTitleScreen> self(this);
    co_await engine::WaitForSeconds(LANGUAGE_HIDE_DELAY);
    if (self && self->dimmerLanguage) self->dimmerLanguage->GetGameObject().SetActive(false);
}

void UiTitleScreen::LoadWebView() {
    if (webView) webView->LoadWebView();
}

void UiTitleScreen::StartLoadWebView() { StartRoutine(LoadWebViewLater(), "web"); }

engine::Routine UiTitleScreen::LoadWebViewLater() {
    const engine::Ref<UiTitleScreen> self(this);
    co_await engine::WaitForSeconds(WEB_VIEW_DELAY);
    if (self) self->LoadWebView();
}

void UiTitleScreen::EnableButtonEeula() {
    if (unloadedButton) unloadedButton->SetActive(false);
    if (loadedButton) loadedButton->SetActive(true);
}

void UiTitleScreen::Agree() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->SetBackButtonDevice({});
    if (webView) webView->DestroyObject();
    if (frameEula) CloseTermsPart(frameEula);
    if (backGroundWebView) CloseTermsPart(backGroundWebView);
    BeginAccept();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->eula = true;
    isSavedEula = 1;
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetPrefs().SetInt(SAVEDEULA, 1);
        engine->GetPrefs().Save();
    }
}

void UiTitleScreen::Disagree() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    if (webView) webView->DestroyObject();
    engine::Application::Quit();
}

void UiTitleScreen::ShowEula() {
    isSavedEula = 1;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    BeginAccept();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->eula = true;
}

void UiTitleScreen::BeginAccept() {
    // Agree and the end of the screen load both lead here; a second start would check the
    // account again and run a second time-out beside the first.
    if (acceptStarted) return;
    acceptStarted = true;
    StartRoutine(StartAccept(), "accept");
}

engine::Routine UiTitleScreen::StartAccept() {
    const engine::Ref<UiTitleScreen> self(this);
    co_await engine::WaitForSeconds(ACCEPT_DELAY);
    if (!self) co_return;
    if (self->eula) self->eula->SetActive(false);
    self->hasConnection = false;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->CheckAuthentication();
    if (self) self->StartRoutine(self->TimeOut(), "timeOut");
}

engine::Routine UiTitleScreen::TimeOut() {
    const engine::Ref<UiTitleScreen> self(this);
    if (hasConnection) co_return;
    co_await engine::WaitForSeconds(TIME_OUT_FIRST_WAIT);
    if (!self || self->hasConnection) co_return;
    const std::string format = Label("lbl_retrying");
    self->SetTopLabel(format);
    for (int counter = 0;;) {
        if (counter % RETRY_EVERY == 0) {
            const engine::Ref<X_Client> client = X_Client::Instance();
            if (client && !client->IsConnected()) client->Retry();
        }
        co_await engine::WaitForSeconds(1);
        if (!self) co_return;
        ++counter;
        if (counter >= GIVE_UP_COUNT) {
            if (self->IsShown()) ShowRestartMessage();
            co_return;
        }
        if (counter >= SHOW_COUNT_FROM && !format.empty() && self->topLabel)
            self->topLabel->SetText(server::Util::GetFormattedString(format, counter + 1));
    }
}

void UiTitleScreen::PlaySFXBtnOK() { PlaySound(SFX::button); }
void UiTitleScreen::PlaySFXBtnBack() { PlaySound(SFX::back_button); }
