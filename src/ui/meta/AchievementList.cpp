/*
 * Fills one achievement row, follows its progress and handles claiming its reward. SetData copies
 * the record and builds the reward cells once; after that, each enabling refreshes the counter
 * from DataViewManager. A claim goes to GameManager and returns through OnClaimed, which marks the
 * row and tells the owning screen on success. The ready look is applied first and the claimed look
 * after it, so a claimed row ends up claimed.
 */
#include "ui/meta/AchievementList.h"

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
#include "ui/meta/UiAchievement.h"
#include "ui/torqa/ItemList.h"

namespace {

// Indexed by achievement type, so the order matters: type 7 gives "lbl_reach". Type 0, and
// anything outside 0 to 12, has no label.
constexpr const char* PROGRESS_LABELS[] = {nullptr,        "lbl_day",   "lbl_cleared", "lbl_cleared", "lbl_owned",
                                           "lbl_owned",    "lbl_owned", "lbl_reach",   "lbl_reach",   "lbl_reach",
                                           "lbl_owned",    "lbl_defeated", "lbl_defeated"};

} // namespace

const char* AchievementList::ProgressLabel(int type) {
    return type >= 0 && type < static_cast<int>(std::size(PROGRESS_LABELS)) ? PROGRESS_LABELS[type] : nullptr;
}

void AchievementList::OnEnable() {
    // Enabling can come before SetData, when there is no type or quantity to show yet.
    if (isInited) UpdateCounter();
}

void AchievementList::SetData(const B_Achievement& record, engine::Ref<UiAchievement> screen) {
    // A second call is ignored, which keeps reward cells from being added twice; a row cannot be
    // reused for another record.
    if (isInited) return;
    achievement = record;
    uiAchievement = screen;
    id = record.ID();
    name = progress::WithoutBreaks(record.Name());
    description = progress::WithoutBreaks(record.Description());
    type = record.Type();
    quantity = record.Quantity();
    if (lblAchievementName) lblAchievementName->SetText(engine::text::ToUpper(name));
    if (lblAchievementDesc) lblAchievementDesc->SetText(description);
    const std::vector<N_Item> entries = progress::StrictRewards(record.r, "the achievement \"" + id + "\"");
    const std::shared_ptr<const engine::Template> cellTemplate =
        itemListPrefab.empty() ? nullptr : engine::Resources::Load(itemListPrefab.Str());
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    for (const N_Item& entry : entries) {
        // These fields are overwritten on each pass, so with several rewards they hold the last
        // one.
        rewards = entry.ItemID();
        rewardQuantity = std::to_string(entry.q);
        if (!cellTemplate || !rewardsContainer) continue;
        const engine::Ref<engine::GameObject> made =
            engine::Instantiate(cellTemplate, engine::Ref<engine::Transform>(rewardsContainer));
        const engine::Ref<ItemList> cell = made ? made->GetComponent<ItemList>() : engine::Ref<ItemList>();
        if (!cell) continue;
        if (views) cell->SetData(views->GetItemByID(entry.ItemID()), true);
        cell->SetAmount(entry.q);
        reward = cell;
    }
    UpdateCounter();
    isInited = true;
}

void AchievementList::UpdateCounter() {
    // A counter above the target is cut without a new read: with quantity 10, 12 becomes 10. At 10
    // or below, the current value is read again.
    if (counter > quantity) counter = quantity;
    else if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) counter = views->GetAchievementCounter(type);
    CheckReadyClaimed();
    SetState(type);
    // Checked last, so an id already recorded as claimed overrides the ready look even when
    // isClaimed is false on this row.
    if (progress::IsClaimedId(id)) SetClaimed();
}

void AchievementList::CheckReadyClaimed() {
    ShowReadyState();
    if (isClaimed) SetClaimed();
}

void AchievementList::SetState(int typeId) {
    // An inactive row returns before capping, so its counter can stay above quantity until the
    // next UpdateCounter cuts it.
    if (!GetGameObject().ActiveInHierarchy()) return;
    achievementType = static_cast<TYPE>(typeId);
    counter = progress::CappedCounter(counter, quantity);
    WriteProgress(ProgressLabel(typeId), lblAchievementCounter);
}

void AchievementList::ClaimAchievement() {
    PlayScreenSound(SFX::buy_coin);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->ClaimAchievement(id, engine::Action<bool>(*this, &AchievementList::OnClaimed));
}

void AchievementList::OnClaimed(bool isSuccess) {
    if (isSuccess) OnClaimedSucces();
    else OnClaimedFailed();
}

void AchievementList::OnClaimedSucces() {
    if (id.empty()) return;
    // The flag makes later refreshes reapply the claimed look, and the id is recorded before the
    // screen checks its claimed achievements.
    isClaimed = true;
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance()) views->AddCounterClaim(id);
    SetClaimed();
    if (uiAchievement) uiAchievement->CheckClaimedAchievement();
}

void AchievementList::OnClaimedFailed() { progress::ShowClaimFailed("lbl_error_claim_achievement"); }

void AchievementList::ClickGo(int goType) {
    if (uiAchievement) uiAchievement->ClickGo(goType);
}
