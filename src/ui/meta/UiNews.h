#pragma once
#include <optional>

#include "data/P_News.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class WebViewBtn;
class WebViewPanel;

/// The daily menu's news tab. This part holds what the screen manager's news opening and the
/// daily menu's tab switch use: the news shown, the web-view button, the panel that shows the
/// page, and the tab's list calls; the list of news joins it with the news tab's own work.
class UiNews : public engine::Component {
public:
    engine::OptRef<WebViewBtn> loadWebView;
    engine::OptRef<WebViewPanel> webViewPanel;
    std::optional<P_News> shown;

    void SetDataOpenNews(const P_News& news) { shown = news; }
    /// Builds the tab's rows from the news held now (the daily menu calls it when the tab opens).
    void LoadNews();
    /// Hides the tab's web-view panel, when there is one.
    void HideOpenedNews();
    /// Removes the tab's native web view, when there is a panel.
    void DeleteNews();
};
ENGINE_FIELDS(UiNews, loadWebView)
