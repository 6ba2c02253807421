/*
 * Shows one day of the login calendar and hands its claim to the calendar panel, which also
 * supplies the button sprites. SetData copies the row's values, then runs SetStatusCanClaim, which
 * ends in SetStatusClaimed, so the claimed look is applied last and wins. The panel has to be set
 * before SetData, or the button keeps its old look.
 */
#include "arena/ListDailyLogin.h"

#include "arena/DailyLoginUI.h"
#include "arena/RewardRow.h"
#include "arena/SDKController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace arena {

namespace {

const engine::Color GREY = engine::Color::FromBytes(100, 100, 100);

} // namespace

void ListDailyLogin::Awake() {
    if (buttonsClaim) buttonsClaim->onClick.Add(*this, &ListDailyLogin::Claim);
}

void ListDailyLogin::SetData(std::shared_ptr<B_DailyLogin> row, bool claimable, bool isClaimedRow) {
    bDailyLogin = std::move(row);
    if (!bDailyLogin) return;
    day = bDailyLogin->day;
    id = bDailyLogin->id;
    name = bDailyLogin->name;
    reward = bDailyLogin->reward;
    // Fills rewardId, rewardQuantity and isGem from the reward text, so it has to run before the
    // label and icon below use them.
    const bool readable = ReadRowReward(reward, id, rewardId, rewardQuantity, isGem);
    canClaim = claimable && readable;
    claimed = isClaimedRow;
    if (labelValue) labelValue->text = std::to_string(rewardQuantity) + "x";
    if (rewardsIcon) rewardsIcon->sprite = isGem ? gemIcon : coinIcon;
    // SetStatusClaimed only ever switches this icon on, so a row reused for an unclaimed day needs
    // it cleared here.
    if (claimedIcon) claimedIcon->SetActive(false);
    SetStatusCanClaim();
}

void ListDailyLogin::SetStatusCanClaim() {
    // The last day of the calendar has its own set of sprites for all three looks.
    const bool lastDay = day == DailyLoginUI::DAYS;
    if (panel) {
        if (canClaim)
            SetClaimButton(buttonImage, buttonsClaim, lastDay ? panel->canClaimedSpriteDay7 : panel->canClaimedSprite,
                           engine::Color::White(), true);
        else
            SetClaimButton(buttonImage, buttonsClaim, lastDay ? panel->lockedSpriteDay7 : panel->lockedSprite, GREY, false);
    }
    if (rewardsIcon) rewardsIcon->color = engine::Color::White();
    SetStatusClaimed();
}

void ListDailyLogin::SetStatusClaimed() {
    if (!claimed) return;
    if (panel)
        SetClaimButton(buttonImage, buttonsClaim, day == DailyLoginUI::DAYS ? panel->claimedSpriteDay7 : panel->claimedSprite,
                       engine::Color::White(), false);
    if (rewardsIcon) rewardsIcon->color = engine::Color::White();
    if (claimedIcon) claimedIcon->SetActive(true);
}

void ListDailyLogin::Claim() {
    if (!canClaim || claimed || !panel) return;
    // Copied before the unlock, so the analytics event keeps the claimed day and amount even if
    // the row is refilled meanwhile.
    const int paidDay = day;
    const int quantity = rewardQuantity;
    panel->UnlockDailyLogin(id, day, isGem, rewardQuantity);
    SDKController::SendFacebookAnalytic("Claim Daily Login", "Daily", std::to_string(paidDay) + " Get " + std::to_string(quantity));
}

} // namespace arena
