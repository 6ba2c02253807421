/*
 * Fills a news popup row, switches its highlight and turns publish times into text. SetData
 * supplies both the item and the popup, so a click before it just plays a sound.
 */
#include "ui/meta/NewsPopUpList.h"

#include <charconv>

#include "engine/core/DateTimeFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenActions.h"
#include "ui/meta/MetaTexts.h"
#include "ui/meta/UiNewsPopup.h"

std::string NewsPopUpList::DateText(std::string_view publishDate, std::string_view language) {
    std::int64_t millis = 0;
    const char* end = publishDate.data() + publishDate.size();
    const auto [at, error] = std::from_chars(publishDate.data(), end, millis);
    // Parsing has to end at the last character: "170x" reads 170 but stops at the x and is
    // refused, as is a number too large for 64 bits.
    if (publishDate.empty() || error != std::errc() || at != end) return "";
    return engine::text::ToLower(engine::text::FormatLocalDateTime(millis, DATE_PATTERN, language), language);
}

void NewsPopUpList::OnEnable() {
    // A row enabled again starts without the highlight until SetSelected.
    if (selected) selected->SetActive(false);
}

void NewsPopUpList::SetData(const P_News& news, engine::Ref<UiNewsPopup> popup) {
    newsSet = news;
    ui = popup;
    if (title) title->SetText(news.Title());
    if (date) date->SetText(DateText(news.PublishDate(), DeviceLanguage()));
}

void NewsPopUpList::SetSelected() {
    if (selected && !selected->ActiveSelf()) selected->SetActive(true);
}

void NewsPopUpList::Deselect() {
    if (selected) selected->SetActive(false);
}

void NewsPopUpList::OpenNews() {
    PlayScreenSound(SFX::button);
    if (ui) ui->LoadNewsFromNewsMenu(newsSet);
}
