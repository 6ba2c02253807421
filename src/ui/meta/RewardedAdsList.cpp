/*
 * Shows one advert reward and starts a video for it. SetData stores the reward's id and item and
 * fills the cell; WatchAds hides the popup, finds which menu is active and lets WatchRouteOf
 * choose the box, the menu number and the analytics event. The shop, home or result screen then
 * lends the box passed to StartRewardedAds.
 */
#include "ui/meta/RewardedAdsList.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "platform/PlatformScript.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/ShopRules.h"
#include "ui/meta/ShopScreenHelpers.h"
#include "ui/meta/UIRewardedAds.h"
#include "ui/meta/UiShopMenu.h"

namespace {

bool IsMenu(const engine::Ref<engine::GameObject>& active, const engine::Component* screen) {
    // The null checks come first because the screen is dereferenced; a missing active menu matches
    // no screen.
    return active && screen && active == engine::Ref<engine::GameObject>(screen->GetGameObject());
}

} // namespace

void RewardedAdsList::SetData(const N_PossibleRewardedAds& possibleReward, engine::Ref<UIRewardedAds> rewardedAdsUI) {
    ui = rewardedAdsUI;
    // The id is stored ahead of the item lookup, so WatchAds has it even when no item is found.
    rewardedAdsID = possibleReward.RewardedAdsID();
    possibleRewardGet = possibleReward;
    itemID = possibleReward.ItemID();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    itm = views ? views->GetItemByID(itemID) : nullptr;
    // Without an item, the icon and texts stay as they were.
    if (!itm) return;
    shopui::SetSprite(iconItem, itemID);
    shopui::SetText(labelItemName, itm->name);
    shopui::SetText(labelItemDesc, itm->description);
    shopui::SetText(labelItemQuantity, std::to_string(possibleReward.Quantity()));
}

void RewardedAdsList::WatchAds() {
    if (ui) ui->ForceHide();
    // The entry points go only when a video starts: without one they stay, since no new reward
    // list (which brings them back) is asked for before the next login.
    const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
    if (platform && platform->RewardedVideoLoaded()) UIRewardedAds::SetEntryPointsShown(false);
    const engine::Ref<UIManager> manager = UIManager::Instance();
    const engine::Ref<GameManager> game = GameManager::Instance();
    // Both managers are needed from here: one names the screens, the other starts the video.
    if (!manager || !game) return;
    const engine::Ref<engine::GameObject> active = manager->GetMenuActive();
    const engine::Ref<UiShopMenu> shop = manager->GetShop();
    const engine::Ref<UiHome> home = manager->GetHomeUI();
    const shoprules::WatchRoute route = shoprules::WatchRouteOf(IsMenu(active, shop.Get()), IsMenu(active, home.Get()));
    // The box stays empty when its screen is absent; the video request is made all the same.
    engine::Ref<engine::GameObject> box;
    switch (route.box) {
    case shoprules::WatchBox::ShopButton: box = shop ? shop->rewardedAdsPopUpButton : engine::Ref<engine::GameObject>(); break;
    case shoprules::WatchBox::HomeBox: box = home ? home->rewardAdsBox : engine::Ref<engine::GameObject>(); break;
    case shoprules::WatchBox::ResultBox: {
        const engine::Ref<UiWinLosePopUp> result = manager->GetWinLosePopUp();
        box = result ? result->rewardBox : engine::Ref<engine::GameObject>();
        break;
    }
    }
    game->StartRewardedAds(box, static_cast<int>(route.menu), false, "", rewardedAdsID);
    GameManager::SendAnalyticEvent(route.analyticsEvent, "rewardAdsId", static_cast<std::int64_t>(rewardedAdsID));
}
