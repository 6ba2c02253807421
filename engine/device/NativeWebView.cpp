/*
 * Simulates a browser view with a list of visited URLs and an index into it. LoadUrl checks the
 * URL, cuts off the forward pages and appends the new one; GoBack and GoForward only move the
 * index. After a load or a move, the loaded callback is posted to the running engine, so callers
 * hear of it later and not from inside their own call. Init has to come before the first load,
 * because the callback is picked up when the post is made.
 */
#include "engine/device/NativeWebView.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::size_t MAX_URL_LENGTH = 8192;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// The URL without its query or fragment, for the log: queries may carry identifiers.
std::string Loggable(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }
} // namespace

bool IsOpenableUrl(const std::string& url) {
    if (url.size() > MAX_URL_LENGTH) return false;
    std::size_t schemeEnd = 0;
    for (const char* scheme : {"http://", "https://", "file://"}) {
        if (StartsWithNoCase(url, scheme)) schemeEnd = std::char_traits<char>::length(scheme);
    }
    if (schemeEnd == 0 || url.size() == schemeEnd) return false;
    for (char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        // The comparison is on unsigned values, so bytes from 0x80 up, as in UTF-8 text, pass
        // instead of counting as negative.
        if (c <= 0x20 || c == 0x7f) return false;
    }
    return true;
}

void DesktopWebView::Init(Action<const std::string&> message, Action<const std::string&> loaded,
                          Action<const std::string&> error) {
    calls.Add("WebView", "Init");
    onMessage = message;
    onLoaded = loaded;
    onError = error;
}

bool DesktopWebView::LoadUrl(const std::string& url) {
    calls.Add("WebView", "LoadUrl", {url});
    if (!IsOpenableUrl(url)) {
        LogWarning("web view: refused to load " + Loggable(url) + " (only http, https and file URLs)");
        return false;
    }
    // A new page drops the pages ahead of the current one.
    if (!history.empty()) history.resize(current + 1);
    // With pages A, B, C and the index at A, loading D leaves A, D and the index at 1.
    history.push_back(url);
    current = history.size() - 1;
    LogInfo("web view: shows " + Loggable(url));
    Loaded();
    return true;
}

void DesktopWebView::Loaded() {
    // URL and callback are copied into the post, so it needs neither the view nor an unchanged
    // history when it runs.
    const std::string url = history[current];
    const Action<const std::string&> callback = onLoaded;
    Engine::Current()->Post([callback, url] { callback(url); });
}

void DesktopWebView::SetMargins(const WebViewMargins& m) {
    calls.Add("WebView", "SetMargins",
              {std::to_string(m.left), std::to_string(m.top), std::to_string(m.right), std::to_string(m.bottom)});
    margins = m;
}

void DesktopWebView::SetVisible(bool v) {
    calls.Add("WebView", "SetVisible", {v ? "true" : "false"});
    visible = v;
}

void DesktopWebView::GoBack() {
    calls.Add("WebView", "GoBack");
    if (!CanGoBack()) return;
    --current;
    Loaded();
}

void DesktopWebView::GoForward() {
    calls.Add("WebView", "GoForward");
    if (!CanGoForward()) return;
    ++current;
    Loaded();
}

void DesktopWebView::Close() {
    calls.Add("WebView", "Close");
    history.clear();
    // With the history empty, index 0 makes both CanGoBack and CanGoForward false.
    current = 0;
    visible = false;
    onMessage = {};
    onLoaded = {};
    onError = {};
}

void DesktopWebView::PostMessageFromPage(const std::string& message) {
    calls.Add("WebView", "PostMessageFromPage", {message});
    const Action<const std::string&> callback = onMessage;
    Engine::Current()->Post([callback, message] { callback(message); });
}

const std::string& DesktopWebView::CurrentUrl() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string NONE;
    return history.empty() ? NONE : history[current];
}

} // namespace engine
