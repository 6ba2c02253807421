#include "ui/framework/UiTitleScreen.h"

#include "control/GameManager.h"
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
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetBackButtonDevice({});
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->eula = true;
}
