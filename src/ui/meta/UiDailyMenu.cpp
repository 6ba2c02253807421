#include "ui/meta/UiDailyMenu.h"

#include <algorithm>

#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/DailyRewardsList.h"
#include "ui/meta/MissionList.h"
#include "ui/meta/ProgressRows.h"
#include "ui/meta/UiNews.h"

namespace {

void ToTop(const engine::Ref<engine::ScrollRect>& scroll) {
    if (scroll) scroll->SetVerticalNormalizedPosition(1);
}

template <class T>
void DestroyAll(std::vector<engine::OptRef<T>>& list) {
    for (const engine::OptRef<T>& item : list)
        if (item) engine::Destroy(item->GameObjectRef());
    list.clear();
}

} // namespace

void UiDailyMenu::Show() {
    SetScreenShown(*this, true);
    SetGlowButton(0);
    changeTab(Menu::DailyMission);
    if (uiNews) uiNews->HideOpenedNews();
    ToTop(scrollDailyMission);
    battlescreens::SetBackActions(engine::Action<>(*this, &UiDailyMenu::BackToHome));
    battlescreens::ShowBanner(false);
}

void UiDailyMenu::Hide() {
    SetScreenShown(*this, false);
    if (uiNews) uiNews->DeleteNews();
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
}

void UiDailyMenu::BackToHome() {
    PlayScreenSound(SFX::back_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) {
        ui->SetState(UIManager::ViewState::Home, true);
        if (uiNews) uiNews->DeleteNews();
        ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    }
}

void UiDailyMenu::SetGlowButton(int button) {
    for (std::size_t k = 0; k < glowButton.size(); ++k) {
        const bool chosen = static_cast<int>(k) == button;
        if (k < leftButton.size() && leftButton[k]) leftButton[k]->anchoredPosition.x = chosen ? -10.5f : -30.5f;
        if (glowButton[k]) glowButton[k]->SetActive(chosen);
    }
}

void UiDailyMenu::changeTab(Menu tab) {
    menuState = tab;
    const auto show = [](const engine::Ref<engine::GameObject>& object, bool shown) {
        if (object) object->SetActive(shown);
    };
    const engine::Ref<engine::GameObject> newsPanel = uiNews ? uiNews->GameObjectRef() : engine::Ref<engine::GameObject>();
    show(tabDailyMission, tab == Menu::DailyMission);
    show(lblDailyMission, tab == Menu::DailyMission);
    show(tabDailyReward, tab == Menu::DailyReward);
    show(lblDailyReward, tab == Menu::DailyReward);
    show(newsPanel, tab == Menu::News);
    show(lblNews, tab == Menu::News);
    show(lblEvent, false);
    if (tab != Menu::News) show(labelNoNews, false);
    if (tab == Menu::DailyMission) show(popUpRewardDailyMission, false);
    if (tab == Menu::News) {
        const engine::Ref<GameManager> game = GameManager::Instance();
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
            commands->RefreshNews(game ? game->langUsed : std::string("en"));
    }
    battlescreens::SetBackActions(engine::Action<>(*this, &UiDailyMenu::BackToHome));
}

void UiDailyMenu::ShowTabDailyMission() {
    PlayScreenSound(SFX::button);
    if (menuState == Menu::DailyMission) return;
    SetGlowButton(0);
    changeTab(Menu::DailyMission);
    if (uiNews) uiNews->HideOpenedNews();
    ToTop(scrollDailyMission);
}

void UiDailyMenu::ShowTabDailyReward() {
    PlayScreenSound(SFX::button);
    if (menuState == Menu::DailyReward) return;
    SetGlowButton(1);
    if (!isRewardListOpened) {
        if (const engine::Ref<X_CommandManager> commands = X_Client::CommandManager())
            commands->Daily(Enums::DAILY_COMMAND::GET_DAILY_LOGIN_LIST);
        if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
    }
    changeTab(Menu::DailyReward);
    if (uiNews) uiNews->HideOpenedNews();
    ToTop(scrollDailyReward);
}

void UiDailyMenu::ShowTabNews() {
    PlayScreenSound(SFX::button);
    if (menuState != Menu::News) OpenTabNews();
}

