/*
 * Runs the countdown as a named routine on the popup's own object, which ShowAds activates first.
 * The waits use real time, so the advert is tried about three seconds after opening even if game
 * time is scaled or paused.
 */
#include "platform/UIAdsPopUp.h"

#include "data/DataManager.h"
#include "data/UiUtil.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/Util.h"
#include "platform/GameServerLink.h"
#include "platform/PlatformScript.h"

void UIAdsPopUp::ShowAds() {
    GetGameObject().SetActive(true);
    // A second call during a countdown restarts it at 3 instead of running two side by side, which
    // could ask for two adverts.
    StopRoutines("countdown");
    StartRoutine(CountDown(), "countdown");
}

void UIAdsPopUp::ShowCount(int n) {
    const engine::Ref<DataManager> data = DataManager::Instance();
    const std::string format = data ? data->GetLabel(LABEL_KEY) : std::string(LABEL_KEY);
    labelCountAds->SetText(UiUtil::LabelText(server::Util::GetFormattedString(format, n)));
}

engine::Routine UIAdsPopUp::CountDown() {
    for (int n = 3; n >= 1; --n) {
        ShowCount(n);
        co_await engine::WaitForSecondsRealtime(1.0);
    }
    // The server hears of an interstitial only when one was shown.
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (platform && platform->ShowInterstitial()) GameServerLink::ReportInterstitialShown();
    GetGameObject().SetActive(false);
}
