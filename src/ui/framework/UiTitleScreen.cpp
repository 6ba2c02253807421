/*
 * Runs the title screen: its labels and buttons, the stored terms flag and the language choice
 * that lets start-up continue. Awake fills in the version and finds the bottom label. A language
 * is taken from the device or picked later, and both ways meet in SelectLanguage, which saves it
 * and starts GameManager with the initializer's progress callback. The initializer must therefore
 * be set before a language is chosen.
 */
#include "ui/framework/UiTitleScreen.h"

#include "control/GameManager.h"
#include "control/Initializer.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"

void UiTitleScreen::Awake() {
    hasConnection = true;
    if (versionLabel) versionLabel->SetText("Version " + std::to_string(X_Client::GetVersion()));
    // Awake runs before the children count as active in the hierarchy: look at their own flags.
    for (const engine::Ref<engine::Text>& text : GetGameObject().GetComponentsInChildren<engine::Text>(true)) {
        // The first match that is itself active wins; inactive copies are passed over. With no
        // match, bottomLabel keeps its earlier binding.
        if (text->GetGameObject().name != BOTTOM_LABEL_NAME || !text->GetGameObject().ActiveSelf()) continue;
        bottomLabel = text;
        break;
    }
    if (unloadedButton) unloadedButton->SetActive(true);
    if (loadedButton) loadedButton->SetActive(false);
    if (engine::Engine* engine = engine::Engine::Current()) isSavedEula = engine->GetPrefs().GetInt(SAVEDEULA, 0);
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

void UiTitleScreen::EnableButtonEeula() {
    if (unloadedButton) unloadedButton->SetActive(false);
    if (loadedButton) loadedButton->SetActive(true);
}

void UiTitleScreen::ShowEula() {
    isSavedEula = 1;
    // An empty action replaces the current one, so back no longer triggers what was set before.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->eula = true;
}

void UiTitleScreen::ShowLanguage(bool isShow) {
    languageShown = false;
    if (!isShow) return;
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine the language counts as "en", so start-up goes on in English and does not
    // wait for a pick.
    const std::string language = engine ? engine->GetDeviceInfo().SystemLanguage() : std::string("en");
    struct Pick {
        const char* code;
        UIManager::Language language;
    };
    static constexpr Pick PICKS[] = {{"ja", UIManager::Language::Japan}, {"ko", UIManager::Language::Korea},
                                     {"id", UIManager::Language::Indonesia}, {"en", UIManager::Language::English}};
    for (const Pick& pick : PICKS) {
        // The codes must match exactly. "ko" selects Korea and returns, while "fr" runs through
        // the table and leaves languageShown true.
        if (language != pick.code) continue;
        SelectLanguage(static_cast<int>(pick.language));
        return;
    }
    languageShown = true;
    engine::LogInfo("title screen: waiting for the player's language (device language " + language + ")");
}

void UiTitleScreen::SelectLanguage(int setTo) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // The range is checked before the cast to the enum. A value outside it, or the current
    // language, skips the change, but the steps below still run.
    if (ui && setTo != static_cast<int>(ui->language) && setTo >= 0 && setTo <= static_cast<int>(UIManager::Language::Hindi))
        ui->SetLanguage(static_cast<UIManager::Language>(setTo));
    // Clears the picker flag; called with false it returns at once, so the two methods do not call
    // each other endlessly.
    ShowLanguage(false);
    if (!initializer) return;
    // The choice is saved before GameManager starts its initialisation.
    initializer->SaveLanguage();
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->Init(engine::Action<int>(*initializer, &Initializer::OnInitProgress));
}
