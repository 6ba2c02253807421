#pragma once
#include <string>
#include <string_view>

#include "data/P_News.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine
class UiNewsPopup;

/// One row of the news popup's list: the item's title and date, highlighted while chosen.
class NewsPopUpList : public engine::Component {
public:
    static constexpr const char* DATE_PATTERN = "hh:mm tt , d MMM yyyy";

    engine::OptRef<engine::GameObject> selected;
    engine::OptRef<engine::Text> title, date;
    engine::OptRef<UiNewsPopup> ui;
    P_News newsSet;

    void OnEnable() override;
    void SetData(const P_News& news, engine::Ref<UiNewsPopup> popup);
    const P_News& GetPNews() const { return newsSet; }
    void SetSelected();
    void Deselect();
    void OpenNews();

    /// A news item's publish time ("pb", ms since 1970 UTC as text) as "hh:mm tt , d MMM yyyy"
    /// in local time, lower case; "" when the text is not a whole number.
    static std::string DateText(std::string_view publishDate, std::string_view language);
};
ENGINE_FIELDS(NewsPopUpList, selected, title, date)
ENGINE_METHODS(NewsPopUpList, OpenNews)
