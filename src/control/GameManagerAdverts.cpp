// A rewarded video started from a screen: the START request, the video, and on a watched video
// its analytics and the END request behind the busy overlay.
#include "control/GameManager.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "services/AudioManager.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/AnalyticTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/UiShopMenu.h"

using ACTIVITY = Enums::ACTIVITY_COMMAND;

// Sends the START request, hides the box and only then shows the video. The callback receives a
// single bool, so everything it needs later waits in pendingAdvert.
void GameManager::StartRewardedAds(engine::Ref<engine::GameObject> box, int type, bool isEnergy, std::string id, int rid) {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(SFX::button);
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    // Without a loaded video the click sound is the sole effect: no START request goes out and the
    // box stays visible.
    if (!platform || !platform->RewardedVideoLoaded()) return;
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoActivity(ACTIVITY::REWARDED_ADS_START, isEnergy, id, nullptr, rid);
    if (box) box->SetActive(false);
    // Must be filled before the video is shown, since OnRewardedAdsWatched reads it. The id is
    // moved here because the START request above was its last other use.
    pendingAdvert = {box, type, isEnergy, std::move(id), rid};
    platform->ShowRewardedAds(engine::Action<bool>(*this, &GameManager::OnRewardedAdsWatched));
}

void GameManager::OnRewardedAdsWatched(bool watched) {
    // An unwatched video sends no END request and no analytics.
    if (!watched) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<engine::GameObject> box = pendingAdvert.box;
    // Both sides are tested first, so a missing box cannot match a missing button and pick the
    // wrong branch.
    const auto is = [&box](const engine::OptRef<engine::GameObject>& candidate) {
        return box && candidate && engine::Ref<engine::GameObject>(candidate) == box;
    };
    const std::int64_t crystal = 2;
    if (ui && ui->shopMenu && is(ui->shopMenu->rewardedAdsPopUpButton)) {
        ui->shopMenu->SetLeftButtonDisplay(false);
    } else if (ui && ui->home && is(ui->home->freeCrystal)) {
        SendAnalyticEvent("SuccessWatchAdsFreeCrystalOnHome", "Crystal", crystal);
    } else if (ui && ui->winLosePopUp && is(ui->winLosePopUp->freeCrystalButton)) {
        if (ui->winLosePopUp->state == UiWinLosePopUp::STATE::WIN) SendAnalyticEvent("SuccessWatchAdsFreeCrystalOnWin", "Crystal", crystal);
        else if (ui->winLosePopUp->state == UiWinLosePopUp::STATE::LOSE) SendAnalyticEvent("SuccessWatchAdsFreeCrystalOnLose", "Crystal", crystal);
    }
    // Sent for every watched video, whichever box matched above; the menu name comes from the type
    // given to StartRewardedAds.
    SendAnalyticEvent(AnalyticName(AnalyticType::r_ads_end), "RewardedAdsMenu",
                      std::string(AnalyticName(static_cast<RewardedAdsMenu>(pendingAdvert.type))));
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoActivity(ACTIVITY::REWARDED_ADS_END, pendingAdvert.isEnergy, pendingAdvert.id, nullptr, pendingAdvert.rid);
    if (ui) ui->ActivateLoadingProcess(true, false);
}
