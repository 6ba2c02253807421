#include "ui/battle/UiShadowFightRewardList.h"

#include "data/P_Item.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"

namespace {

/// The icon shows the item's sprite when one exists, else keeps its picture.
void ShowItemSprite(const engine::Ref<engine::Image>& icon, const std::string& itemId) {
    if (!icon) return;
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    if (const std::optional<std::string> sprite = resources ? resources->GetSprite(itemId) : std::nullopt) icon->sprite = *sprite;
}

/// The item's name in the item table; empty without a record.
std::string ItemName(const std::string& itemId) {
    const engine::Ref<X_DatabaseManager> tables = X_DatabaseManager::Instance();
    const std::shared_ptr<const P_Item> item = tables ? tables->GetPItemByID(itemId) : nullptr;
    return item ? item->name : std::string();
}

std::string QuantityLine(int quantity, const std::string& name) {
    return "<color=#00ff0c>" + std::to_string(quantity) + "</color> " + name;
}

void SetShown(const engine::Ref<engine::Image>& icon, bool shown) {
    if (icon) icon->GetGameObject().SetActive(shown);
}

} // namespace

void UiShadowFightRewardList::SetRewards(const N_Items& rewardsItem) {
    const std::vector<N_Item>& items = rewardsItem.Collections();
    if (items.empty()) return;
    rewards = items;
    if (rewards.size() == 1) {
        for (const engine::OptRef<engine::Image>& icon : multipleRewardsIcons) SetShown(icon, false);
        const N_Item& item = rewards.front();
        if (!item.ItemID().empty()) {
            ShowItemSprite(singleRewardsIcon, item.ItemID());
            const std::string name = ItemName(item.ItemID());
            if (rewardInfo) rewardInfo->SetText(name.empty() ? std::string() : QuantityLine(item.Quantity(), name));
        }
        SetShown(singleRewardsIcon, true);
        return;
    }
    SetShown(singleRewardsIcon, false);
    // The first two icons always show; the others only where the bracket has an item for them.
    for (std::size_t i = 0; i < multipleRewardsIcons.size(); ++i) SetShown(multipleRewardsIcons[i], i < 2 || i < rewards.size());
    std::string text;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const N_Item& item = rewards[i];
        if (item.ItemID().empty()) continue;
        // A bracket longer than the row's icons still lists every item in the text.
        if (i < multipleRewardsIcons.size()) ShowItemSprite(multipleRewardsIcons[i], item.ItemID());
        const std::string name = ItemName(item.ItemID());
        if (!name.empty()) text += QuantityLine(item.Quantity(), name) + "\n";
    }
    if (rewardInfo) rewardInfo->SetText(text);
}
