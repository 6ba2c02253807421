#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The popup that tells where an item can be obtained. This part holds the item, its opening and
/// closing; the ways to the item join it with the popup's own work.
class UINavigationPopUp : public engine::Component {
public:
    std::string itemId;

    void SetData(std::string id) { itemId = std::move(id); }
    void Show() { SetScreenShown(*this, true); }
    void Hide([[maybe_unused]] bool hideWinLosePopup) { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UINavigationPopUp, Show)
