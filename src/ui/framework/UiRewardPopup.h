#pragma once
#include <memory>
#include <vector>

#include "data/N_Item.h"
#include "data/P_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The popup that lists received items. This part holds what the screen manager forwards to it
/// and what the home's back check reads; its rows and animations join it with the reward
/// popup's own work.
class UiRewardPopup : public engine::Component {
public:
    /// The rewards last handed over: server items, table items and their counts.
    std::vector<N_Item> nItems;
    std::vector<std::shared_ptr<P_Item>> pItems;
    std::vector<int> quantityPItems;
    bool isBackRemoveDimmer = false;

    void ShowRewardPopup(std::vector<N_Item> n, std::vector<std::shared_ptr<P_Item>> p, std::vector<int> quantities,
                         bool backRemovesDimmer) {
        nItems = std::move(n);
        pItems = std::move(p);
        quantityPItems = std::move(quantities);
        isBackRemoveDimmer = backRemovesDimmer;
        SetScreenShown(*this, true);
    }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiRewardPopup, Hide)
