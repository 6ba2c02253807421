/*
 * Fills a popup over the leaderboard with the player's rating and with reward rows read from the
 * leaderboard's own table. Opening writes the rating and then the rows; closing plays the exit
 * animation and hands the owner to the shared popup helper. Both paths find that owner in the same
 * way.
 */
#include "ui/battle/UIShadowFightReward.h"

#include "data/N_ShadowBattle.h"
#include "data/UserDataManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiShadowFightRewardList.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/LeaderboardPopups.h"
#include "ui/meta/UiLeaderBoard.h"

engine::Ref<UiLeaderBoard> UIShadowFightReward::Owner() const {
    if (leaderboard) return leaderboard;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? ui->GetLeaderboard() : engine::Ref<UiLeaderBoard>();
}

void UIShadowFightReward::Show() {
    leaderboardpopup::Open(*this, close, engine::Action<>(*this, &UIShadowFightReward::Hide));
    poptween::PopIn(frame, leaderboardpopup::FRAME_IN);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    battlescreens::SetText(labelRank, std::to_string(user ? user->GetRating() : 0));
    SetData();
}

void UIShadowFightReward::SetData() {
    const engine::Ref<UiLeaderBoard> owner = Owner();
    const std::vector<N_ShadowBattleReward>* tiers = owner ? owner->GetRewards() : nullptr;
    if (!tiers) return;
    // Row index 4 reads table entry 10, so it needs a table of at least 11 entries. Template rows
    // beyond the length of ROW_TIERS are left alone.
    for (size_t row = 0; row < rewardsUI.size() && row < std::size(ROW_TIERS); ++row) {
        const size_t tier = static_cast<size_t>(ROW_TIERS[row]);
        if (tier < tiers->size() && rewardsUI[row]) rewardsUI[row]->SetRewards((*tiers)[tier].items);
    }
}

void UIShadowFightReward::Hide() {
    poptween::PopOut(frame, leaderboardpopup::FRAME_OUT);
    leaderboardpopup::Close(*this, close, Owner());
}
