/*
 * Opens, closes and leaves the energy popup. Opening runs as a routine on the screen manager. The
 * ways out each call Hide first, which takes the dimmer away and redirects device back, and then
 * continue to a rewarded video, the shop or home. Device back is one shared setting, so the order
 * of calls matters: the last one to set it wins.
 */
#include "ui/battle/UiNotEnoughtEnergyPopUp.h"

#include "control/GameManager.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "platform/PlatformScript.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/meta/UiShopMenu.h"

namespace {

constexpr float FRAME_SECONDS = 0.2f;
/// Where game control records the rewarded video's origin: a lost battle.
constexpr int REWARDED_ADS_PLAYER_LOSE = 1;

// Folds three cases into one null: no screen manager, no result popup, or a result that is not on
// screen. Callers therefore need a single test.
engine::Ref<UiWinLosePopUp> ShownResult() {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<UiWinLosePopUp> result = screens ? screens->GetWinLosePopUp() : engine::Ref<UiWinLosePopUp>();
    return result && result->IsShown() ? result : engine::Ref<UiWinLosePopUp>();
}

void SetHeaderBack() {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (screens && screens->header) screens->SetBackButtonDevice(screens->header->OnBtnBackClicked);
}

} // namespace

void UiNotEnoughtEnergyPopUp::Show() {
    if (const engine::Ref<UIManager> screens = UIManager::Instance())
        screens->StartRoutine(ShowSteps(engine::Ref<UiNotEnoughtEnergyPopUp>(this)));
}

// Static and given a reference, since the routine lives on the screen manager and the popup can be
// gone by the time a wait ends.
engine::Routine UiNotEnoughtEnergyPopUp::ShowSteps(engine::Ref<UiNotEnoughtEnergyPopUp> popup) {
    SetScreenShown(*popup, true);
    if (popup->frame)
        engine::Tweens::Scale(engine::Ref<engine::Transform>(popup->frame), glm::vec3(1.0f), FRAME_SECONDS).From(glm::vec3(0.0f));
    if (popup->adsFrame) {
        // Hidden first, so the offer stays away when there is no platform object or no loaded
        // video.
        popup->adsFrame->SetActive(false);
        const engine::Ref<PlatformScript> platform = PlatformScript::Instance();
        if (platform && platform->RewardedVideoLoaded()) popup->adsFrame->SetActive(true);
    }
    const engine::Ref<UIManager> screens = UIManager::Instance();
    // Set before the waits, so device back already closes the popup while it is still growing.
    if (screens) screens->SetBackButtonDevice(engine::Action<>(*popup, &UiNotEnoughtEnergyPopUp::Hide));
    co_await engine::WaitForSeconds(FRAME_SECONDS);
    co_await engine::WaitForFixedUpdate();
    // The dimmer may have been moved meanwhile by the popup steps: it goes back under this popup.
    if (popup && popup->IsShown() && screens) screens->SetParentDimmer(popup->GameObjectRef(), true);
}

void UiNotEnoughtEnergyPopUp::Hide() {
    SetScreenShown(*this, false);
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (screens) {
        screens->ResetDimmerPosition();
        screens->RemoveDimmerForPopup();
    }
    if (frame) engine::Tweens::Scale(engine::Ref<engine::Transform>(frame), glm::vec3(0.0f), FRAME_SECONDS).From(glm::vec3(1.0f));
    if (!screens) return;
    const engine::Ref<UiPveStageSelection> stages = screens->pveStageSelection;
    // The stage map takes precedence over a result. With neither on screen this leaves device back
    // alone, and GoToShop and Quit then hand it to the header.
    if (stages && stages->IsShown())
        screens->SetBackButtonDevice(engine::Action<>(*stages, &UiPveStageSelection::BackToPveMode));
    else if (const engine::Ref<UiWinLosePopUp> result = ShownResult())
        screens->SetBackButtonDevice(engine::Action<>(*result, &UiWinLosePopUp::QuitGame));
}

void UiNotEnoughtEnergyPopUp::watch() {
    Hide();
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->RemoveDimmerForPopup();
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->StartRewardedAds(adsFrame, REWARDED_ADS_PLAYER_LOSE, true, "", 0);
}

void UiNotEnoughtEnergyPopUp::GoToShop() {
    const engine::Ref<UiWinLosePopUp> result = ShownResult();
    Hide();
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (!screens) return;
    const engine::Ref<UiShopMenu> shop = screens->GetShop();
    // With the shop already the active menu, switching the tab is enough. Otherwise the shop is
    // refreshed first, and the loading state begun here lasts until OnShopRefreshedToElite ends
    // it.
    if (shop && screens->GetMenuActive() == shop->GameObjectRef()) {
        shop->ShowEliteShop();
    } else {
        screens->ActivateLoadingProcess(true, false);
        if (const engine::Ref<GameManager> game = GameManager::Instance())
            game->RefreshShop(engine::Action<bool>(*this, &UiNotEnoughtEnergyPopUp::OnShopRefreshedToElite));
    }
    if (result) {
        result->Hide();
        if (screens->header) screens->header->Show();
        result->LeaveResult(UiWinLosePopUp::Leave::Quit, false);
    }
    // Comes after Hide, which may have pointed device back at the stage map or the result being
    // left.
    SetHeaderBack();
}

void UiNotEnoughtEnergyPopUp::OnShopRefreshedToElite(bool ok) {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (!screens) return;
    if (ok) {
        // ShowShopMenu is not told which tab to open, so the tab is stored before the call.
        if (const engine::Ref<UiShopMenu> shop = screens->GetShop()) shop->stateShowed = UiShopMenu::ShopState::Elite;
        screens->ShowShopMenu();
    }
    // Runs for success and failure alike; otherwise a failed refresh would leave the loading state
    // on.
    screens->ActivateLoadingProcess(false, false);
}

void UiNotEnoughtEnergyPopUp::Quit() {
    const engine::Ref<UiWinLosePopUp> result = ShownResult();
    Hide();
    if (result) result->LeaveResult(UiWinLosePopUp::Leave::Quit, false);
    if (const engine::Ref<UIManager> screens = UIManager::Instance()) screens->SetState(UIManager::ViewState::Home, true);
    SetHeaderBack();
}
