#pragma once
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/device/ServiceCallLog.h"

namespace engine {

/// Margins of the web view from the screen's edges, in pixels.
struct WebViewMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const WebViewMargins&, const WebViewMargins&) = default;
};

/// The one in-app web view laid over the game (news and terms pages).
class NativeWebView {
public:
    virtual ~NativeWebView() = default;
    /// Callbacks for messages a page posts, finished page loads and failed loads (all with a
    /// text: the message, or the URL). Called at delivery points.
    virtual void Init(Action<const std::string&> onMessage, Action<const std::string&> onLoaded,
                      Action<const std::string&> onError) = 0;
    /// Loads an http(s) or file URL; anything else is refused with a warning and false.
    virtual bool LoadUrl(const std::string& url) = 0;
    virtual void SetMargins(const WebViewMargins& margins) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual bool CanGoBack() const = 0;
    virtual bool CanGoForward() const = 0;
    virtual void GoBack() = 0;
    virtual void GoForward() = 0;
    /// Closes the view: hidden, history and callbacks dropped.
    virtual void Close() = 0;
};

/// Whether `url` is one a web view may load or the system may open: http://, https:// or
/// file:// (scheme in any case) with something after it, no blanks or control characters, at
/// most 8 KiB.
bool IsOpenableUrl(const std::string& url);

/// The desktop has no embedded browser: the view keeps its URL, history, margins and visibility,
/// reports each load as finished at the next delivery point and logs the page it shows.
class DesktopWebView final : public NativeWebView {
public:
    explicit DesktopWebView(ServiceCallLog& calls) : calls(calls) {}

    void Init(Action<const std::string&> onMessage, Action<const std::string&> onLoaded,
              Action<const std::string&> onError) override;
    bool LoadUrl(const std::string& url) override;
    void SetMargins(const WebViewMargins& margins) override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override { return visible; }
    bool CanGoBack() const override { return current > 0; }
    bool CanGoForward() const override { return current + 1 < history.size(); }
    void GoBack() override;
    void GoForward() override;
    void Close() override;

    /// The page shown posts `message` (tests).
    void PostMessageFromPage(const std::string& message);
    const std::string& CurrentUrl() const;
    const WebViewMargins& Margins() const { return margins; }

private:
    void Loaded();
    ServiceCallLog& calls;
    Action<const std::string&> onMessage;
    Action<const std::string&> onLoaded;
    Action<const std::string&> onError;
    std::vector<std::string> history;
    std::size_t current = 0;
    WebViewMargins margins;
    bool visible = false;
};

} // namespace engine
