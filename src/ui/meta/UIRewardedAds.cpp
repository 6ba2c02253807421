/*
 * Lists the rewards a video can bring and switches the advert buttons on other screens. SetData
 * hides the old rows, refills those it can, has SetNewItem make the others and finally turns the
 * entry points on. Rows are kept in listAds by position and reused by the next list. Hide starts a
 * routine on the screen manager, which hides the popup after a physics step and, if asked, removes
 * the dimmer and hands control back.
 */
#include "ui/meta/UIRewardedAds.h"

#include "engine/core/Transform.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/RewardedAdsList.h"
#include "ui/meta/ShopScreenHelpers.h"
#include "ui/meta/UiShopMenu.h"

void UIRewardedAds::SetData(const N_PossibleRewardedAdses& possibleRewards) {
    // Hiding all rows first takes care of the surplus: with 3 rows and 1 reward, only row 0 is
    // shown again below.
    for (const engine::Ref<RewardedAdsList>& row : listAds)
        if (row) row->GetGameObject().SetActive(false);
    // Read before the loop because SetNewItem can lengthen listAds. With 2 rows and 3 rewards, i =
    // 0 and 1 reuse rows and i = 2 makes one.
    const std::size_t k = listAds.size();
    possibleItems = possibleRewards.Collections();
    // By now the old rows are hidden and possibleItems is empty; the entry points keep their
    // state.
    if (possibleItems.empty()) return;
    for (std::size_t i = 0; i < possibleItems.size(); ++i) {
        if (i < k && listAds[i]) {
            listAds[i]->SetData(possibleItems[i], engine::Ref<UIRewardedAds>(*this));
            listAds[i]->GetGameObject().SetActive(true);
        } else {
            SetNewItem(static_cast<int>(i), possibleItems[i]);
        }
    }
    SetEntryPointsShown(true);
}

void UIRewardedAds::SetNewItem(int index, const N_PossibleRewardedAds& possibleReward) {
    const engine::Ref<RewardedAdsList> row = shopui::MakeCell<RewardedAdsList>(adsListPreefab, parentListAds);
    if (!row) return;
    row->SetData(possibleReward, engine::Ref<UIRewardedAds>(*this));
    row->GetGameObject().SetActive(true);
    // A row keeps its position: a slot whose row is gone is filled again in place.
    const std::size_t slot = static_cast<std::size_t>(index);
    if (slot < listAds.size()) listAds[slot] = row;
    else listAds.push_back(row);
}

// Static and reached through the screen manager, so it needs no popup instance. A screen that does
// not exist is passed over and the others are still switched.
void UIRewardedAds::SetEntryPointsShown(bool shown) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    if (const engine::Ref<UiWinLosePopUp> result = ui->GetWinLosePopUp()) {
        shopui::SetShown(result->rewardBox, shown);
        shopui::SetShown(result->freeCrystalButton, shown);
    }
    if (const engine::Ref<UiHome> home = ui->GetHomeUI()) {
        shopui::SetShown(home->rewardAdsBox, shown);
        shopui::SetShown(home->freeCrystal, shown);
    }
    if (const engine::Ref<UiShopMenu> shop = ui->GetShop()) shop->SetLeftButtonDisplay(shown);
}

void UIRewardedAds::Show() {
    // The last sibling is drawn on top, so the popup covers what shares its parent.
    GetTransform().SetAsLastSibling();
    SetScreenShown(*this, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UIRewardedAds::ForceHide));
}

void UIRewardedAds::Hide(bool removeDimmer) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) {
        SetScreenShown(*this, false);
        return;
    }
    ui->StartRoutine(HideSteps(engine::Ref<UIRewardedAds>(*this), removeDimmer), "rewardedAds");
}

engine::Routine UIRewardedAds::HideSteps(engine::Ref<UIRewardedAds> popup, bool removeDimmer) {
    co_await engine::WaitForFixedUpdate();
    if (popup) SetScreenShown(*popup, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Without removeDimmer the closing ends here, and the dimmer and the back handling stay as
    // they are.
    if (!removeDimmer || !ui) co_return;
    ui->RemoveDimmerForPopup();
    shopui::HandBackAfterPopup(*ui);
}

void UIRewardedAds::PlayBackSFXButton() { PlayScreenSound(SFX::back_button); }

void UIRewardedAds::PlayClickSFXButton() { PlayScreenSound(SFX::button); }
