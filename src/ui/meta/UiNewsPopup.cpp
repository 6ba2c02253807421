/*
 * Fills a list of news rows, opens and closes the popup around it, and loads the chosen item's
 * page into the web view. SetData starts FillSteps, which builds the rows and, unless the daily
 * menu is on screen, goes on to ShowFirstNews; LoadNewsFromNewsMenu opens the popup on a given
 * item instead. Both lead to StartPageLoad, whose routine waits before it touches the web view.
 * Hide starts the closing animation and CloseSteps completes it later. The routines run on the
 * screen manager, so they hold a reference to the popup and test it after each wait.
 */
#include "ui/meta/UiNewsPopup.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Configuration.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "platform/WebViewPanel.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/meta/NewsPopUpList.h"
#include "ui/meta/UiDailyMenu.h"

namespace {

// Two chained scale tweens: from zero height to 1.1 in the first 0.2 s, then back to 1.0 by 0.4 s.
// The second one's delay equals the first one's duration, so change them together. Kill comes
// first so that a closing animation still running does not fight over the same scale.
void OpenTweens(const engine::OptRef<engine::RectTransform>& target) {
    if (!target) return;
    engine::Tweens::Kill(*target);
    engine::Tweens::Scale(target, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(1.0f, 0.0f, 1.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(target, {1.0f, 1.0f, 1.0f}, 0.2f)
        .From(glm::vec3(1.1f, 1.1f, 1.0f))
        .SetDelay(0.2f)
        .SetEase(engine::Ease::IN_QUAD);
}

void CloseTweens(const engine::OptRef<engine::RectTransform>& target) {
    if (!target) return;
    engine::Tweens::Kill(*target);
    engine::Tweens::Scale(target, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3(1.0f)).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(target, {0.5f, 0.5f, 1.0f}, 0.2f)
        .From(glm::vec3(1.1f, 1.1f, 1.0f))
        .SetDelay(0.2f)
        .SetEase(engine::Ease::IN_QUAD);
}

engine::OptRef<engine::RectTransform> RectOf(const engine::OptRef<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>();
}

void ShowDailyReward() {
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->ShowDailyReward();
}

} // namespace

// Without an engine the host setting is passed on as an empty string. The cast drops any fraction
// of a millisecond from the server time.
std::string UiNewsPopup::PageAddress(const P_News& news, double serverTimeMillis) {
    engine::Engine* engine = engine::Engine::Current();
    const std::string hosts = engine ? engine->GetConfiguration().GetString(UIManager::NEWS_HOSTS_SETTING) : std::string();
    return UIManager::NewsPageAddress(news.Content(), hosts, static_cast<std::int64_t>(serverTimeMillis));
}

void UiNewsPopup::SetData(std::shared_ptr<P_Newss> data) {
    if (!data) return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(FillSteps(data->c));
}

// Takes the list by value because the routine outlives the call that started it. Addresses, titles
// and items are stored before the first wait, in the same order as the rows that follow.
engine::Routine UiNewsPopup::FillSteps(std::vector<P_News> list) {
    const engine::Ref<UiNewsPopup> self(this);
    pNewsList = list;
    listUrl.emplace();
    listtitle.clear();
    for (const P_News& news : list) {
        listUrl->push_back(news.Content());
        listtitle.push_back(news.Title());
    }
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // With no news held by DataViewManager the rows stay as they were, although the addresses and
    // titles above are already replaced.
    if (views && views->Newss()) {
        ClearNews();
        for (const P_News& news : list) {
            if (!self) co_return;
            engine::Ref<NewsPopUpList> row;
            if (self->newsListPrefab && self->containerNews) {
                const engine::Ref<engine::GameObject> copy = engine::Instantiate(
                    self->newsListPrefab->GetGameObject(), engine::Ref<engine::Transform>(self->containerNews->GetTransform()));
                if (copy) {
                    copy->SetActive(true);
                    row = copy->GetComponent<NewsPopUpList>();
                }
            }
            // Added even when it is null, so that row i keeps matching item i; users of newsList
            // therefore test each entry.
            self->newsList.push_back(row);
            co_await engine::WaitForFixedUpdate();
            // The popup or the row may have been destroyed during the wait, so both are tested
            // again.
            if (self && row) row->SetData(news, self);
        }
    }
    if (!self) co_return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiDailyMenu> menu = ui ? ui->GetDailyMenu() : engine::Ref<UiDailyMenu>();
    if (menu && menu->GetLabelNoNews()) menu->GetLabelNoNews()->SetActive(false);
    if (!menu || !menu->IsShown()) self->ShowFirstNews();
}

void UiNewsPopup::ClearNews() {
    for (const engine::Ref<NewsPopUpList>& row : newsList) {
        if (row) engine::Destroy(row->GetGameObject());
    }
    newsList.clear();
}

// A list not yet filled does nothing, and an empty one goes straight to the daily reward without
// opening the popup. A first item without an address, or without a row, opens nothing either.
void UiNewsPopup::ShowFirstNews() {
    if (!listUrl) return;
    if (listUrl->empty()) {
        ShowDailyReward();
        return;
    }
    if (listUrl->front().empty() || newsList.empty() || !newsList.front()) return;
    Show();
    newsList.front()->SetSelected();
    if (labelTitle) labelTitle->SetText(pNewsList.front().Title());
    StartPageLoad(pNewsList.front());
}

void UiNewsPopup::Show() {
    if (IsShown()) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui) ui->makeDimmerForPopup();
    // Must come before ShowFirstNews below, which calls Show again: the IsShown test at the top
    // then ends the recursion.
    SetScreenShown(*this, true);
    // Repeats the conditions ShowFirstNews tests, so the news frame appears only when there is a
    // first row to select; otherwise the no-news frame takes its place.
    const bool hasNews = listUrl && !listUrl->empty() && !listUrl->front().empty() && !newsList.empty() && newsList.front();
    if (frameNoNews) frameNoNews->SetActive(!hasNews);
    if (frameRectTransform) frameRectTransform->GetGameObject().SetActive(hasNews);
    if (hasNews) {
        OpenTweens(frameRectTransform);
        OpenTweens(backGroundWebView);
        ShowFirstNews();
        const engine::Ref<UiSettingsPopup> settings = ui ? ui->GetSettings() : engine::Ref<UiSettingsPopup>();
        if (settings && settings->IsShown()) settings->Hide();
    } else {
        OpenTweens(RectOf(frameNoNews));
    }
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiNewsPopup::Hide));
}

