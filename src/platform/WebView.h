#pragma once
#include <string>

#include "engine/core/Action.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/Extensions.h"

namespace engine {
class RectTransform;
}

/// The one in-app web view of the whole app (news and terms pages), laid over a screen
/// rectangle. It exists from the first load until `Destroy`; a second load reuses it with new
/// margins. Pages may be web addresses (http and https only) or file names inside the app's
/// persistent-data folder.
class WebView {
public:
    static constexpr const char* OBJECT_NAME = "WebViewObject";
    static constexpr const char* URL_MESSAGE = "url=";

    /// Called with every message a page posts (after the "url=" handling).
    static inline engine::Action<std::string> messageCallback;
    /// The object carrying the view's callbacks, or none.
    static inline engine::Ref<engine::GameObject> m_webViewObject;
    /// Left, right, top and bottom margins in screen pixels.
    static inline Extensions::Margins m_margin;

    /// Lays the view over `rect` and loads `url`. False when the address is refused.
    static bool LoadUrlOnUI(const std::string& url, engine::Ref<engine::RectTransform> rect);
    /// Loads an http(s) address (blanks as "%20") or a file of the persistent-data folder (no
    /// ".." part, not absolute). False, with a warning, for anything else.
    static bool LoadUrl(const std::string& url);
    static void Show();
    static void Hide();
    static void Destroy();
    static void GoBack();
    static void GoForward();
    static bool canGoBack();
    static bool canGoForward();

    /// Copies an asset file (a name inside the assets folder, no ".." part) over the file of that
    /// name in the persistent-data folder; the old file stays when the asset cannot be read.
    static engine::Routine WritePersistentDataFromStreamingAsset(std::string fileName);
    /// The copy itself: false when the name is refused, the asset is missing or the file cannot
    /// be written.
    static bool CopyStreamingAsset(const std::string& fileName);

    /// What a page message does: "url=" and an http(s) address opens it in the system browser.
    static void OnMessage(const std::string& message);
    /// Each finished page load makes the title screen's terms button usable.
    static void OnLoadedCallback(const std::string& url);

    /// The address a load of `url` uses ("" when refused): blanks as "%20"; file names as
    /// "file://" + the persistent-data path.
    static std::string ResolveUrl(const std::string& url);
    /// A file name that stays inside its folder: relative, no "..", no backslash or control bytes.
    static bool IsSafeFileName(const std::string& name);
};
