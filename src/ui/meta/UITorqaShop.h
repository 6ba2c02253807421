#pragma once
#include <optional>
#include <vector>

#include "data/P_Shop.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The Torqa shop popup. This part holds its opening and closing and the rows on sale that game
/// control hands it after each shop answer; the cards join it with the popup's own work.
class UITorqaShop : public engine::Component {
public:
    std::optional<std::vector<P_Shop>> rows;
    void SetData(std::optional<std::vector<P_Shop>> shopRows) { rows = std::move(shopRows); }
    void Show() { SetScreenShown(*this, true); }
    /// `isSuccesBuy` false: closed after a back press.
    void Hide(bool isSuccesBuy);
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UITorqaShop, Show)
