#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The shop. This part holds what the screen manager calls: opening, closing, the logout and
/// the tab it opens on next; the tabs and lists join it with the shop's own work.
class UiShopMenu : public engine::Component {
public:
    enum class ShopState : std::int32_t {
        None = 0, Recommend = 1, Bit = 3, Elite = 4, Potion = 5, Augmented = 6, BattleShop = 7,
    };
    ShopState stateShowed = ShopState::None;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void LogOut() { stateShowed = ShopState::None; }
};
ENGINE_METHODS(UiShopMenu, Show, Hide)
