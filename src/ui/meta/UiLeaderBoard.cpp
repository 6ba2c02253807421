#include "ui/meta/UiLeaderBoard.h"

#include "data/UserDataManager.h"

void UiLeaderBoard::SetRankPlayer() {
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) rankPlayerRating = users->GetRating();
}

void UiLeaderBoard::SetData(const N_ShadowBattleInformations* info) {
    if (!info) return;
    ClearLeaderboard();
    listPlayer = info->Collections();
}
