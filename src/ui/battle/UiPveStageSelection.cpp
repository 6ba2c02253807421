#include "ui/battle/UiPveStageSelection.h"

#include "data/UserDataManager.h"
#include "ui/framework/ScreenVisibility.h"

void UiPveStageSelection::SyncUnlockedStages() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user || !user->UnlockedStages()) return;
    std::vector<std::string> ids;
    for (const std::shared_ptr<N_TrStage>& stage : *user->UnlockedStages()) ids.push_back(stage ? stage->StageID() : "");
    unlockedStage = std::move(ids);
}

void UiPveStageSelection::Show(StageType type, [[maybe_unused]] bool isDefault) {
    stageType = type;
    SetScreenShown(*this, true);
}

void UiPveStageSelection::Hide() { SetScreenShown(*this, false); }
bool UiPveStageSelection::IsShown() const { return IsScreenShown(*this); }

void UiPveStageSelection::SetRewardsNItems(std::string stageId, std::shared_ptr<const N_Items> items) {
    if (!items) return;
    stageDrops[std::move(stageId)] = items->Collections();
}
