/*
 * Tests the static WebView front end over the desktop web view, and the button and panel built on
 * it. An address is first resolved or refused, then loaded into one shared view, whose url,
 * margins and visibility the tests read back. Messages from the page travel the other way and may
 * end as a call in the service log. Because the view is held in a static, it outlives a single
 * call and has to be destroyed between tests.
 */
#include "platform/WebView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/device/NativeWebView.h"
#include "engine/device/OutsideServices.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "LoginScreens.h"
#include "platform/WebViewBtn.h"
#include "platform/WebViewPanel.h"

namespace {

class WebViewTest : public platformtest::ScreenFixture {
protected:
    // The static view is dropped while the engine is still up; the other order would leave it
    // pointing into an engine already torn down.
    void TearDown() override {
        WebView::Destroy();
        ScreenFixture::TearDown();
    }
    engine::OutsideServices& Services() { return *GetEngine().GetSystem<engine::OutsideServices>(); }
    engine::DesktopWebView& View() { return *Services().DesktopWeb(); }
    // Builds the expected address of a file in the data folder. Only spaces are encoded, also
    // those in the folder's own path, so "news/sample page.html" ends in "news/sample%20page.html"
    // with its slash kept.
    std::string DataUrl(const std::string& name) {
        std::string path = "file://" + engine::Application::PersistentDataPath() + "/" + name;
        std::string out;
        for (char c : path) out += c == ' ' ? std::string("%20") : std::string(1, c);
        return out;
    }
};

TEST_F(WebViewTest, PageAddressesTakeWebAndDataFolderFormsOnly) {
    struct Case {
        const char* url;
        std::string expected;   // "" refused
    };
    const Case cases[] = {
        {"https://news.example/today page", "https://news.example/today%20page"},
        {"http://news.example/a", "http://news.example/a"},
        {"httpx://news.example/a", ""},
        {"http:news.example", ""},
        {"sample.html", DataUrl("sample.html")},
        {"news/sample page.html", DataUrl("news/sample page.html")},
        {"../prefs.sqlite", ""},
        {"news/../../etc/passwd", ""},
        {"/etc/passwd", ""},
        {"file:///etc/passwd", ""},
        {"a\\b.html", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebView::ResolveUrl(c.url), c.expected);
    }
    // The refused load comes first, and the good one after it shows that a refusal does not block
    // later loads.
    EXPECT_FALSE(WebView::LoadUrl("/etc/passwd"));
    EXPECT_TRUE(WebView::LoadUrl("sample.html"));
    EXPECT_EQ(View().CurrentUrl(), DataUrl("sample.html"));
}

TEST_F(WebViewTest, TheViewIsLaidOverTheRectangleAsMarginsFromTheScreenEdges) {
    engine::Ref<engine::GameObject> area = engine::RectTransform::CreateObject(
        "Area", engine::Ref<engine::Transform>(canvasObject->GetTransform()));
    auto& rt = static_cast<engine::RectTransform&>(area->GetTransform());
    rt.sizeDelta = {400, 200};
    rt.anchoredPosition = {100, 50};   // centre at (740, 410) on a 1280x720 screen
    ASSERT_TRUE(WebView::LoadUrlOnUI("https://news.example/", engine::Ref<engine::RectTransform>(rt)));
    // The rectangle spans x 540 to 940 and y 310 to 510, counted from the bottom, so its bare
    // distances are left 540, right 340, top 210, bottom 310. The expected margins are 5 more on
    // the right and bottom and 5 less at the top.
    EXPECT_EQ(WebView::m_margin, (Extensions::Margins{540, 345, 205, 315}));
    // The same four values in another order: m_margin lists left, right, top, bottom, while the
    // view's type lists left, top, right, bottom.
    EXPECT_EQ(View().Margins(), (engine::WebViewMargins{540, 205, 345, 315}));
    EXPECT_TRUE(View().IsVisible());
}

TEST_F(WebViewTest, PageMessagesOpenOnlyWebAddressesInTheBrowser) {
    ASSERT_TRUE(WebView::LoadUrl("https://news.example/"));
    StepFrames(1);
    struct Case {
        const char* message;
        const char* opened;   // nullptr: nothing opened
    };
    const Case cases[] = {
        {"url=https://shop.example/a b", "https://shop.example/a%20b"},
        {"url=http://shop.example/", "http://shop.example/"},
        {"url=file:///etc/passwd", nullptr},
        {"url=javascript:alert(1)", nullptr},
        {"hello", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Cleared for each message, so Last() cannot find an address opened by an earlier row.
        Services().Calls().Clear();
        View().PostMessageFromPage(c.message);
        StepFrames(1);
        const engine::ServiceCall* open = Services().Calls().Last("UrlOpener", "Open");
        if (c.opened) {
            ASSERT_NE(open, nullptr);
            EXPECT_EQ(open->args.front(), c.opened);
        } else {
            EXPECT_EQ(open, nullptr);
        }
        // A message may open the browser, but it must not navigate the view away from its page.
        EXPECT_EQ(View().CurrentUrl(), "https://news.example/");
    }
}

TEST_F(WebViewTest, AFinishedPageMakesTheTermsButtonUsable) {
    engine::Ref<engine::GameObject> title = engine::GameObject::Create("Title");
    engine::Ref<UiTitleScreen> screen = title->AddComponent<UiTitleScreen>();
    screen->unloadedButton = engine::GameObject::Create("Unloaded");
    screen->loadedButton = engine::GameObject::Create("Loaded");
    screen->loadedButton->SetActive(false);
    // Registered before the load, so the screen is in place when the page reports that it has
    // finished.
    UIManager::Instance()->titleScreen = screen;
    ASSERT_TRUE(WebView::LoadUrl("https://terms.example/"));
    StepFrames(1);
    EXPECT_TRUE(screen->loadedButton->ActiveSelf());
    EXPECT_FALSE(screen->unloadedButton->ActiveSelf());
}

TEST_F(WebViewTest, DestroyForgetsTheViewAndALaterLoadMakesANewOne) {
    ASSERT_TRUE(WebView::LoadUrl("https://a.example/"));
    EXPECT_TRUE(WebView::m_webViewObject);
    WebView::Destroy();
    StepFrames(1);
    EXPECT_FALSE(WebView::m_webViewObject);
    EXPECT_FALSE(View().IsVisible());
    // Show() alone must not create a view; only a load does.
    WebView::Show();   // nothing without a view
    EXPECT_FALSE(View().IsVisible());
    ASSERT_TRUE(WebView::LoadUrl("https://b.example/"));
    EXPECT_TRUE(View().IsVisible());
    EXPECT_EQ(View().CurrentUrl(), "https://b.example/");
}

TEST_F(WebViewTest, TheStreamingPageReplacesTheDataCopyOnlyAfterAGoodRead) {
    const std::filesystem::path target = std::filesystem::path(engine::Application::PersistentDataPath()) / "sample.html";
    ASSERT_TRUE(WebView::CopyStreamingAsset("sample.html"));
    std::ifstream in(target);
    std::string first((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(first.find("<html"), std::string::npos);

    const std::filesystem::path kept = std::filesystem::path(engine::Application::PersistentDataPath()) / "missing.html";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // copy is tried.
    std::ofstream(kept) << "old page";
    EXPECT_FALSE(WebView::CopyStreamingAsset("missing.html"));
    std::ifstream again(kept);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "old page");
    // The asset name may not climb out of its folder, whether or not such a file exists.
    EXPECT_FALSE(WebView::CopyStreamingAsset("../config.json"));
}

TEST_F(WebViewTest, AButtonMakesItsPanelOnceAndClosingLocksThePanel) {
    engine::Ref<engine::GameObject> holder = engine::RectTransform::CreateObject(
        "News", engine::Ref<engine::Transform>(canvasObject->GetTransform()));
    engine::Ref<WebViewBtn> button = holder->AddComponent<WebViewBtn>();
    button->m_panelTemplate = engine::TemplateName("Vexmar/Prefabs/UI/WebViewPanel");
    button->ShowPanel();
    button->ShowPanel();
    // The true argument counts inactive panels too, so a second, hidden copy would also be found.
    EXPECT_EQ(holder->GetComponentsInChildren<WebViewPanel>(true).size(), 1u);
    engine::Ref<WebViewPanel> panel = button->m_panel_instance;
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->m_animator);
    panel->LoadWebView();
    EXPECT_EQ(View().CurrentUrl(), DataUrl("sample.html"));
    panel->ClosePanel();
    EXPECT_FALSE(WebView::m_webViewObject);
    // The animator may still hold the trigger or may already have moved to the state it leads to;
    // both mean that closing has begun.
    EXPECT_TRUE(panel->m_animator->IsTriggerSet(WebViewPanel::CLOSE_TRIGGER) ||
                panel->m_animator->CurrentState() == WebViewPanel::CLOSE_TRIGGER);
    for (const auto& b : panel->GetGameObject().GetComponentsInChildren<engine::Button>(true)) EXPECT_FALSE(b->interactable);
}

} // namespace
