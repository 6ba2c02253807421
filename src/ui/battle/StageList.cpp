/*
 * Draws one row of a stage list and decides whether its stage can be opened. SetData settles the
 * lock state first, through IsStageOpen and CheckUnlockState, then sets the names and icon, and
 * lastly swaps the current marks for the won marks if the player has beaten the stage. The
 * isUnlocked flag it leaves behind steers the next SetData, which skips the lock step for an open
 * row, and ShowPopUp, which hands the stored stage to the selection screen.
 */
#include "ui/battle/StageList.h"

#include <algorithm>

#include "data/N_Daily.h"
#include "data/P_Stage.h"
#include "data/P_Torqa.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/UIManager.h"

using SelectRank = UiPveStageSelection::SelectRank;

namespace {

bool Contains(const std::optional<std::vector<std::string>>& ids, const std::string& id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

} // namespace

// The tab's own unlock flag is tested first. After that only the first id of the ';' list counts:
// "a;b" is decided by "a" alone, and a text without ';' is taken whole because substr accepts npos
// as a length. "-1" opens the stage whatever unlockedStage holds, and an empty text keeps it
// closed.
bool StageList::IsStageOpen(const P_Stage& stg, const UiPveStageSelection& pve, SelectRank rank) {
    if (rank == SelectRank::giga && !pve.isGigaUnlock) return false;
    if (rank == SelectRank::mega && !pve.isMegaUnlock) return false;
    const std::string first = stg.unlockInfo.substr(0, stg.unlockInfo.find(';'));
    return first == "-1" || (!first.empty() && Contains(pve.unlockedStage, first));
}

void StageList::ShowCurrentMarks(bool shown) {
    battlescreens::SetShown(currentTop, shown);
    battlescreens::SetShown(currentBottom, shown);
    battlescreens::SetShown(vfxCurrentStageTop, shown);
    battlescreens::SetShown(vfxCurrentStageBottom, shown);
}

void StageList::SetData(std::shared_ptr<P_Stage> stg, engine::Ref<UiPveStageSelection> pve, int index, SelectRank rank) {
    if (!stg) return;
    stageId = stg->id;
    if (!isUnlocked) {
        ShowCurrentMarks(true);
        // A row locked again (a logout) must not keep the last player's won marks.
        battlescreens::SetShown(unlockedTop, false);
        battlescreens::SetShown(unlockedBottom, false);
        count = index;
        // Index 3 leaves remainder 1 and shows the upper half, index 4 the lower.
        battlescreens::SetShown(top, count % 2 == 1);
        battlescreens::SetShown(bottom, count % 2 == 0);
        CheckUnlockState(false);
        // The row is locked first and opened only if the rule allows it, so a null map leaves it
        // locked.
        if (pve && IsStageOpen(*stg, *pve, rank)) CheckUnlockState(true);
    }
    if (stg->id == N_Constants::TUTORIAL_STAGE) {
        GetGameObject().SetActive(false);
        return;
    }
    // The name is set at once too: a row hidden before its deferred step (a tab change) would keep
    // the template's text.
    battlescreens::SetText(lblStageTop, engine::text::ToUpper(stg->name));
    battlescreens::SetText(lblStageBottom, engine::text::ToUpper(stg->name));
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(SetText(stg->name), "text");
    pStage = stg;
    // The icon is that of the last enemy; an empty list or a null last entry gives an empty id
    // instead of a null access.
    const std::string lastEnemy = stg->enemies.empty() || !stg->enemies.back() ? std::string() : stg->enemies.back()->id;
    battlescreens::SetSprite(torqaIconTop, lastEnemy);
    battlescreens::SetSprite(torqaIconBottom, lastEnemy);
    if (pve && pve->unlockedStage && Contains(pve->unlockedStage, stg->id)) {
        const engine::Ref<UserDataManager> user = UserDataManager::Instance();
        const std::shared_ptr<N_TrStage> result = user ? user->GetTrSTage(stg->id) : nullptr;
        // The won look needs both the id in unlockedStage and at least one recorded win.
        if (result && result->Win() > 0) {
            ShowCurrentMarks(false);
            battlescreens::SetShown(unlockedTop, true);
            battlescreens::SetShown(unlockedBottom, true);
        }
    }
}

void StageList::CheckUnlockState(bool unlocked) {
    isUnlocked = unlocked;
    ShowCurrentMarks(unlocked);
    battlescreens::SetShown(lockTop, !unlocked);
    battlescreens::SetShown(lockBottom, !unlocked);
    const engine::Color tint = unlocked ? UNLOCKED_TINT : LOCKED_TINT;
    if (torqaIconTop) torqaIconTop->color = tint;
    if (torqaIconBottom) torqaIconBottom->color = tint;
}

void StageList::DisableLine() {
    battlescreens::SetShown(lineTop, false);
    battlescreens::SetShown(lineBottom, false);
}

void StageList::ShowPopUp() {
    if (!isUnlocked) return;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiPveStageSelection> stages = ui ? ui->GetPveStageSelection() : engine::Ref<UiPveStageSelection>())
        stages->SetData(pStage);
}

engine::Routine StageList::SetText(std::string text) {
    // The row can be gone after the wait, so the labels are reached only through this checked
    // reference.
    const engine::Ref<StageList> self(this);
    co_await engine::WaitForSeconds(0.1);
    if (!self) co_return;
    const std::string upper = engine::text::ToUpper(text);
    battlescreens::SetText(self->lblStageTop, upper);
    battlescreens::SetText(self->lblStageBottom, upper);
}
