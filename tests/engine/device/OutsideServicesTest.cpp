/*
 * Exercises the engine's links to the outside world (platform plug-in, notifications, web view,
 * URL opener, social, analytics, video, vibration and sharing) in their desktop form. A test calls
 * a service through its general interface and uses the matching desktop handle to script answers
 * or look at what happened. Most answers are queued and reach the Listener when the next frame is
 * stepped, so tests compare both the text and the frame number. Calls are also recorded in a
 * shared log, which shows what was asked for even when nothing visible happens.
 */
#include "engine/device/OutsideServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "engine/device/GameServices.h"
#include "engine/device/LocalNotifications.h"
#include "engine/device/NativeWebView.h"
#include "engine/device/Orvex_SDK.h"
#include "engine/device/PlatformSingleton.h"
#include "engine/device/SocialSdk.h"
#include "engine/device/UrlOpener.h"
#include "engine/device/Vibration.h"
#include "engine/device/VideoPlayer.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::ServiceCall;
using engine::com::kv::platform::PlatformCallbacks;

/// Collects the services' answers with the frame they came in.
class Listener : public engine::Component {
public:
    std::vector<std::string> heard;
    // Adds the frame in which the answer is delivered, not the one in which it was asked for. An
    // answer "init" arriving in frame 2 is stored as "init@2", so one string comparison checks
    // content, order and timing.
    void Note(const std::string& what) {
        heard.push_back(what + "@" + std::to_string(engine::Time::FrameCount()));
    }
    void OnLogin(const std::string& data) { Note("login " + data); }
    void OnError(const std::string& msg) { Note("error " + msg); }
    void OnRewarded() { Note("rewarded"); }
    void OnPushId(const std::string& id) { Note("push " + id); }
    void OnInit() { Note("init"); }
    void OnHide(bool shown) { Note(shown ? "shown" : "hidden"); }
    void OnChecked(int status) { Note("checked " + std::to_string(status)); }
    void OnSignedIn(bool ok) { Note(ok ? "signed in" : "not signed in"); }
    void OnCount(int count) { Note("achievements " + std::to_string(count)); }
    void OnMessage(const std::string& m) { Note("message " + m); }
    void OnLoaded(const std::string& url) { Note("loaded " + url); }
    void OnPageError(const std::string& url) { Note("failed " + url); }
};

// Gives each test a listener in the scene and the frame number from which its answers are counted.
class OutsideServicesTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
        StepFrames(1);
        // Taken after the step, so it is the frame in which the test body starts. It is not
        // updated when a test steps further.
        frame = engine::Time::FrameCount();
    }
    engine::OutsideServices& Services() { return *GetEngine().GetSystem<engine::OutsideServices>(); }
    // Expected entry for an answer that arrives on the first step after SetUp. Answers from later
    // steps need their own offset from frame.
    std::string Next(const std::string& what) const { return what + "@" + std::to_string(frame + 1); }

    engine::Ref<Listener> listener;
    std::uint64_t frame = 0;
};

TEST_F(OutsideServicesTest, ThePlatformPlugInAnswersFromItsScriptOnTheNextFrame) {
    auto& platform = Services().Platform();
    auto* desktop = Services().DesktopPlatform();
    ASSERT_NE(desktop, nullptr);
    PlatformCallbacks callbacks;
    callbacks.loginSuccess = {*listener, &Listener::OnLogin};
    callbacks.showError = {*listener, &Listener::OnError};
    callbacks.rewardedVideo = {*listener, &Listener::OnRewarded};
    callbacks.pushPlayerId = {*listener, &Listener::OnPushId};
    platform.SetCallbacks(callbacks);

    EXPECT_FALSE(platform.IsRewardedLoaded());
    // Without a loaded video the request has no effect on the listener, but it is still recorded:
    // the count of 3 at the end of this test includes it.
    platform.ShowRewardedVideo();   // nothing loaded: nothing shown, no reward
    desktop->script.rewardedLoaded = true;
    desktop->script.loginSuccess = "uid-1|token-1";
    desktop->script.footer = "footer text";
    EXPECT_TRUE(platform.IsRewardedLoaded());
    platform.ShowRewardedVideo();
    platform.ShowLogin();
    desktop->DeliverPushPlayerId("push-7");
    EXPECT_EQ(platform.GetF(), "footer text");
    EXPECT_TRUE(listener->heard.empty()) << "answers come later, as the plug-in's messages would";
    StepFrames(1);
    // The answers arrive in the order of the requests, all in the same frame.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{Next("rewarded"), Next("login uid-1|token-1"), Next("push push-7")}));

    // Three different ways to fail: ShowLogin without a scripted success reports an error,
    // SignInGoogle without a script says nothing, and a video that is not completed gives no
    // reward. Only the error is heard, so three entries become four.
    desktop->script.loginSuccess.reset();
    desktop->script.rewardedCompletes = false;
    platform.SignInGoogle();   // no scripted answer: the plug-in stays silent
    platform.ShowLogin();
    platform.ShowRewardedVideo();
    StepFrames(1);
    ASSERT_EQ(listener->heard.size(), 4u);
    EXPECT_NE(listener->heard.back().find("error sign-in"), std::string::npos);
    desktop->script.gameServicesSignIn = "uid-2|token-2|true";
    platform.SignInGoogle();
    StepFrames(1);
    // Game-services sign-in answers through the same loginSuccess callback as ShowLogin. This is
    // the third step since SetUp, hence frame + 3.
    EXPECT_EQ(listener->heard.back(), "login uid-2|token-2|true@" + std::to_string(frame + 3));
    EXPECT_EQ(Services().Calls().Count("PlatformSingleton", "ShowRewardedVideo"), 3u);
}

