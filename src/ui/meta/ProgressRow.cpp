/*
 * Turns a row's counter and target into its claim area and a delayed progress text; the visible
 * claim button then tells whether a claim is possible.
 */
#include "ui/meta/ProgressRow.h"

#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/meta/ProgressRows.h"

void ProgressRow::SetClaimed() {
    progress::ShowClaimState(progress::ClaimState::CLAIMED, claimButton, claimedButton, notReadyClaimed, GetTransform());
}

bool ProgressRow::CheckCanClaim() const { return progress::ClaimShown(claimButton); }

void ProgressRow::ShowReadyState() {
    // Meeting the target is enough: 5 of 5 is claimable, 4 of 5 is not.
    progress::ShowClaimState(counter < quantity ? progress::ClaimState::NOT_READY : progress::ClaimState::CLAIMABLE,
                             claimButton, claimedButton, notReadyClaimed, GetTransform());
}

void ProgressRow::WriteProgress(const char* label, engine::Ref<engine::Text> counterLabel) {
    if (!label) return;
    // Stopping the waiting writer keeps an older text from landing after this one. The new text is
    // built now, so it shows the counter as of this call.
    StopRoutines("counterText");
    StartRoutine(WriteLater(counterLabel, progress::CounterText(battlescreens::Label(label), counter, quantity)),
                 "counterText");
}

engine::Routine ProgressRow::WriteLater(engine::Ref<engine::Text> counterLabel, std::string text) {
    co_await engine::WaitForSeconds(0.1);
    if (counterLabel) counterLabel->SetText(std::move(text));
}
