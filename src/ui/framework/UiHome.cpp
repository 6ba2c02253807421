#include "ui/framework/UiHome.h"

#include "control/GameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "platform/CPVideo.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

void UiHome::Show() { SetScreenShown(*this, true); }
void UiHome::Hide() { SetScreenShown(*this, false); }
bool UiHome::IsShown() const { return IsScreenShown(*this); }

void UiHome::LogOut() {
    if (rewardAdsBox) rewardAdsBox->SetActive(false);
    if (freeCrystal) freeCrystal->SetActive(false);
}

void UiHome::CheckCanDoQuickBattle() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const bool tutorialRuns = !user || user->TutorialPhase() < QUICK_BATTLE_FROM_STEP;
    if (quickBattlePanel) quickBattlePanel->SetActive(!tutorialRuns);
    if (tutorialRuns) return;
    quickBattleMode = quickBattleType == QuickBattle::PvP ? QuickBattle::PvP : QuickBattle::PvE;
}

void UiHome::HideCrossPromoteVideo() {
    if (cpVideo) cpVideo->HideCPVideo();
}

void UiHome::SetrenderTexture() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    if (!renderTexture || !view || !view->renderTextureTorqa) return;
    renderTexture->renderTexture = view->renderTextureTorqa->targetTexture;
}

void UiHome::RefreshShop() {
    const double now = engine::Time::UnscaledTime();
    if (lastRefresh >= 0 && now - lastRefresh < LIMIT_REFRESH) return;
    lastRefresh = now;
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->RefreshShop({});
}

void UiHome::CheckUpdate() {
    const engine::Ref<X_Client> client = X_Client::Instance();
    if (client && client->NEED_UPDATE() && labelVovozuvBaloon) labelVovozuvBaloon->SetText("New Update Available\nClick Me!");
}
