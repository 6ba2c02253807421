#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The item information popup. This part holds what the screen manager calls: the item to show,
/// opening and the closing that the popups' closing pass uses; its texts join it with the item
/// popup's own work.
class UiItemInfo : public engine::Component {
public:
    std::string itemId;

    void SetData(std::string id) { itemId = std::move(id); }
    void Show() { SetScreenShown(*this, true); }
    void ForceHide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UiItemInfo, Show, ForceHide)