// An item that no row holds does not open the popup, but the loop below still deselects every row.
void UiNewsPopup::LoadNewsFromNewsMenu(const P_News& news) {
    if (newsList.empty()) return;
    bool held = false;
    for (const engine::Ref<NewsPopUpList>& row : newsList) held = held || (row && row->GetPNews().ID() == news.ID());
    // Opening first selects the first item; the chosen one is then made the only selected row.
    if (held) Show();
    for (const engine::Ref<NewsPopUpList>& row : newsList) {
        if (!row) continue;
        if (row->GetPNews().ID() != news.ID()) {
            row->Deselect();
            continue;
        }
        row->SetSelected();
        if (labelTitle) labelTitle->SetText(news.Title());
        StartPageLoad(news);
    }
}

void UiNewsPopup::StartPageLoad(const P_News& news) {
    // Hosted by the screen manager, so that a load outliving the popup still removes the view.
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(PageLoad(news));
}

engine::Routine UiNewsPopup::PageLoad(P_News news) {
    const engine::Ref<UiNewsPopup> self(this);
    if (IsShown()) {
        if (labelTitle) labelTitle->SetText(news.Title());
        co_await engine::WaitForSeconds(PAGE_DELAY_SECONDS);
        if (!self) co_return;
        // Tested again because the popup may have closed during the delay. Closed 0.1 s after the
        // choice, it is hidden at 0.4 s, so at 0.5 s the view is removed instead of loaded.
        if (self->IsShown()) {
            const engine::Ref<X_Client> client = X_Client::Instance();
            const std::string address = PageAddress(news, client ? client->currentTime : 0.0);
            // A refused address leaves the web view untouched; the title still changes to the
            // chosen item.
            if (address.empty()) {
                engine::LogWarning("news " + news.ID() + ": its page is not an https address on a news host; no page opens");
            } else if (self->webView) {
                self->webView->m_url = address;
                self->webView->GetGameObject().SetActive(true);
                self->webView->LoadWebView();
            }
            if (self->labelTitle) self->labelTitle->SetText(news.Title());
        } else {
            self->DestroyWebView();
        }
    } else {
        DestroyWebView();
    }
    if (self) self->processHide = false;
}

void UiNewsPopup::Hide() {
    // A closed popup has nothing to close: marking it closing would ignore its next close.
    if (processHide || !IsShown()) return;
    PlayScreenSound(SFX::back_button);
    // Stops a second Hide from starting another closing run while the popup still counts as shown.
    processHide = true;
    DestroyWebView();
    CloseTweens(frameRectTransform);
    CloseTweens(RectOf(frameNoNews));
    CloseTweens(backGroundWebView);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(CloseSteps());
}

engine::Routine UiNewsPopup::CloseSteps() {
    const engine::Ref<UiNewsPopup> self(this);
    co_await engine::WaitForSeconds(0.3);
    if (!self) co_return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->RemoveDimmerForPopup();
    SetScreenShown(*self, false);
    ShowDailyReward();
    // Removes a view loaded while the popup was closing. If Hide comes 0.3 s after a choice, the
    // page still loads at 0.5 s, because the popup counts as shown until 0.6 s, when this line
    // runs.
    self->DestroyWebView();
    self->processHide = false;
}

void UiNewsPopup::DestroyWebView() {
    if (webView) webView->DestroyObject();
}

void UiNewsPopup::PlaySFXBtnBack() { PlayScreenSound(SFX::back_button); }
