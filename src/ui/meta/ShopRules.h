#pragma once
// The shop screens' fixed tables and arithmetic, kept apart from the screens so they can be
// checked on their own: tabs and their lists, quantity steps, the Torqa shop's discount,
// backgrounds by item kind, the item-source frames and where a watched video was started.
#include <cstdint>
#include <optional>

#include "ui/framework/AnalyticTypes.h"

/// The shop's tabs; `UiShopMenu::ShopState` is this type.
enum class ShopState : std::int32_t {
    None = 0, Recommend = 1, Bit = 3, Elite = 4, Potion = 5, Augmented = 6, BattleShop = 7,
};
/// The shop's three scrolling containers; `UiShopMenu::ContainerShopState` is this type.
enum class ContainerShopState : std::int32_t { Horizontal = 0, Vertical = 1, Recommend = 2 };
/// The kind of entry cell a tab fills.
enum class ShopCellKind : std::int32_t { Horizontal, Vertical, Recommend };

namespace shoprules {

/// What a tab reads and where it shows it.
struct TabInfo {
    ShopState state = ShopState::None;
    int shopTab = 0;  // the server's list (`P_Shop::st`)
    ContainerShopState container = ContainerShopState::Vertical;
    ShopCellKind cell = ShopCellKind::Vertical;
    int tabIndex = 0;  // index into the tab buttons and their highlights
    bool horizontalScroll = false;
    float scrollPosition = 1;  // 1 top (vertical), 0 left end (horizontal)
};

/// The tab's row of the fixed table; none for `None` and values outside the table.
std::optional<TabInfo> TabOf(ShopState state);

/// The quantity after the minus control: one step less, never below one step.
int LessQuantity(int valueBuy, int step);
/// The quantity after the plus control: one step more while the quantity is at most 98 (a step
/// of 5 from 95 ends at 100).
int MoreQuantity(int valueBuy, int step);

/// A price after the Torqa shop's discount: a quarter off, the quarter rounded toward zero.
int DiscountedPrice(int price);

/// The background sprite of a Recommend cell for an item kind; null leaves it unchanged.
const char* RecommendBackground(int itemTypeId);

/// The item-source frames shown for an item kind.
struct SourceFrames {
    bool arcade = false, gauntlet = false, eliteShop = false, shadowFight = false, potionShop = false,
         augmentedShop = false, battleShop = false;
    friend bool operator==(const SourceFrames&, const SourceFrames&) = default;
};
/// The frames of kinds 1 to 15; none for other kinds (the frames keep what they showed).
std::optional<SourceFrames> SourceFramesOf(int itemTypeId);

/// Which entry point a watch press passes on, by the menu that is active.
enum class WatchBox : std::int32_t { ShopButton, HomeBox, ResultBox };
struct WatchRoute {
    WatchBox box = WatchBox::ResultBox;
    RewardedAdsMenu menu = RewardedAdsMenu::player_lose;
    const char* analyticsEvent = "";
};
WatchRoute WatchRouteOf(bool shopActive, bool homeActive);

} // namespace shoprules
