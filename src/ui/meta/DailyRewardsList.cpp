/*
 * Fills one day's cell from its rewards and opens the first reward's item information on a tap.
 * `SetData` must run before a tap can open anything, since `OnClick` reads only the stored
 * `itemId`.
 */
#include "ui/meta/DailyRewardsList.h"

#include <cmath>

#include "data/DataViewManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/X_Client.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ProgressRows.h"

void DailyRewardsList::SetData(int countDay, const N_DailyLogin& dailyLogin) {
    const engine::Ref<X_Client> client = X_Client::Instance();
    timeNow = GUtil::JavaTimestampToDate(client ? std::llround(client->currentTime) : 0);
    items = dailyLogin.rewards;
    if (count) count->SetText(std::to_string(countDay));
    // The first reward stands for the day: its icon, its item and its quantity.
    const N_Item* first = items.empty() ? nullptr : &items.front();
    itemId = first ? first->ItemID() : std::string();
    if (rewardIcon) {
        rewardIcon->GetGameObject().SetActive(first != nullptr);
        if (first) battlescreens::SetSprite(rewardIcon, first->ItemID());
    }
    // The checkmark is only ever switched off here; a day already reached keeps whatever state it
    // had.
    if (progress::IsDayToCome(timeNow, dailyLogin.Date()) && checkmark) checkmark->SetActive(false);
    pItems.clear();
    quantityRewards.clear();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    for (const N_Item& item : items) {
        // An item that can't be looked up still adds a null entry, so index i means the same
        // reward in `items`, `pItems` and `quantityRewards`.
        pItems.push_back(views ? views->GetItemByID(item.ItemID()) : nullptr);
        quantityRewards.push_back(item.q);
    }
    if (rewardQuantity) rewardQuantity->SetText(first ? std::to_string(quantityRewards.front()) : std::string());
}

void DailyRewardsList::OnClick() {
    PlayScreenSound(SFX::button);
    if (itemId.empty()) return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowItemInfoPopUp(itemId);
}
