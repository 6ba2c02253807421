/*
 * Builds the achievement rows from the shared data and manages the open screen's back action,
 * reward description box and home badges. LoadAchievement starts a routine that destroys the old
 * rows, creates and fills a row for each record, then marks the claimed ones. The routine spreads
 * over many physics steps, so after its waits it tests the screen again before touching it.
 * ClearList is the counterpart: it empties the list and stops a build under way. Show reads
 * whatever rows exist at that moment to decide on the badges.
 */
#include "ui/meta/UiAchievement.h"

#include <algorithm>

#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Engine.h"
#include "engine/template/Template.h"
#include "engine/io/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/AchievementList.h"
#include "ui/meta/ProgressRows.h"

void UiAchievement::Show() {
    CloseAllRewardDesc();
    SetScreenShown(*this, true);
    battlescreens::SetBackActions(engine::Action<>(*this, &UiAchievement::BackToHome));
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1);
    battlescreens::ShowBanner(false);
    CheckClaimedAchievement();
}

void UiAchievement::Hide() {
    CloseAllRewardDesc();
    SetScreenShown(*this, false);
    // Show pointed the device's back button at this screen; closing gives it back to the home
    // check.
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
}

void UiAchievement::BackToHome() {
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->SetState(UIManager::ViewState::Home, true);
}

void UiAchievement::LoadAchievement() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // On the screen manager, so the build goes on while this screen is hidden.
    if (ui) ui->StartRoutine(LoadSteps(engine::Ref<UiAchievement>(this)), "achievementBuild");
}

engine::Routine UiAchievement::LoadSteps(engine::Ref<UiAchievement> screen) {
    if (!screen) co_return;
    // A copy: a new answer may replace the list while the rows are made one by one.
    std::vector<engine::OptRef<AchievementList>> old = std::move(screen->achievementList);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. Code that runs
    // during the waits then finds no rows rather than ones being destroyed.
    screen->achievementList.clear();
    for (const engine::OptRef<AchievementList>& row : old) {
        if (!row) continue;
        engine::Destroy(row->GameObjectRef());
        co_await engine::WaitForFixedUpdate();
    }
    // The loop above works on the local list alone, so the screen may have gone during its waits
    // and is tested before its next use.
    if (!screen) co_return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // Without achievement data the build ends here, with the old rows already gone and the list
    // empty.
    if (!views || !views->Achievementss()) co_return;
    const std::vector<B_Achievement> records = *views->Achievementss();
    const std::shared_ptr<const engine::Template> rowTemplate =
        screen->achievementListPrefab.empty() ? nullptr : engine::Resources::Load(screen->achievementListPrefab.Str());
    // One empty slot per record keeps a row's index equal to its record's. If the second of three
    // rows can't be made, slots 0 and 2 are filled and slot 1 stays empty, which is why readers
    // test each row.
    screen->achievementList.assign(records.size(), {});
    for (std::size_t i = 0; i < records.size(); ++i) {
        engine::Ref<engine::GameObject> made;
        if (rowTemplate && screen->containerAchievement)
            made = engine::Instantiate(rowTemplate, engine::Ref<engine::Transform>(screen->containerAchievement));
        // Each record waits twice, once between making and filling its row and once after, so 10
        // records take 20 physics steps.
        co_await engine::WaitForFixedUpdate();
        if (!screen) co_return;
        const engine::Ref<AchievementList> row = made ? made->GetComponent<AchievementList>() : engine::Ref<AchievementList>();
        if (row) {
            row->SetData(records[i], screen);
            // The list may have been emptied or resized during the wait, so the index is checked
            // against its present size.
            if (i < screen->achievementList.size()) screen->achievementList[i] = row;
        }
        co_await engine::WaitForFixedUpdate();
        if (!screen) co_return;
    }
    for (const engine::OptRef<AchievementList>& row : screen->achievementList)
        if (row && progress::IsClaimedId(row->GetId())) row->SetClaimed();
}

void UiAchievement::CheckClaimedAchievement() {
    const bool claimable = std::any_of(achievementList.begin(), achievementList.end(),
                                       [](const engine::OptRef<AchievementList>& row) { return row && row->CheckCanClaim(); });
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHome> home = ui ? ui->GetHomeUI() : engine::Ref<UiHome>();
    // This only raises badges: with nothing to claim it returns and leaves them as they are.
    if (!claimable || !home) return;
    constexpr auto BY_DISABLE = NotificationManager::DisableBy::ByOnDisable;
    NotificationManager::SetNotification(home->notificationAchievementParent, BY_DISABLE, 0);
    NotificationManager::SetNotification(home->notificationRankParent, BY_DISABLE, 0);
}

void UiAchievement::CloseAllRewardDesc() {
    if (activeDescriptionRewardBox) activeDescriptionRewardBox->SetActive(false);
    activeDescriptionRewardBox = {};
}

void UiAchievement::ClearList() {
    for (const engine::OptRef<AchievementList>& row : achievementList)
        if (row) engine::Destroy(row->GameObjectRef());
    achievementList.clear();
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        // A build still running would go on adding rows to the list just emptied.
        ui->StopRoutines("achievementBuild");
        ui->ActivateLoadingProcess(false, false);
    }
}

void UiAchievement::ClickGo(int type) {
    if (type != 2) return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowBattleMenu();
}
