/*
 * Runs the cross-promotion menu, the promotion video and the native advert switch against a test
 * web server. A test first sets the answer of a route, then creates the screen and steps frames
 * until a flag or a request count shows that the answer has been handled. The results are read
 * from three places: the requests per path, the state of the screen's objects and the recorded
 * calls to outside services such as the address opener and analytics.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/VideoPlayer.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/net/HttpClient.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/device/Screen.h"
#include "engine/ui/Text.h"
#include "LoginScreens.h"
#include "net/X_Client.h"
#include "PlatformFixture.h"
#include "platform/AppObject.h"
#include "platform/CPMenu.h"
#include "platform/CPVideo.h"
#include "platform/NativeAds.h"

namespace {

// Puts the index into every field that tells apps apart, so a check can name a tile exactly: for n
// = 2 the titles are "Game 0" and "Game 1". The address argument is only a prefix, and the index
// is added to its end.
std::string AppsJson(int n, const std::string& url = "https://store.example/app") {
    nlohmann::json apps = nlohmann::json::array();
    for (int i = 0; i < n; ++i) {
        apps.push_back({{"Platform", 1},
                        {"Package", "com.kv.game" + std::to_string(i)},
                        {"Title", "Game " + std::to_string(i)},
                        {"Description", "The game number " + std::to_string(i)},
                        {"URL", url + std::to_string(i)},
                        {"VideoURL", "https://video.example/" + std::to_string(i) + ".mp4"}});
    }
    return apps.dump();
}

class CrossPromotionNetTest : public platformtest::PlatformFixture {
protected:
    engine::OutsideServices& Services() { return *GetEngine().GetSystem<engine::OutsideServices>(); }
    std::size_t RequestsTo(const std::string& path) const {
        std::size_t n = 0;
        // Compares the path alone. Parameters are kept apart from it, so a request counts whatever
        // it asks with.
        for (const auto& r : web.Requests()) n += r.path == path ? 1 : 0;
        return n;
    }
    // Init does not fetch the list: the menu asks for it when it is opened, which lets a test
    // change the version or the route in between.
    engine::Ref<CPMenu> MakeMenu() {
        engine::Ref<CPMenu> menu = platformtest::MakeScreen<CPMenu>("Vexmar/Prefabs/UI/CPMenu", canvasObject);
        menu->Init();
        return menu;
    }
    // Unlike the menu, the video fetches its list without being shown, so tests wait for isLoaded
    // straight after this. The route must therefore be set before the call.
    engine::Ref<CPVideo> MakeVideo() {
        engine::Ref<CPVideo> video = platformtest::MakeScreen<CPVideo>("Vexmar/Prefabs/UI/CPVideo", canvasObject);
        video->Init();
        return video;
    }
};

TEST_F(CrossPromotionNetTest, TheMenuPlacesOneTilePerAppAndReplaysThemWithoutASecondRequest) {
    platform->SetApps(AppsJson(2));
    engine::Ref<CPMenu> menu = MakeMenu();
    EXPECT_FALSE(menu->portraitMode->ActiveSelf());
    menu->OpenMenu();
    menu->OpenMenu();   // a second opening while the request runs asks nothing more
    // Stops the test if the list never loads, because the tiles are indexed below.
    ASSERT_TRUE(FramesUntil([&] { return menu->isLoaded; }, 120));
    EXPECT_EQ(RequestsTo(devserver::PlatformFront::APPS_PATH), 1u);
    ASSERT_EQ(menu->apps.size(), 2u);
    EXPECT_EQ(menu->apps[1]->appTitle->text, "Game 1");
    EXPECT_EQ(menu->apps[1]->appDesc->text, "The game number 1");
    EXPECT_FALSE(menu->loadingObject->ActiveSelf());
    EXPECT_TRUE(menu->btnClose->interactable);
    // The image path is built from the package name of the app.
    EXPECT_EQ(RequestsTo("/crosspromotion/img/com.kv.game0.png"), 1u);
    // Held under one name so that begin and end belong to the same container.
    const auto& list = web.Requests();
    const auto menuRequest = std::find_if(list.begin(), list.end(), [](const devserver::WebRequest& r) {
        return r.path == devserver::PlatformFront::APPS_PATH;
    });
    ASSERT_NE(menuRequest, list.end());
    EXPECT_EQ(menuRequest->params.find("pkg")->second, "com.kv.vexmar");
    EXPECT_EQ(menuRequest->params.find("plt")->second, "1");

    menu->CloseMenu();
    // Closing takes a moment, so the menu is still given time to hide before it is checked.
    Step(0.1);
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    menu->OpenMenu();
    Step(0.2);
    EXPECT_EQ(RequestsTo(devserver::PlatformFront::APPS_PATH), 1u);
    EXPECT_TRUE(menu->apps[0]->GetGameObject().ActiveSelf());
    // The second opening reuses the tiles that are already there and brings them in with the fast
    // fade. The request count above stays at one.
    EXPECT_EQ(menu->apps[0]->anim->CurrentState(), AppObject::FADE_IN_FAST);
}

TEST_F(CrossPromotionNetTest, ANewerClientOpensTheStorePageInsteadOfTheMenu) {
    platform->SetApps(AppsJson(1));
    engine::Ref<CPMenu> menu = MakeMenu();
    // One above the client's own version is enough to count as newer. It has to be set before the
    // opening, which is when the menu chooses between the list and the store page.
    X_Client::Instance()->serverVersion = X_Client::VERSION + 1;
    menu->OpenMenu();
    StepFrames(3);
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    EXPECT_EQ(RequestsTo(devserver::PlatformFront::APPS_PATH), 0u);
    const engine::ServiceCall* open = Services().Calls().Last("UrlOpener", "Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->args.front(), GetEngine().GetConfiguration().GetString("app.storeUrl"));
}

// An empty list is a valid answer, so it sets isLoaded, unlike the failures in the next test.
TEST_F(CrossPromotionNetTest, AnEmptyListMakesTheCloseButtonUsableAndShowsNoTiles) {
    platform->SetApps("[]");
    engine::Ref<CPMenu> menu = MakeMenu();
    menu->OpenMenu();
    ASSERT_TRUE(FramesUntil([&] { return menu->isLoaded; }));
    EXPECT_TRUE(menu->apps.empty());
    EXPECT_FALSE(menu->loadingObject->ActiveSelf());
    EXPECT_TRUE(menu->btnClose->interactable);
}

TEST_F(CrossPromotionNetTest, AListThatFailsOrDoesNotReadIsLoggedAndTheNextOpeningAsksAgain) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // The third body is there for the way lists are wrapped: placed between {"apps": and } it
    // becomes {"apps":[],"x":1}, which reads as a valid object. It must be refused because the
    // answer by itself is not a list.
    const Case cases[] = {{"server error", 500, "down"}, {"not a list", 200, R"({"apps":[]})"}, {"wrapped trick", 200, R"([],"x":1)"}};
    engine::Ref<CPMenu> menu = MakeMenu();
    // The request count is not reset between rows, so each row waits for it to pass the number
    // already seen.
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied into locals so that the handler holds its own values and does not refer to the
        // loop's row.
        const int status = c.status;
        const std::string body = c.body;
        web.Route("GET", devserver::PlatformFront::APPS_PATH,
                  [status, body](const devserver::WebRequest&) { return devserver::WebResponse{status, body}; });
        // Announced before the opening that causes the error.
        ExpectError("cross-promotion: the app list");
        menu->OpenMenu();
        ASSERT_TRUE(FramesUntil([&] { return RequestsTo(devserver::PlatformFront::APPS_PATH) > asked; }));
        // The wait above ends when the request reaches the server. These frames let the client
        // handle the answer.
        StepFrames(2);
        ++asked;
        EXPECT_FALSE(menu->isLoaded);
        // With both flags back to false the next row's opening sends a new request, which the
        // growing count confirms.
        EXPECT_FALSE(menu->startLoad);
        EXPECT_TRUE(menu->apps.empty());
        EXPECT_FALSE(menu->loadingObject->ActiveSelf());
        menu->CloseMenu();
        Step(0.1);
    }
}

TEST_F(CrossPromotionNetTest, AMenuClosedWhileItsListIsAskedForAsksAgainWhenOpened) {
    platform->SetApps(AppsJson(2));
    // The first answer waits until the menu is closed; frames do not wait for it.
    GetEngine().GetSystem<engine::HttpClient>()->SetSettleTimeoutMillis(0);
    // Holds the server's answer back until it is destroyed. Opening it in the destructor also
    // covers a check that ends the test early; otherwise the handler would wait forever.
    struct Gate {
        std::promise<void> open;
        // Must stay below the promise, because members are initialised in the order they are
        // declared and this one is taken from it.
        std::shared_future<void> opened = open.get_future().share();
        ~Gate() { open.set_value(); }
    };
    auto gate = std::make_shared<Gate>();
    // The handler gets the future, not the gate. The test thus remains the only owner, and
    // resetting its pointer really opens the gate.
    const std::shared_future<void> opened = gate->opened;
    const std::string apps = AppsJson(2);
    web.Route("GET", devserver::PlatformFront::APPS_PATH, [opened, apps](const devserver::WebRequest&) {
        opened.wait();
        return devserver::WebResponse{200, apps, "application/json"};
    });
    engine::Ref<CPMenu> menu = MakeMenu();
    menu->OpenMenu();
    EXPECT_TRUE(menu->startLoad);
    // Closed while the answer is still held back, which is the situation under test.
    menu->CloseMenu();
    Step(0.1);
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    // Lets the first answer go. Frames are told to wait for requests again right after it.
    gate.reset();
    GetEngine().GetSystem<engine::HttpClient>()->SetSettleTimeoutMillis(10'000);
    // Without this wait the check of isLoaded below could pass merely because the answer had not
    // come in yet.
    ASSERT_TRUE(FramesUntil([&] { return GetEngine().GetSystem<engine::HttpClient>()->InFlight() == 0; }));
    EXPECT_EQ(RequestsTo(devserver::PlatformFront::APPS_PATH), 1u);
    StepFrames(3);
    EXPECT_FALSE(menu->isLoaded);

    // The gate is already open, so the same handler now answers at once. A count of two shows that
    // the closed menu's answer was not kept.
    menu->OpenMenu();
    ASSERT_TRUE(FramesUntil([&] { return menu->isLoaded; }, 120));
    EXPECT_EQ(RequestsTo(devserver::PlatformFront::APPS_PATH), 2u);
    EXPECT_EQ(menu->apps.size(), 2u);
}

TEST_F(CrossPromotionNetTest, APortraitScreenShowsOnlyThePortraitLayout) {
    // Taller than wide, and set before the menu is made, since the mode is already checked before
    // the first opening.
    GetEngine().GetScreen().SetResolution(720, 1280);
    platform->SetApps(AppsJson(1));
    engine::Ref<CPMenu> menu = MakeMenu();
    EXPECT_EQ(menu->mode, CPMenu::ScreenMode::Portrait);
    menu->OpenMenu();
    ASSERT_TRUE(FramesUntil([&] { return menu->isLoaded; }));
    EXPECT_TRUE(menu->portraitMode->ActiveSelf());
    EXPECT_FALSE(menu->landscapeMode->ActiveSelf());
    // The tile goes under one layout only; the other one's content stays empty.
    EXPECT_EQ(menu->contentPortrait->ChildCount(), 1);
    EXPECT_EQ(menu->contentLandscape->ChildCount(), 0);
}

// The first app has an address that is not a web address, and the second a package name with a
// blank and an ampersand.
TEST_F(CrossPromotionNetTest, TilesOpenOnlyWebAddressesAndPackagesAreEncoded) {
    nlohmann::json apps = nlohmann::json::parse(AppsJson(2));
    apps[0]["URL"] = "javascript:alert(1)";
    apps[1]["Package"] = "odd name&x=1";
    platform->SetApps(apps.dump());
    engine::Ref<CPMenu> menu = MakeMenu();
    menu->OpenMenu();
    ASSERT_TRUE(FramesUntil([&] { return menu->isLoaded; }, 120));
    StepFrames(2);
    // The server logs the path decoded, so finding the name whole shows that it was encoded on the
    // way. A raw blank would end the path in the request line.
    EXPECT_EQ(RequestsTo("/crosspromotion/img/odd name&x=1.png"), 1u);
    menu->apps[0]->ClickDownload();
    // Checked between the two clicks, so a call recorded later can only come from the second tile.
    EXPECT_EQ(Services().Calls().Count("UrlOpener", "Open"), 0u);
    menu->apps[1]->ClickDownload();
    const engine::ServiceCall* open = Services().Calls().Last("UrlOpener", "Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->args.front(), "https://store.example/app1");
}

TEST_F(CrossPromotionNetTest, VideoShowsDrawAnAppOnTheFirstOfEveryThree) {
    platform->SetApps(AppsJson(3));
    engine::Ref<CPVideo> video = MakeVideo();
    ASSERT_TRUE(FramesUntil([&] { return video->isLoaded; }));
    // Seeded after loading, so a draw made earlier cannot shift the sequence. A second generator
    // with the same seed predicts the picks.
    GetEngine().GetRandom().SetSeed(777);
    engine::Random expected(777);
    std::vector<std::string> titles;
    std::vector<std::string> wanted;
    std::string draw;
    for (int show = 1; show <= 7; ++show) {
        video->ShowCPVideo();
        titles.push_back(video->gameTitle->text);
        // Shows 1, 4 and 7 draw a new app, and the shows between them repeat the last one. The
        // twin draws at just those moments; an extra draw in the video code would make the two
        // sequences drift apart.
        if (show % 3 == 1) draw = "Game " + std::to_string(expected.Range(0, 3));
        wanted.push_back(draw);
        video->HideCPVideo();
    }
    EXPECT_EQ(titles, wanted);
    EXPECT_EQ(video->roll, 7);
    EXPECT_EQ(RequestsTo(devserver::PlatformFront::APPS_VIDEO_PATH), 1u);
}

TEST_F(CrossPromotionNetTest, AOneAppListAlwaysPlaysThatAppAndClicksReportIt) {
    platform->SetApps(AppsJson(1));
    engine::Ref<CPVideo> video = MakeVideo();
    ASSERT_TRUE(FramesUntil([&] { return video->isLoaded; }));
    // Four shows include two draws, the first and the fourth, and both must give the only app. The
    // video is not hidden in between, so showing it again while it plays is covered too.
    for (int show = 0; show < 4; ++show) {
        video->ShowCPVideo();
        EXPECT_EQ(video->gameTitle->text, "Game 0");
        EXPECT_EQ(Services().Video().Url(), "https://video.example/0.mp4");
        EXPECT_TRUE(Services().Video().IsPlaying());
    }
    video->Clicked();
    const engine::ServiceCall* open = Services().Calls().Last("UrlOpener", "Open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->args.front(), "https://store.example/app0");
    const engine::ServiceCall* event = Services().Calls().Last("Analytics", "LogEvent");
    ASSERT_NE(event, nullptr);
    // The click is reported under the title of the app on display.
    EXPECT_EQ(event->args, (std::vector<std::string>{"CLICK_CROSS_PROMOTION_VIDEO", "GameTitle", "Game 0"}));
    video->HideCPVideo();
    EXPECT_FALSE(Services().Video().IsPlaying());
}

TEST_F(CrossPromotionNetTest, TheVideoListIsStoredWrappedAndServesWhenTheServiceFails) {
    const std::string answer = AppsJson(2);
    platform->SetApps(answer);
    // Shown or not, the home screen takes the news; kept hidden, its first showing's start stays out.
    const engine::Ref<engine::GameObject> homeObject = engine::GameObject::Create("Home");
    homeObject->SetActive(false);
    engine::Ref<UiHome> home = homeObject->AddComponent<UiHome>();
    const engine::Ref<engine::GameObject> crossPromotion = engine::GameObject::Create("CrossPromotion");
    home->crossPromotButton = engine::GameObject::Create("Button", engine::Ref<engine::Transform>(crossPromotion->GetTransform()))
                                  ->AddComponent<engine::Button>();
    crossPromotion->SetActive(false);
    // Set before the video is made, because the home screen is told when the list arrives.
    UIManager::Instance()->home = home;
    engine::Ref<CPVideo> video = MakeVideo();
    ASSERT_TRUE(FramesUntil([&] { return video->isLoaded; }));
    // The answer is stored unchanged inside an object with the single key "apps", not as the bare
    // array.
    EXPECT_EQ(GetEngine().GetPrefs().GetString(B_Apps::STORED_KEY, ""), "{\"apps\":" + answer + "}");
    EXPECT_TRUE(video->isHaveVideo);
    EXPECT_TRUE(crossPromotion->ActiveSelf()) << "the button's parent is what shows";

    // Replaces the working route only after the first video has stored its copy.
    web.Route("GET", devserver::PlatformFront::APPS_VIDEO_PATH,
              [](const devserver::WebRequest&) { return devserver::WebResponse{503, "busy"}; });
    engine::Ref<CPVideo> later = MakeVideo();
    EXPECT_EQ(later->cpApps.apps.size(), 2u);   // the stored copy, read at start
    ASSERT_TRUE(FramesUntil([&] { return later->isHaveVideo; }));
    // The stored copy is enough for a video to be offered, but isLoaded is kept for an answer from
    // the service.
    EXPECT_FALSE(later->isLoaded);
    later->ShowCPVideo();
    EXPECT_FALSE(later->gameTitle->text.empty());
}

TEST_F(CrossPromotionNetTest, TheNativeAdvertSwitchAsksOnceAndKeepsItsValueOnAFailure) {
    struct Case {
        int status;
        const char* body;
        bool x;
    };
    // The rows build on each other, as they share one instance. The body "1" gives false and "0"
    // gives true, so x goes false, true, false. The fourth row sends "0" with status 500: had the
    // status been ignored, x would turn true. The empty body leaves it false as well.
    const Case cases[] = {{200, "1", false}, {200, "0", true}, {200, "1", false}, {500, "0", false}, {200, "", false}};
    engine::Ref<NativeAds> ads = NativeAds::Instance();
    std::size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        const int status = c.status;
        const std::string body = c.body;
        web.Route("GET", "/game-version-control/torqa_native.php",
                  [status, body](const devserver::WebRequest&) { return devserver::WebResponse{status, body}; });
        ads->Init();
        ASSERT_TRUE(FramesUntil([&] { return RequestsTo("/game-version-control/torqa_native.php") > asked; }));
        StepFrames(2);
        ++asked;
        EXPECT_EQ(ads->x, c.x);
    }
    // Compared with the number of rows, so a repeated request after the failure would show.
    EXPECT_EQ(RequestsTo("/game-version-control/torqa_native.php"), asked);
}

} // namespace
