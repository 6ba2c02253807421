#pragma once
#include "data/P_News.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

/// One row of the daily menu's news tab: title and date; it opens the news popup on its item.
class NewsList : public engine::Component {
public:
    engine::OptRef<engine::Text> title, subTitle, date;
    P_News newsSet;

    void SetData(const P_News& news);
    void OpenNews();
};
ENGINE_FIELDS(NewsList, title, subTitle, date)
ENGINE_METHODS(NewsList, OpenNews)
