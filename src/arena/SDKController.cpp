/*
 * Keeps a list of promotion videos, plays them through the video component and forwards analytics
 * events. Start takes the stored list first and then requests a fresh one, whose answer arrives in
 * OnList and replaces both the list in use and the stored copy. Two flags track this: hasList
 * means there is something to play from, isLoaded means it came from the service in this run.
 * ShowCPVideo reads both to decide whether to ask again, play, or do both.
 */
#include "arena/SDKController.h"

#include "arena/CPVideo_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Analytics.h"
#include "engine/device/GameServices.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/SocialSdk.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "foundation/SceneSingleton.h"
#include "platform/CrossPromotion.h"

namespace arena {

engine::Ref<SDKController> SDKController::Instance() {
    if (const engine::Ref<SDKController> found = FindSingleton<SDKController>()) return found;
    if (!engine::Engine::Current()) return {};
    // Made for the scene that asks, so it goes with that scene; the next look-up finds and caches it.
    return engine::GameObject::Create(OBJECT_NAME)->AddComponent<SDKController>();
}

void SDKController::Start() {
    // Set before LoadList, which puts it in the query. The address and package name have to be
    // filled in before Start for the same reason.
    platform = CrossPromotion::PLATFORM;
    const std::string stored = engine::Engine::Current()->GetPrefs().GetString(B_Apps_Rondix::STORED_KEY, "");
    if (!stored.empty()) {
        // A stored list sets hasList but not isLoaded, so videos can play before the service
        // answers while later calls still ask for a fresh list.
        if (auto list = B_Apps_Rondix::FromStored(stored)) {
            cpApps = std::move(*list);
            hasList = true;
        } else {
            engine::LogWarning("arena cross-promotion: the stored video list does not read");
        }
    }
    LoadList();
}

void SDKController::LoadList() {
    // Package "demo" on platform 1 asks for "?pkg=demo&plt=1". Without an HTTP client no request
    // goes out and the flags stay as they are.
    if (auto* http = engine::Engine::Current()->GetSystem<engine::HttpClient>())
        http->Get(urlAds + "?pkg=" + engine::UrlEncode(packageApp) + "&plt=" + std::to_string(platform),
                  engine::Action<const engine::HttpRequest&>(*this, &SDKController::OnList));
}

void SDKController::OnList(const engine::HttpRequest& request) {
    if (!request.Succeeded()) return;
    // Only an answer that reads as a list replaces the one in use; an error page is not kept.
    auto list = B_Apps_Rondix::FromAnswer(request.Text());
    if (!list) {
        engine::LogWarning("arena cross-promotion: the video list does not read");
        return;
    }
    cpApps = std::move(*list);
    hasList = true;
    isLoaded = true;
    engine::PlayerPrefs& prefs = engine::Engine::Current()->GetPrefs();
    // The answer's own text is stored, wrapped in the form that FromStored reads in Start.
    prefs.SetString(B_Apps_Rondix::STORED_KEY, B_Apps_Rondix::Wrap(request.Text()));
    prefs.Save();
}

void SDKController::ShowCPVideo() {
    if (!hasList) {
        isLoaded = false;
        LoadList();
        return;
    }
    if (!isLoaded) LoadList();
    if (!cpVideo) return;
    if (cpApps.apps.empty()) {
        LoadList();
        return;
    }
    // Even rolls pick and odd rolls repeat: rolls 0 and 1 show one app, 2 and 3 the next pick,
    // which may be the same app again. The roll advances only when a video is started, so the
    // early returns above do not break a pair. The app is held apart from the list, so a list
    // arriving between the two showings does not change the second.
    if (roll % 2 == 0) {
        const int n = static_cast<int>(cpApps.apps.size());
        currentCpApp = cpApps.apps[static_cast<std::size_t>(engine::Engine::Current()->GetRandom().Range(0, n))];
    }
    ++roll;
    cpVideo->Play(currentCpApp.Title, currentCpApp.VideoURL, currentCpApp.URL);
}

void SDKController::HideCPVideo() {
    if (cpVideo) cpVideo->Stop();
}

void SDKController::LoginSocial() {
    engine::OutsideServices* services = engine::OutsideServices::Current();
    if (!services || services->Games().IsAuthenticated()) return;
    services->Games().Authenticate(engine::Action<bool>(*this, &SDKController::OnSignedIn));
}

void SDKController::OnSignedIn(bool signedIn) {
    if (!signedIn) {
        engine::LogInfo("Failed to authenticate");
        return;
    }
    engine::LogInfo("Authenticated, checking achievements");
    if (engine::OutsideServices* services = engine::OutsideServices::Current())
        services->Games().LoadAchievements(engine::Action<int>(*this, &SDKController::OnAchievements));
}

void SDKController::OnAchievements(int count) {
    engine::LogInfo(count > 0 ? "Got " + std::to_string(count) + " achievements" : std::string("Error: no achievements found"));
    if (engine::OutsideServices* services = engine::OutsideServices::Current())
        services->Games().ReportProgress("Achievement01", 100.0, engine::Action<bool>(*this, &SDKController::OnReported));
}

void SDKController::OnReported(bool reported) {
    engine::LogInfo(reported ? "Successfully reported achievement progress" : "Failed to report achievement");
}

void SDKController::SendFacebookAnalytic(const std::string& eventName, const std::string& parameterName,
                                         const engine::ServiceValue& parameterValue) {
    engine::OutsideServices* services = engine::OutsideServices::Current();
    if (!services) return;
    const std::string name = "rondix_" + eventName;
    // With the event "Level" and the number 5, both services get the name "rondix_Level"; the
    // first receives 5 as a number, the second as text.
    services->Social().LogAppEvent(name, std::nullopt, {{parameterName, parameterValue}});
    services->GetAnalytics().LogEvent(name, parameterName, engine::ServiceValueText(parameterValue));
}

} // namespace arena
