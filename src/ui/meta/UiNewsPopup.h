#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/P_News.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/framework/ScreenVisibility.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine
class NewsPopUpList;
class WebViewPanel;

/// The news popup: the server's news as a list, the chosen item's page in the in-app web view
/// beside it. Game control fills it once after login; home's news button opens it again, and the
/// daily menu's news rows open it on their item. Closing hands over to a waiting daily reward.
class UiNewsPopup : public engine::Component {
public:
    /// Seconds between choosing an item and loading its page.
    static constexpr double PAGE_DELAY_SECONDS = 0.5;

    std::vector<P_News> pNewsList;
    std::optional<std::vector<std::string>> listUrl;
    std::vector<std::string> listtitle;
    std::vector<engine::Ref<NewsPopUpList>> newsList;
    bool processHide = false;

    engine::OptRef<engine::GameObject> frameNoNews;
    engine::OptRef<engine::RectTransform> frameRectTransform, backGroundWebView;
    engine::OptRef<WebViewPanel> webView;
    engine::OptRef<engine::Text> labelTitle;
    engine::OptRef<NewsPopUpList> newsListPrefab;
    engine::OptRef<engine::RectTransform> containerNews;

    /// Starts the fill (one row a physics step, on the screen manager); with no list nothing.
    void SetData(std::shared_ptr<P_Newss> data);
    void Show();
    void ShowFirstNews();
    void LoadNewsFromNewsMenu(const P_News& news);
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void PlaySFXBtnBack();
    void ClearNews();
    /// The page the web view loads for an item: its https address on a news host with "?" and
    /// the server time in milliseconds; "" for an address that may not be opened.
    static std::string PageAddress(const P_News& news, double serverTimeMillis);

private:
    engine::Routine FillSteps(std::vector<P_News> list);
    engine::Routine PageLoad(P_News news);
    engine::Routine CloseSteps();
    void StartPageLoad(const P_News& news);
    void DestroyWebView();
};
ENGINE_FIELDS(UiNewsPopup, frameNoNews, frameRectTransform, backGroundWebView, webView, labelTitle, newsListPrefab,
              containerNews)
ENGINE_METHODS(UiNewsPopup, Show, Hide, PlaySFXBtnBack)
