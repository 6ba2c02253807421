#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/framework/ScreenVisibility.h"

/// The shop. This part holds what the screen manager and game control call: opening (also on
/// its Bit tab), closing, the logout, the tab it opens on next and its rewarded-video button;
/// the tabs and lists join it with the shop's own work.
class UiShopMenu : public engine::Component {
public:
    enum class ShopState : std::int32_t {
        None = 0, Recommend = 1, Bit = 3, Elite = 4, Potion = 5, Augmented = 6, BattleShop = 7,
    };
    ShopState stateShowed = ShopState::None;
    /// The button that offers a rewarded video; a template may leave it out.
    engine::OptRef<engine::GameObject> rewardedAdsButton;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void LogOut() { stateShowed = ShopState::None; }
    /// Opens the shop on its Bit tab.
    void ShowBit() {
        stateShowed = ShopState::Bit;
        Show();
    }
    /// Opens the shop on its battle-token tab.
    void ShowBattleShop() {
        stateShowed = ShopState::BattleShop;
        Show();
    }
    /// Shows or hides the rewarded-video button.
    void SetLeftButtonDisplay(bool shown) {
        if (rewardedAdsButton) rewardedAdsButton->SetActive(shown);
    }
};
ENGINE_FIELDS(UiShopMenu, rewardedAdsButton)
ENGINE_METHODS(UiShopMenu, Show, Hide)