TEST_F(OutsideServicesTest, ThePlatformPlugInKeepsBannerAndToastsAndTellsTheTime) {
    auto& platform = Services().Platform();
    auto* desktop = Services().DesktopPlatform();
    platform.ShowBannerAds(true, false);
    EXPECT_TRUE(desktop->BannerShown());
    EXPECT_FALSE(desktop->BannerTop());
    platform.SetBannerInvisible();
    EXPECT_FALSE(desktop->BannerShown());
    platform.ShowToast("Saved");
    EXPECT_EQ(desktop->Toasts(), std::vector<std::string>{"Saved"});
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, "toast: Saved"));
    // 100-ns ticks since 0001-01-01: 2026-01-01 00:00 UTC is 639028224000000000.
    EXPECT_EQ(platform.GetUTCTicks(), 639'028'224'000'000'000 + (Calendar().UtcMillis() - profile.utcMillis) * 10'000);
    platform.UnlockAchievement("ach-1");
    EXPECT_EQ(*Services().Calls().Last("PlatformSingleton", "UnlockAchievement"),
              (ServiceCall{"PlatformSingleton", "UnlockAchievement", {"ach-1"}}));
}

TEST_F(OutsideServicesTest, NotificationsShowInTheLogWhenTheirTimeComes) {
    auto& notifications = Services().Notifications();
    auto* desktop = Services().DesktopNotifications();
    engine::NotificationRequest energy;
    energy.id = 1001;
    energy.delayMillis = 620'000;
    energy.title = "System";
    energy.text = "Energy is full";
    EXPECT_EQ(notifications.Schedule(energy), 1001);
    // Same id, shorter delay. The 600,000 ms must take the place of the 620,000 ms, which the
    // clock steps below can tell apart.
    energy.delayMillis = 600'000;
    EXPECT_EQ(notifications.Schedule(energy), 1001) << "the same id replaces the scheduled one";
    engine::NotificationRequest other;
    other.title = "Arena";
    other.text = "Come back";
    other.delayMillis = 24 * 3600 * 1000LL;
    // No id was set on this request, so Schedule picks one and returns it; the caller needs it for
    // Cancel.
    const int otherId = notifications.Schedule(other);
    EXPECT_NE(otherId, 1001);
    EXPECT_EQ(desktop->Scheduled().size(), 2u);

    // One second short of the new delay nothing may show. The next 1,000 ms reach 600,000, where
    // the old delay of 620,000 would still be waiting.
    Calendar().AdvanceMillis(599'000);
    StepFrames(1);
    EXPECT_TRUE(desktop->Shown().empty());
    Calendar().AdvanceMillis(1'000);
    StepFrames(1);
    ASSERT_EQ(desktop->Shown().size(), 1u);
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, "notification: System: Energy is full"));
    notifications.Cancel(otherId);
    // Cancel removed the second request, and the first left the schedule when it was shown, so
    // nothing remains.
    EXPECT_TRUE(desktop->Scheduled().empty());
    notifications.ClearShown();
    EXPECT_TRUE(desktop->Shown().empty());
}

