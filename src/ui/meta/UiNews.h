#pragma once
#include <optional>
#include <vector>

#include "data/P_News.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class NewsList;
class UiDailyMenu;
class WebViewBtn;
class WebViewPanel;

/// The daily menu's news tab: one row per news item held now, each opening the news popup on its
/// item; the tab's web-view panel (when the screen manager opened a page in it) is hidden,
/// removed and shown again as the daily menu switches tabs.
class UiNews : public engine::Component {
public:
    engine::OptRef<UiDailyMenu> dailyMenu;
    engine::OptRef<engine::RectTransform> tabNews, containerNews;
    engine::OptRef<NewsList> newsListPrefab;
    std::vector<engine::Ref<NewsList>> newsList;
    engine::OptRef<WebViewBtn> loadWebView;
    engine::OptRef<WebViewPanel> webViewPanel;
    std::optional<P_News> shown;

    void SetDataOpenNews(const P_News& news) { shown = news; }
    /// Builds the tab's rows from the news held now (the daily menu calls it when the tab opens).
    void LoadNews();
    void ClearNews();
    /// Hides the tab's web-view panel, when there is one.
    void HideOpenedNews();
    /// Removes the tab's native web view, when there is a panel.
    void DeleteNews();
    /// Loads the tab's panel page and shows it, when there is a panel.
    void ShowOpenedNews();
};
ENGINE_FIELDS(UiNews, dailyMenu, tabNews, containerNews, newsListPrefab, loadWebView)
