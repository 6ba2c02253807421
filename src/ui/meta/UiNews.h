#pragma once
#include <optional>

#include "data/P_News.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

class WebViewBtn;
class WebViewPanel;

/// The daily menu's news tab. This part holds what the screen manager's news opening uses: the
/// news shown, the web-view button and the panel that shows the page; the list of news joins it
/// with the news tab's own work.
class UiNews : public engine::Component {
public:
    engine::OptRef<WebViewBtn> loadWebView;
    engine::OptRef<WebViewPanel> webViewPanel;
    std::optional<P_News> shown;

    void SetDataOpenNews(const P_News& news) { shown = news; }
};
ENGINE_FIELDS(UiNews, loadWebView)
