/*
 * Holds the list of promoted videos and shows one app from it with title and link. Init fills the
 * list from the stored setting and then asks for a new one; OnVideoList replaces and stores it and
 * switches on the home screen's entry. ShowCPVideo works with the list held at that moment and
 * leaves its choice in currentCpApp and urlClicked, which Clicked uses later.
 */
#include "platform/CPVideo.h"

#include "control/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/VideoPlayer.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "platform/CrossPromotion.h"
#include "ui/framework/UIManager.h"

namespace {

engine::VideoPlayer* Player() {
    engine::OutsideServices* services = engine::OutsideServices::Current();
    return services ? &services->Video() : nullptr;
}

} // namespace

void CPVideo::Init() {
    platform = CrossPromotion::PLATFORM;
    const std::string stored = engine::Engine::Current()->GetPrefs().GetString(B_Apps::STORED_KEY, "");
    if (!stored.empty()) {
        if (auto list = B_Apps::FromStored(stored)) cpApps = std::move(*list);
        else engine::LogWarning("cross-promotion: the stored video list does not read");
    }
    StartListLoad();
}

void CPVideo::StartListLoad() {
    // The answer is delivered to this component while it lives, shown or hidden, so the load
    // goes on while the home screen is away.
    engine::Engine::Current()->GetSystem<engine::HttpClient>()->Get(
        CrossPromotion::ListUrl(CrossPromotion::VIDEO_PATH, packageApp, platform),
        engine::Action<const engine::HttpRequest&>(*this, &CPVideo::OnVideoList));
}

void CPVideo::OnVideoList(const engine::HttpRequest& request) {
    // A failed request or an unreadable answer leaves cpApps as it was, so a list from the store
    // can still switch on the entry below.
    if (request.Succeeded()) {
        if (auto list = B_Apps::FromAnswer(request.Text())) {
            cpApps = std::move(*list);
            isLoaded = true;
            engine::PlayerPrefs& prefs = engine::Engine::Current()->GetPrefs();
            // The answer's own text is stored in the wrapper, not a list written out anew, so
            // members that B_App does not know are kept. Only text that has just been read as an
            // array gets here.
            prefs.SetString(B_Apps::STORED_KEY, B_Apps::Wrap(request.Text()));
            prefs.Save();
        } else {
            engine::LogWarning("cross-promotion: the video list does not read");
        }
    }
    isHaveVideo = !cpApps.apps.empty();
    if (!isHaveVideo) return;
    engine::Ref<UiHome> screen = home;
    if (!screen) {
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) screen = ui->GetHomeUI();
    }
    if (screen) screen->SetActiveCrossPromote(true);
}

void CPVideo::ShowCPVideo() {
    // Each show asks again until a download has been read, and goes on with the list at hand.
    if (!isLoaded || cpApps.apps.empty()) StartListLoad();
    if (cpApps.apps.empty()) return;
    // The count moves only past the empty check above, so the first show with a list has roll 0
    // and draws. currentCpApp is a copy, so a newer list does not change the repeats.
    if (roll % 3 == 0) {
        const int n = static_cast<int>(cpApps.apps.size());
        currentCpApp = cpApps.apps[static_cast<std::size_t>(engine::Engine::Current()->GetRandom().Range(0, n))];
    }
    ++roll;
    gameTitle->SetText(currentCpApp.Title);
    urlClicked = currentCpApp.URL;
    if (engine::VideoPlayer* player = Player()) {
        // Only web addresses from the service reach the player.
        if (CrossPromotion::IsWebAddress(currentCpApp.VideoURL)) {
            player->SetUrl(currentCpApp.VideoURL);
            player->Play();
        } else {
            engine::LogWarning("cross-promotion: a video address that is not http(s) was skipped");
        }
    }
    GetGameObject().SetActive(true);
    GetGameObject().GetTransform().SetAsLastSibling();
}

void CPVideo::HideCPVideo() {
    if (engine::VideoPlayer* player = Player()) player->Stop();
    GetGameObject().SetActive(false);
}

void CPVideo::Clicked() {
    // The click is reported below even when there is no address or it is refused.
    if (!urlClicked.empty()) CrossPromotion::OpenAddress(urlClicked);
    GameManager::SendAnalyticEvent(N_Constants::AnalyticsName(N_Constants::ANALYTICS::CLICK_CROSS_PROMOTION_VIDEO),
                                   "GameTitle", gameTitle->text);
}
