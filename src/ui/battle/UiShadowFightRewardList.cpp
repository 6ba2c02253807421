#include "ui/battle/UiShadowFightRewardList.h"

#include "engine/core/GameObject.h"
#include "ui/battle/StageRewardList.h"

void UiShadowFightRewardList::SetRewards(const N_Items& rewards) {
    items = rewards.Collections();
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i]) continue;
        if (i < items.size()) cells[i]->SetData(items[i].ItemID(), true, items[i].Quantity(), false);
        else cells[i]->GetGameObject().SetActive(false);
    }
}
