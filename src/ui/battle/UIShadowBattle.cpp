#include "ui/battle/UIShadowBattle.h"

#include "data/UserDataManager.h"
#include "ui/framework/UIManager.h"

void UIShadowBattle::SetPlayer(const N_ShadowBattleInformation* info) {
    if (info == nullptr) return;
    playerInfo = *info;
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->SetRating(info->Rating());
}

void UIShadowBattle::SetData(const N_ShadowBattleUserData& userData) {
    avatarEnemyId = 1;
    nextRatingWillGet = userData.RatingWillGet();
    nextRatingWillDetuct = userData.RatingWillDeduct();
    shadowBattleData = userData;
    // A record without a top is no opponent information at all.
    const N_ShadowBattleInformation& info = userData.Information();
    if (info.TorqaEquippedID().empty()) {
        enemyInfo.reset();
        enemyIds.clear();
        enemyTorqaId.clear();
    } else {
        enemyInfo = info;
        enemyTorqaId = info.TorqaEquippedID();
        enemyIds = {enemyTorqaId};
    }
    cost = userData.FreeCount() <= 0 && userData.RefreshPrice() > 0 ? userData.RefreshPrice() : 0;
    gctEnemy = enemyInfo ? std::make_shared<const N_GCTEquipped>(enemyInfo->gcte) : nullptr;
    isHaveOpponent = true;
    if (IsShown()) SetRatingForQuickPlat();
}

void UIShadowBattle::BackFromError() {
    Hide();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowSelectMode();
    isHaveOpponent = false;
}
