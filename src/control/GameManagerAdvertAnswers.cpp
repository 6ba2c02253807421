// The rewarded-video protocol's other half: the offer and possible-rewards answers, the end of a
// video and its reward, the double reward after a battle, and the server's say on interstitials.
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "control/PacketRecord.h"
#include "data/N_Ads.h"
#include "data/N_Item.h"
#include "data/TextParsing.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "platform/ThirdParty.h"
#include "platform/UIAdsPopUp.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/UiShopMenu.h"

using ACTIVITY = Enums::ACTIVITY_COMMAND;

namespace {

// A missing platform object counts as no video, so callers need no null test of their own.
bool VideoLoaded() {
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    return platform && platform->RewardedVideoLoaded();
}

void SendActivity(ACTIVITY command, bool isEnergy, const std::string& id, int rid) {
    if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoActivity(command, isEnergy, id, nullptr, rid);
}

void Hide(const engine::OptRef<engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

} // namespace

// First step of the double reward: the start is reported, the video shown, and a watched video
// sends REWARDED_ADS_END_BATTLE. The answer to that brings the multiplier to
// ProcessActivityRewardedAdsEndBattle.
void GameManager::StartRewardedAdsEndBattle() {
    if (!VideoLoaded()) return;
    SendActivity(ACTIVITY::REWARDED_ADS_START, false, "", 0);
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance())
        platform->ShowRewardedAds(engine::Action<bool>(*this, &GameManager::OnRewardedAdsEndBattleWatched));
}

void GameManager::OnRewardedAdsEndBattleWatched(bool watched) {
    // A video that was not watched to its reward sends nothing, so no multiplier is asked for.
    if (watched) EndRewardedAdsEndBattle();
}

// The END request names no item: the server knows which offer the video was for.
void GameManager::EndRewardedAds(bool isEnergy, [[maybe_unused]] std::string id, int rid) {
    SendActivity(ACTIVITY::REWARDED_ADS_END, isEnergy, "", rid);
    // The id was stored when the offer arrived; it is dropped once the end is reported, so a used
    // offer is not kept.
    rewardId.clear();
}

void GameManager::EndRewardedAdsEndBattle() { SendActivity(ACTIVITY::REWARDED_ADS_END_BATTLE, false, "", 0); }

void GameManager::CheckIsFromGoogle() {
    // The flag comes from the server through ProcessActivityM, so this choice follows the last
    // such answer.
    if (!isFromGoogle) Kv::ThirdParty::ThirdParty::ShowInterstitialAds();
}

void GameManager::ProcessActivityGetNRewardedAds(const N_Packet& packet) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const bool isEnd = packet._msg == static_cast<int>(ACTIVITY::REWARDED_ADS_END);
    if (packet.status != 1) {
        if (ui) ui->ActivateLoadingProcess(false, false);
        if (packet._msg == static_cast<int>(ACTIVITY::REWARDED_ADS_START))
            ShowFailureNotice(packet, ControlLabel("lbl_videoads_start_failed"));
        else if (isEnd)
            ShowFailureNotice(packet, ControlLabel("lbl_videoads_end_failed"));
        return;
    }
    const auto offer = PacketRecord<N_RewardedAds>(packet);
    if (!offer || offer->ItemID().empty()) return;
    if (packet._msg == static_cast<int>(ACTIVITY::REWARDED_ADS_GET)) {
        if (!VideoLoaded()) return;
        // Stored before the screens are tested, so the offer's id is kept even if there is no
        // place to show it now.
        rewardId = offer->ItemID();
        if (!ui || !ui->GetMenuActive() || !ui->home || !ui->gameplay || !ui->winLosePopUp) return;
        // The old offer's places on the home and result screens are hidden first, before the new
        // offer is handed over below.
        Hide(ui->home->rewardAdsBox);
        Hide(ui->home->freeCrystal);
        Hide(ui->winLosePopUp->freeCrystalButton);
        Hide(ui->winLosePopUp->rewardBox);
        if (ui->shopMenu) ui->shopMenu->SetLeftButtonDisplay(false);
        ui->SetDataSingleRewardedAds(*offer);
        return;
    }
    // Of the successful answers only an end gets past here; a confirmed start needs no further
    // step.
    if (!isEnd) return;
    if (ui) {
        ui->ActivateLoadingProcess(false, false);
        ui->ShowRewardPopUp({N_Item(offer->ItemID(), offer->Quantity())}, {}, {}, true);
    }
    // Outside the test for the UI manager, so this request follows each successful end, even one
    // whose reward popup could not be shown.
    SendRewardedAdsRequest(false, "");
}

void GameManager::ProcessActivityGetRewardedAdsPossibleRewards(const N_Packet& packet) {
    if (packet.status != 1) {
        isRewardedAdsReady = false;
        return;
    }
    const auto rewards = PacketRecord<N_PossibleRewardedAdses>(packet);
    if (!rewards || !VideoLoaded()) return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetDataRewardedAds(*rewards);
    // Reached only with a rewards record and a loaded video; otherwise the flag keeps its earlier
    // value.
    isRewardedAdsReady = true;
}

void GameManager::ProcessActivityRewardedAdsEndBattle(const N_Packet& packet) {
    if (packet.status != 1) return;
    // The multiplier is read from the message itself: a text that is not a whole number above 0
    // changes nothing.
    const std::optional<int> multiplier = ParseDecimalInt(packet.msg);
    // A text of "2" passes 2 on to the result popup, while "0" is stopped here and leaves the
    // rewards as they are.
    if (!multiplier || *multiplier <= 0) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && ui->winLosePopUp) ui->winLosePopUp->SetMultiplierRewards(*multiplier);
}

void GameManager::ProcessActivityM(const N_Packet& packet) {
    if (packet.status != 1) return;
    // The pointer form of any_cast gives null for a value of another type instead of throwing. The
    // match is exact: an int 1 is not a bool and leaves the flag unchanged.
    if (const bool* flag = std::any_cast<bool>(&packet.obj)) isFromGoogle = *flag;
}

void GameManager::ProcessActivityGetNAds(const N_Packet& packet) {
    const auto ads = PacketRecord<N_Ads>(packet);
    if (!ads) return;
    // The count is stored before the other conditions are tested, so it is kept even when no
    // advert is due now. The popup needs a count above 0, a finished battle and a loaded
    // interstitial.
    mustShowAds = ads->MustShowAds();
    if (mustShowAds <= 0 || !afterBattle) return;
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (!platform || !platform->InterstitialLoaded()) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && ui->adsPopUp) ui->adsPopUp->ShowAds();
}