TEST_F(OutsideServicesTest, TheWebViewKeepsHistoryAndReportsLoadsAndMessages) {
    auto& web = Services().WebView();
    auto* desktop = Services().DesktopWeb();
    // The callbacks are for messages from the page, finished loads and failed loads, in that
    // order.
    web.Init({*listener, &Listener::OnMessage}, {*listener, &Listener::OnLoaded}, {*listener, &Listener::OnPageError});
    web.SetMargins({10, 20, 30, 40});
    web.SetVisible(true);
    EXPECT_TRUE(web.LoadUrl("https://localhost/news/1?t=5"));
    EXPECT_TRUE(web.LoadUrl("file:///data/sample.html"));
    // Refused URLs return false and leave no trace: they do not enter the history, and no load or
    // error is reported for them below.
    EXPECT_FALSE(web.LoadUrl("javascript:alert(1)"));
    EXPECT_FALSE(web.LoadUrl("intent://x"));
    EXPECT_TRUE(web.CanGoBack());
    // Going back is a load of its own, so the first URL is reported to the listener a second time,
    // after the two direct loads.
    web.GoBack();
    EXPECT_EQ(desktop->CurrentUrl(), "https://localhost/news/1?t=5");
    EXPECT_TRUE(web.CanGoForward());
    desktop->PostMessageFromPage("url=https://localhost/x");
    StepFrames(1);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{Next("loaded https://localhost/news/1?t=5"), Next("loaded file:///data/sample.html"),
                                        Next("loaded https://localhost/news/1?t=5"), Next("message url=https://localhost/x")}));
    EXPECT_EQ(desktop->Margins(), (engine::WebViewMargins{10, 20, 30, 40}));
    // The listener still gets the full URL with its query; only the log text is shortened.
    EXPECT_FALSE(LogContains(engine::LogLevel::INFO, "t=5")) << "queries stay out of the log";
    // Close hides the view and also empties the history, so there is no page to go back to.
    web.Close();
    EXPECT_FALSE(web.IsVisible());
    EXPECT_FALSE(web.CanGoBack());
}

TEST_F(OutsideServicesTest, OnlyHttpAndFileUrlsAreOpened) {
    struct Case {
        std::string url;
        bool openable;
    };
    // The scheme is matched without regard to case, and something must follow the slashes. A raw
    // space or line break is refused while %20 is accepted, a leading dash or a bare path has no
    // valid scheme, and the last URL of 9,010 characters is refused for its length.
    const Case cases[] = {
        {"https://localhost/store", true},
        {"HTTP://localhost/a%20b", true},
        {"file:///home/p/page.html", true},
        {"https://", false},
        {"mailto:a@b.c", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"https://x/a b", false},
        {"https://x/\n--help", false},
        {"/etc/passwd", false},
        {"https://x/" + std::string(9000, 'a'), false},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters so that a failure does not print the 9,010-character
        // URL.
        SCOPED_TRACE(c.url.substr(0, 40));
        EXPECT_EQ(engine::IsOpenableUrl(c.url), c.openable);
        EXPECT_EQ(Services().Urls().Open(c.url), c.openable) << "headless runs record, never launch";
    }
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, "would open https://localhost/store"));
}

TEST_F(OutsideServicesTest, WithAWindowTheOpenerStartsTheHandlerWithoutAShell) {
    engine::ServiceCallLog calls;
    // The third argument names the program to start. The command "true" ignores its arguments and
    // reports success, so no browser opens during the test.
    engine::DesktopUrlOpener opener(calls, true, "true");   // stands in for xdg-open
    // The URL is full of characters that a shell would interpret, but its space is written as %20,
    // because a raw one would already fail the URL check.
    EXPECT_TRUE(opener.Open("https://localhost/$(touch%20x);`y`"));
    // A handler that cannot be started makes Open return false and logs a warning with the
    // program's name.
    engine::DesktopUrlOpener missing(calls, true, "no-such-url-handler");
    EXPECT_FALSE(missing.Open("https://localhost/"));
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "no-such-url-handler"));
}

