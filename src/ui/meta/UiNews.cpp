/*
 * Fills the daily menu's news tab with rows cloned from a prefab and passes hide, remove and show
 * requests on to the tab's web-view panel. LoadNews reads the news from DataViewManager, and
 * newsList keeps the created rows so that ClearNews can destroy them before the next fill. The
 * panel methods do nothing without a panel.
 */
#include "ui/meta/UiNews.h"

#include "data/DataViewManager.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "platform/WebViewPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/NewsList.h"
#include "ui/meta/UiDailyMenu.h"

void UiNews::LoadNews() {
    const engine::Ref<UiDailyMenu> menu = dailyMenu ? engine::Ref<UiDailyMenu>(dailyMenu) : engine::Ref<UiDailyMenu>();
    const engine::Ref<engine::GameObject> noNews = menu ? menu->GetLabelNoNews() : engine::Ref<engine::GameObject>();
    if (noNews) noNews->SetActive(false);
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::optional<std::vector<P_News>>* news = views ? &views->Newss() : nullptr;
    // An absent list leaves the existing rows in place, while a held but empty one clears them;
    // either way the no-news label comes up below.
    if (news && *news) {
        ClearNews();
        for (const P_News& item : **news) {
            if (!newsListPrefab || !containerNews) break;
            const engine::Ref<engine::GameObject> copy = engine::Instantiate(
                newsListPrefab->GetGameObject(), engine::Ref<engine::Transform>(containerNews->GetTransform()));
            const engine::Ref<NewsList> row = copy ? copy->GetComponent<NewsList>() : engine::Ref<NewsList>();
            if (!row) continue;
            copy->SetActive(true);
            row->SetData(item);
            newsList.push_back(row);
        }
    }
    if (noNews) noNews->SetActive(!news || !*news || (*news)->empty());
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && menu) ui->SetBackButtonDevice(engine::Action<>(*menu, &UiDailyMenu::BackToHome));
}

void UiNews::ClearNews() {
    for (const engine::Ref<NewsList>& row : newsList) {
        if (row) engine::Destroy(row->GetGameObject());
    }
    // The references go too, so the next fill does not append behind rows already destroyed.
    newsList.clear();
}

void UiNews::HideOpenedNews() {
    if (webViewPanel) webViewPanel->HideObject();
}

void UiNews::DeleteNews() {
    if (webViewPanel) webViewPanel->DestroyObject();
}

void UiNews::ShowOpenedNews() {
    if (!webViewPanel) return;
    webViewPanel->LoadWebView();
    webViewPanel->ShowObject();
}
