/*
 * Wraps the engine's single native web view in static functions. LoadUrl checks the address,
 * creates the callback object on first use and then loads. That object also serves as the sign
 * that the view exists: the navigation and visibility functions look it up through View() and do
 * nothing without it. Page messages and load events come back through OnMessage and
 * OnLoadedCallback, and CopyStreamingAsset places pages where ResolveUrl will look for them.
 */
#include "platform/WebView.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/device/NativeWebView.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Screen.h"
#include "engine/device/UrlOpener.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "platform/WebViewObject.h"
#include "ui/framework/UIManager.h"

namespace {

engine::OutsideServices* Services() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetSystem<engine::OutsideServices>() : nullptr;
}

// The view exists while its object lives.
engine::NativeWebView* View() {
    if (!WebView::m_webViewObject || WebView::m_webViewObject->IsDestroyed()) return nullptr;
    engine::OutsideServices* services = Services();
    return services ? &services->WebView() : nullptr;
}

// Only spaces are replaced, so "a b" becomes "a%20b" and text that already holds "%20" passes
// through unchanged.
std::string Blanks(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == ' ') out += "%20";
        else out += c;
    }
    return out;
}

// A match at position 0 means the text starts with the prefix. The comparison is case-sensitive,
// so an upper-case scheme does not count.
bool IsWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

} // namespace

bool WebView::IsSafeFileName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    // A colon at index 1 is a drive prefix such as "C:"; "://" marks a scheme.
    if (name.find("://") != std::string::npos || name.find(':') == 1) return false;
    for (const auto& part : std::filesystem::path(name)) {
        // Whole path parts are compared, so "a/../b" is refused while "a..b" is accepted.
        if (part == "..") return false;
    }
    return true;
}

std::string WebView::ResolveUrl(const std::string& url) {
    // Text starting with "http" is never treated as a file: a page named "httpinfo.html" gives an
    // empty result.
    if (url.rfind("http", 0) == 0) return IsWebAddress(url) ? Blanks(url) : std::string();
    if (!IsSafeFileName(url)) return {};
    return "file://" + Blanks(engine::Application::PersistentDataPath() + "/" + url);
}

bool WebView::LoadUrlOnUI(const std::string& url, engine::Ref<engine::RectTransform> rect) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !rect) return false;
    // Pending layout is applied first; otherwise the rectangle read next could be out of date.
    if (engine::UiSystem* ui = engine::UiSystem::Current()) ui->LayoutAll();
    const engine::Rect r = rect->GetScreenRect();
    const int sw = engine->GetScreen().Width();
    const int sh = engine->GetScreen().Height();
    Extensions::ScreenElement element;
    element.width = r.width;
    element.height = r.height;
    // The element is placed by its centre relative to the screen centre: with x 100, width 200 and
    // a screen 1000 wide, x becomes 200 - 500 = -300.
    element.x = r.x + r.width * 0.5f - sw * 0.5f;
    element.y = r.y + r.height * 0.5f - sh * 0.5f;
    if (const auto screen = Extensions::ToScreenSpace(element)) {
        // Vertical edges count upwards from the bottom: on a screen 800 high, a top edge at 700
        // gives a top margin of 100, while a bottom edge at 50 is already the margin. If the
        // conversion yields nothing, the previous margins stay.
        m_margin = {screen->left, sw - screen->right, sh - screen->top, screen->bottom};
    }
    return LoadUrl(url);
}