TEST_F(OutsideServicesTest, SocialAnalyticsAndGameServicesRecordAndAnswer) {
    auto& social = Services().Social();
    social.Init({*listener, &Listener::OnInit}, {*listener, &Listener::OnHide});
    EXPECT_TRUE(social.IsInitialized());
    social.ActivateApp();
    social.LogAppEvent("CHOOSE_PLAY_VEXMAR", std::nullopt, {{"game", std::string("vexmar")}});
    // This answer does not wait for a step: it is heard in the current frame, so it comes first in
    // the list with frame instead of frame + 1.
    Services().DesktopSocial()->CoverGame(false);

    auto& analytics = Services().GetAnalytics();
    // The sink writes to the same call log under its own name, so each event appears twice: first
    // from Analytics, then from GameAnalytics.
    analytics.AddSink(std::make_unique<engine::RecordingAnalyticsSink>("GameAnalytics", Services().Calls()));
    analytics.LogEvent("stage_win", "Stage", std::string("SE001"));
    analytics.DesignEvent("bgm", 0.5);
    analytics.ProgressionEvent(engine::ProgressionStatus::COMPLETE, "PVE Arcade", 93);
    analytics.CheckDependencies({*listener, &Listener::OnChecked});

    auto& games = Services().Games();
    // The outcome is fixed when the request is made. This call comes before signInSucceeds is set
    // and is answered "not signed in", although the flag is already true when the answer arrives.
    games.Authenticate({*listener, &Listener::OnSignedIn});
    Services().DesktopGames()->signInSucceeds = true;
    Services().DesktopGames()->achievementCount = 3;
    games.Authenticate({*listener, &Listener::OnSignedIn});
    games.LoadAchievements({*listener, &Listener::OnCount});
    StepFrames(1);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"hidden@" + std::to_string(frame), Next("init"), Next("checked 0"),
                                                         Next("not signed in"), Next("signed in"), Next("achievements 3")}));
    const std::vector<ServiceCall> expected = {
        {"Analytics", "LogEvent", {"stage_win", "Stage", "SE001"}},
        {"GameAnalytics", "LogEvent", {"stage_win", "Stage", "SE001"}},
        {"Analytics", "DesignEvent", {"bgm", "0.5"}},
        {"GameAnalytics", "DesignEvent", {"bgm", "0.5"}},
        {"Analytics", "ProgressionEvent", {"Complete", "PVE Arcade", "93"}},
        {"GameAnalytics", "ProgressionEvent", {"Complete", "PVE Arcade", "93"}},
    };
    std::vector<ServiceCall> seen;
    // Social and game-service calls share the log, so they are filtered out before the order of
    // the analytics events is compared.
    for (const ServiceCall& c : Services().Calls().Calls())
        if (c.service == "Analytics" || c.service == "GameAnalytics") seen.push_back(c);
    EXPECT_EQ(seen, expected) << "every sink gets every event, in order";
    // The missing value is recorded as an empty string, and the parameters follow as alternating
    // keys and values.
    EXPECT_EQ(*Services().Calls().Last("SocialSdk", "LogAppEvent"),
              (ServiceCall{"SocialSdk", "LogAppEvent", {"CHOOSE_PLAY_VEXMAR", "", "game", "vexmar"}}));
}

TEST_F(OutsideServicesTest, VideoVibrationAndSharingDoWhatTheDesktopCan) {
    auto& video = Services().Video();
    video.Play();
    EXPECT_FALSE(video.IsPlaying()) << "no URL yet";
    video.SetUrl("https://localhost/trailer.mp4");
    video.Play();
    EXPECT_TRUE(video.IsPlaying());
    video.Stop();
    EXPECT_FALSE(video.IsPlaying());

    Services().Vibrator().Vibrate(100);
    // A pulse of zero length is dropped before it is recorded, so only the 100 appears in the log.
    Services().Vibrator().Vibrate(0);
    EXPECT_EQ(Services().Calls().CallsTo("Vibration"), (std::vector<ServiceCall>{{"Vibration", "Vibrate", {"100"}}}));

    const std::string jpeg = "\xff\xd8\xff\xe0 picture";
    Services().Orvex().ShareMe(engine::Base64Encode(jpeg), "");
    // Text that is not Base64 gives a warning and must leave the picture saved by the call before
    // untouched.
    Services().Orvex().ShareMe("not base64!", "");
    const std::string saved = DataDir() + "/shared/share-1.jpg";
    // Binary mode keeps the bytes from being translated on reading. If the file were missing, the
    // string would be empty and the comparison would fail.
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), jpeg);
    EXPECT_TRUE(LogContains(engine::LogLevel::WARNING, "not valid Base64"));
}

TEST_F(OutsideServicesTest, AReplacedServiceTakesEveryCall) {
    class CountingVibration final : public engine::Vibration {
    public:
        int pulses = 0;
        void Vibrate(std::int64_t) override { ++pulses; }
    };
    auto counting = std::make_unique<CountingVibration>();
    // Ownership moves to the services in the next statement, so the reference is taken first. It
    // stays valid as long as the replacement is installed.
    CountingVibration& ref = *counting;
    // The pointer is converted to the interface type, which tells Replace which service to
    // exchange.
    Services().Replace(std::unique_ptr<engine::Vibration>(std::move(counting)));
    Services().Vibrator().Vibrate(30);
    EXPECT_EQ(ref.pulses, 1);
    // The built-in vibration is what writes to the call log. A count of 0 shows that it no longer
    // receives calls.
    EXPECT_EQ(Services().Calls().Count("Vibration", "Vibrate"), 0u);

    // The replacement has the same desktop type as the built-in one, yet DesktopPlatform returns
    // null afterwards. Code that scripts answers must therefore check the handle, or keep its own
    // pointer to the instance it installs.
    Services().Replace(std::unique_ptr<engine::com::kv::platform::PlatformSingleton>(
        std::make_unique<engine::com::kv::platform::DesktopPlatformSingleton>(Services().Calls(), Calendar())));
    EXPECT_EQ(Services().DesktopPlatform(), nullptr) << "the scripting handle is for the engine's own instance only";
}

} // namespace
