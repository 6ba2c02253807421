/*
 * Fills one news row and keeps the whole item beside its two texts, so that a click can hand the
 * popup that same item without a lookup.
 */
#include "ui/meta/NewsList.h"

#include "engine/ui/Text.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/MetaTexts.h"
#include "ui/meta/NewsPopUpList.h"
#include "ui/meta/UiNewsPopup.h"

void NewsList::SetData(const P_News& news) {
    newsSet = news;
    if (title) title->SetText(news.Title());
    if (date) date->SetText(NewsPopUpList::DateText(news.PublishDate(), DeviceLanguage()));
}

void NewsList::OpenNews() {
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Without a manager the reference stays empty and nothing opens.
    if (const engine::Ref<UiNewsPopup> popup = ui ? ui->GetPopUpNews() : engine::Ref<UiNewsPopup>())
        popup->LoadNewsFromNewsMenu(newsSet);
}