void UiDailyMenu::OpenTabNews() {
    SetGlowButton(2);
    changeTab(Menu::News);
    if (uiNews) {
        uiNews->LoadNews();
        uiNews->HideOpenedNews();
    }
    battlescreens::SetBackActions(engine::Action<>(*this, &UiDailyMenu::BackToHome));
}

void UiDailyMenu::SetRewardsList() {
    isRewardListOpened = true;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    dailyRewards = views && views->GetDailyLogin() ? *views->GetDailyLogin() : std::vector<N_DailyLogin>();
    // A new list replaces the cells of the one before.
    DestroyAll(dailyRewardsList);
    const std::shared_ptr<const engine::Template> cellTemplate =
        dailyRewardListPrefab.empty() ? nullptr : engine::Resources::Load(dailyRewardListPrefab.Str());
    dailyRewardsList.assign(dailyRewards.size(), {});
    for (std::size_t i = 0; i < dailyRewards.size(); ++i) {
        if (!cellTemplate || !containerDailyRewards) break;
        const engine::Ref<engine::GameObject> made =
            engine::Instantiate(cellTemplate, engine::Ref<engine::Transform>(containerDailyRewards));
        const engine::Ref<DailyRewardsList> cell = made ? made->GetComponent<DailyRewardsList>() : engine::Ref<DailyRewardsList>();
        if (!cell) continue;
        cell->SetData(static_cast<int>(i) + 1, dailyRewards[i]);
        dailyRewardsList[i] = cell;
    }
}

void UiDailyMenu::LoadDailyMission() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(LoadMissionSteps(engine::Ref<UiDailyMenu>(this)), "missionBuild");
}

engine::Routine UiDailyMenu::LoadMissionSteps(engine::Ref<UiDailyMenu> menu) {
    if (!menu || !menu->containerMission) co_return;
    if (!menu->missionList.empty()) {
        std::vector<engine::OptRef<MissionList>> old = std::move(menu->missionList);
        menu->missionList.clear();
        for (const engine::OptRef<MissionList>& row : old) {
            if (!row) continue;
            engine::Destroy(row->GameObjectRef());
            co_await engine::WaitForFixedUpdate();
        }
    }
    co_await engine::WaitForFixedUpdate();
    if (!menu) co_return;
    // Another run built the list meanwhile.
    if (!menu->missionList.empty()) {
        menu->CheckClaimedMission();
        co_return;
    }
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (!views || !views->Missions() || views->Missions()->empty()) {
        menu->CheckClaimedMission();
        co_return;
    }
    const std::vector<B_Mission> missions = *views->Missions();
    const std::shared_ptr<const engine::Template> rowTemplate =
        menu->missionListPrefab.empty() ? nullptr : engine::Resources::Load(menu->missionListPrefab.Str());
    menu->missionList.assign(missions.size(), {});
    for (std::size_t i = 0; i < missions.size(); ++i) {
        engine::Ref<engine::GameObject> made;
        if (rowTemplate && menu->containerMission)
            made = engine::Instantiate(rowTemplate, engine::Ref<engine::Transform>(menu->containerMission));
        co_await engine::WaitForFixedUpdate();
        if (!menu) co_return;
        const engine::Ref<MissionList> row = made ? made->GetComponent<MissionList>() : engine::Ref<MissionList>();
        if (!row) continue;
        if (i < menu->missionList.size()) menu->missionList[i] = row;
        co_await MissionList::SetData(row, missions[i], menu);
        if (!menu) co_return;
    }
    for (const engine::OptRef<MissionList>& row : menu->missionList)
        if (row && progress::IsClaimedId(row->GetId())) row->SetClaimed();
    menu->CheckClaimedMission();
}

void UiDailyMenu::CheckClaimedMission() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<UiHome> home = ui ? ui->GetHomeUI() : engine::Ref<UiHome>();
    if (!home) return;
    for (const engine::OptRef<MissionList>& row : missionList) {
        if (!row || !row->CheckCanClaim()) continue;
        NotificationManager::SetNotification(home->notificationActivityParent, NotificationManager::DisableBy::ByOnDisable, 0);
        return;
    }
}

void UiDailyMenu::LogOut() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StopRoutines("missionBuild");
    DestroyAll(dailyRewardsList);
    DestroyAll(missionList);
    dailyRewards.clear();
    isRewardListOpened = false;
}