bool WebView::LoadUrl(const std::string& url) {
    engine::OutsideServices* services = Services();
    if (!services) return false;
    const std::string address = ResolveUrl(url);
    // The address is checked before anything is created, so a refused page leaves an existing view
    // and its current page untouched.
    if (address.empty()) {
        engine::LogWarning("web view: refused a page that is neither an http(s) address nor a file of the data folder");
        return false;
    }
    engine::NativeWebView& view = services->WebView();
    if (!View()) {
        const engine::Ref<engine::GameObject> go = engine::GameObject::Create(OBJECT_NAME);
        // The callback object has to outlive scene changes, because the native view keeps calling
        // into it and View() takes its loss to mean that there is no view.
        engine::DontDestroyOnLoad(*go);
        const engine::Ref<WebViewObject> callbacks = go->AddComponent<WebViewObject>();
        m_webViewObject = go;
        view.Init(engine::Action<const std::string&>(*callbacks, &WebViewObject::OnMessage),
                  engine::Action<const std::string&>(*callbacks, &WebViewObject::OnLoaded),
                  engine::Action<const std::string&>(*callbacks, &WebViewObject::OnError));
    }
    // The order changes here: m_margin is stored as left, right, top, bottom, but this call takes
    // left, top, right, bottom.
    view.SetMargins({m_margin.left, m_margin.top, m_margin.right, m_margin.bottom});
    view.SetVisible(true);
    return view.LoadUrl(address);
}

void WebView::Show() {
    if (engine::NativeWebView* view = View()) view->SetVisible(true);
}

void WebView::Hide() {
    if (engine::NativeWebView* view = View()) view->SetVisible(false);
}

void WebView::Destroy() {
    engine::NativeWebView* view = View();
    if (!view) return;
    view->SetVisible(false);
    view->Close();
    // The view is closed before the object that receives its callbacks goes away. Resetting the
    // reference makes View() return null at once, so the next LoadUrl builds a new object and
    // calls Init again.
    engine::Destroy(m_webViewObject);
    m_webViewObject = {};
}

void WebView::GoBack() {
    if (engine::NativeWebView* view = View(); view && view->CanGoBack()) view->GoBack();
}

void WebView::GoForward() {
    if (engine::NativeWebView* view = View(); view && view->CanGoForward()) view->GoForward();
}

bool WebView::canGoBack() {
    engine::NativeWebView* view = View();
    return view && view->CanGoBack();
}

bool WebView::canGoForward() {
    engine::NativeWebView* view = View();
    return view && view->CanGoForward();
}

void WebView::OnMessage(const std::string& message) {
    if (message.rfind(URL_MESSAGE, 0) == 0) {
        const std::string url = Blanks(message.substr(std::char_traits<char>::length(URL_MESSAGE)));
        // A page may only send the player to a web address.
        if (!IsWebAddress(url)) {
            engine::LogWarning("web view: a page asked to open an address that is not http(s)");
        } else if (engine::OutsideServices* services = Services()) {
            services->Urls().Open(url);
        }
    }
    // The callback receives the original message, with its prefix and blanks, even when the
    // address was refused.
    if (messageCallback) messageCallback(message);
}

void WebView::OnLoadedCallback(const std::string&) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // The title screen may not exist when a page finishes loading, and then there is no button to
    // enable.
    if (const engine::Ref<UiTitleScreen> title = ui->GetTitleScreenUI()) title->EnableButtonEeula();
}

bool WebView::CopyStreamingAsset(const std::string& fileName) {
    engine::Engine* engine = engine::Engine::Current();
    // One check covers both uses of the name: reading the asset and forming the target path.
    if (!engine || !IsSafeFileName(fileName)) return false;
    const std::optional<std::string> bytes = engine->GetResources().LoadText(fileName);
    if (!bytes) return false;
    // The old page stays until the new one is whole.
    const std::string target = engine::Application::PersistentDataPath() + "/" + fileName;
    return engine::WriteFileAtomically(target, *bytes, {0600, true}).ok;
}

// The name is taken by value so that the routine owns its copy. There is no wait inside, and
// failure is only logged; callers that need the result use CopyStreamingAsset.
engine::Routine WebView::WritePersistentDataFromStreamingAsset(std::string fileName) {
    if (!CopyStreamingAsset(fileName)) engine::LogWarning("web view: the page " + fileName + " could not be copied");
    co_return;
}
