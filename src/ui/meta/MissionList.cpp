/*
 * Fills a daily mission row and keeps its progress and claim state current. SetData is a coroutine
 * that copies the mission into the row, builds the reward cells one at a time and then marks the
 * row as initialised. From then on UpdateCounter refreshes it, also whenever the row is enabled. A
 * claim goes through GameManager, and its answer updates the row, the shared claim data and the
 * daily menu.
 */
#include "ui/meta/MissionList.h"

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Engine.h"
#include "engine/core/TextHelper.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ProgressRows.h"
#include "ui/meta/UiDailyMenu.h"
#include "ui/torqa/ItemList.h"

namespace {

// Indexed by the numeric value of MissionList::TYPE, so the 11 entries must keep the order of that
// enum: COLLECT_BITS is 6 and gives lbl_collect.
constexpr const char* PROGRESS_LABELS[] = {nullptr,       "lbl_day",     "lbl_cleared", "lbl_cleared",
                                           "lbl_battles", "lbl_cleared", "lbl_collect", "lbl_collect",
                                           "lbl_cleared", "lbl_cleared", "lbl_collect"};

int ServerCounter(int type) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetMissionCounter(type) : 0;
}

} // namespace

const char* MissionList::ProgressLabel(int type) {
    // The range test comes first because the type arrives as a plain number with the mission; 11
    // or -1 yields null instead of reading past the table.
    return type >= 0 && type < static_cast<int>(std::size(PROGRESS_LABELS)) ? PROGRESS_LABELS[type] : nullptr;
}

void MissionList::OnEnable() {
    // A row that has not been filled yet has no mission to count, so it waits for SetData to do
    // the first refresh.
    if (isInited) UpdateCounter();
}

// Static, with references and the mission taken by value, because the routine spans several
// physics steps and the row may be gone before it ends.
engine::Routine MissionList::SetData(engine::Ref<MissionList> row, B_Mission mission, engine::Ref<UiDailyMenu> menu) {
    if (!row || !menu) co_return;
    row->uiDailyMenu = menu;
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const bool tall = ui && ui->isIPhoneX;
    if (row->lineX) row->lineX->SetActive(tall);
    if (row->lineDefault) row->lineDefault->SetActive(!tall);
    row->id = mission.ID();
    row->name = mission.Name();
    row->type = mission.Type();
    row->quantity = mission.TargetQuantity();
    if (row->lblMissionName) row->lblMissionName->SetText(engine::text::ToUpper(row->name));
    const std::vector<progress::RewardEntry> entries = progress::SplitRewards(mission.StrRewards());
    row->rewards.assign(entries.size(), {});
    row->rewardQuantity.assign(entries.size(), {});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        row->rewards[i] = entries[i].id;
        row->rewardQuantity[i] = entries[i].quantity;
    }
    // Sized up front with empty slots, so a cell keeps the index of its reward even when an
    // earlier one is skipped.
    row->reward.assign(entries.size(), {});
    // An empty prefab name gives no template: the loop then makes no cells, but the row still gets
    // its name and counter.
    const std::shared_ptr<const engine::Template> cellTemplate =
        row->itemListPrefab.empty() ? nullptr : engine::Resources::Load(row->itemListPrefab.Str());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        // An id without a record, an empty one too, yields the fallback item.
        const std::shared_ptr<const P_Item> item = views ? views->GetItemByID(row->rewards[i]) : nullptr;
        if (!item || !cellTemplate || !row->rewardsContainer) continue;
        const engine::Ref<engine::GameObject> made =
            engine::Instantiate(cellTemplate, engine::Ref<engine::Transform>(row->rewardsContainer));
        const engine::Ref<ItemList> cell = made ? made->GetComponent<ItemList>() : engine::Ref<ItemList>();
        if (i < row->reward.size()) row->reward[i] = cell;
        co_await engine::WaitForFixedUpdate();
        // The row can be destroyed during the wait, so it is tested before any member is touched
        // again.
        if (!row) co_return;
        if (!cell) continue;
        // Sets the width and height scale to 1 and keeps the depth scale the template gave.
        cell->GetTransform().localScale = {1, 1, cell->GetTransform().localScale.z};
        cell->SetData(item, true);
        // A quantity that does not parse as a whole number leaves the cell's amount as SetData
        // left it.
        if (const std::optional<int> amount = progress::WholeNumber(row->rewardQuantity[i])) cell->SetAmount(*amount);
    }
    row->counter = 0;
    // Set after the last cell, so an enable during the first fill does not refresh a half-built
    // row.
    row->isInited = true;
    row->counter = ServerCounter(row->type);
    row->UpdateCounter();
}

void MissionList::UpdateCounter() {
    counter = progress::CappedCounter(ServerCounter(type), quantity);
    SetState(type);
    CheckReadyClaimed();
    // Comes last, so for a claimed mission SetClaimed has the final say over the ready state shown
    // just before.
    if (progress::IsClaimedId(id)) SetClaimed();
}

void MissionList::SetState(int typeId) {
    // An inactive row keeps its old text; OnEnable brings it up to date once the row is shown.
    if (!GetGameObject().ActiveInHierarchy()) return;
    missionType = static_cast<TYPE>(typeId);
    // The count follows the row's own type, while typeId decides just the label and missionType.
    counter = progress::CappedCounter(ServerCounter(type), quantity);
    WriteProgress(ProgressLabel(typeId), lblMissionCounter);
}

void MissionList::CheckReadyClaimed() { ShowReadyState(); }

void MissionList::ClaimMission() {
    PlayScreenSound(SFX::buy_coin);
    // Nothing in the row changes yet; it is marked as claimed when a successful answer reaches
    // OnClaimed.
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->ClaimMission(id, engine::Action<bool>(*this, &MissionList::OnClaimed));
}

void MissionList::OnClaimed(bool isSuccess) {
    if (isSuccess) {
        if (id.empty()) return;
        isClaimed = true;
        SetClaimed();
        // The claim is recorded in the shared data before the menu is told to check its claimed
        // missions.
        if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->AddCounterClaim(id);
        if (uiDailyMenu) uiDailyMenu->CheckClaimedMission();
        return;
    }
    // Reached on failure alone; the row keeps its state, so the claim can be tried again.
    progress::ShowClaimFailed("lbl_error_claim_mission");
}
