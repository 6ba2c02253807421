/*
 * Helpers that carry a reward row from text to payout: the text is parsed into id, quantity and
 * currency, the button is styled, and the payout goes to the game manager. Notices and confetti go
 * through the UI manager. A missing manager makes a call do nothing.
 */
#include "arena/RewardRow.h"

#include "arena/ArenaRewardRules.h"
#include "arena/GameManager_Rondix.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIReward.h"
#include "engine/core/Log.h"
#include "engine/core/Ticks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/SceneSingleton.h"

namespace arena {

bool ReadRowReward(const std::string& text, const std::string& rowId, std::string& rewardId, int& quantity, bool& isGem) {
    const std::optional<ArenaRewardRules::Reward> reward = ArenaRewardRules::ParseReward(text);
    // All three outputs are written on failure too, since a reused row would otherwise keep its
    // previous reward.
    rewardId = reward ? reward->id : std::string();
    quantity = reward ? reward->quantity : 0;
    isGem = reward && reward->isGem;
    if (!reward) engine::LogWarning("arena rewards: the reward \"" + text + "\" of " + rowId + " does not read; it pays nothing");
    return reward.has_value();
}

void SetClaimButton(const engine::OptRef<engine::Image>& image, const engine::OptRef<engine::Button>& button,
                    const engine::SpriteName& sprite, engine::Color tint, bool enabled) {
    if (image) {
        image->sprite = sprite;
        image->color = tint;
    }
    if (button) button->interactable = enabled;
}

void PayReward(bool isGem, int quantity) {
    const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
    if (!game) return;
    // Adds to the current balance: 30 crystals and a quantity of 5 store 35.
    if (isGem) game->SetCrystal(game->Crystal() + quantity);
    else game->SetBit(game->Bit() + quantity);
}

void PlayConfetti() {
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    if (ui && ui->uiRewards) ui->uiRewards->PlayConfetti();
}

void NotifyClaimable(const std::string& id, InGameNotification::STATE banner, int tab) {
    const engine::Ref<UIManager_Rondix> ui = FindSingleton<UIManager_Rondix>();
    if (!ui) return;
    ui->RewardNotif(id, true, banner);
    // The number is cast unchecked, so it must be a value of RewardsMenuTab.
    if (ui->uiRewards) ui->uiRewards->ShowNotif(static_cast<UIReward::RewardsMenuTab>(tab), true);
}

// Calls on the same local day give the same value, so days can be compared as plain numbers.
std::int64_t Today() { return ArenaRewardRules::Midnight(engine::Ticks::LocalNow()); }

} // namespace arena
