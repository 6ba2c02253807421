/*
 * Shows which sources offer an item and takes the player to the one chosen. SetData looks the item
 * up, switches the source frames by its kind and writes its name and description into the labels;
 * Show then makes the popup visible and claims the device back button. Each GoTo method starts the
 * closing through Hide and at once opens its target: a stage mode, the shadow battle or a shop
 * tab. The closing itself runs as a routine on the screen manager, so it finishes after the target
 * was asked for.
 */
#include "ui/meta/UINavigationPopUp.h"

#include "control/GameManager.h"
#include "data/B_TypeTables.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "platform/PlatformScript.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/ShopScreenHelpers.h"
#include "ui/meta/ShopRules.h"
#include "ui/meta/UiShopMenu.h"

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetFrame(const engine::Ref<engine::GameObject>& frame, bool shown) {
    if (frame) frame->SetActive(shown);
}

void OpenShopTab(ShopState tab) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // While the shop is shown the popup only closes: the shop stays on its tab.
    if (const engine::Ref<UiShopMenu> shop = ui->GetShop(); shop && shop->IsShown()) return;
    // The tab is stored before the menu opens, so the opening finds it already set.
    if (const engine::Ref<UiShopMenu> shop = ui->GetShop()) shop->stateShowed = tab;
    ui->ShowShopMenu();
}

void OpenStages(StageType mode) {
    if (const engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->HideBanner();
    PlayScreenSound(SFX::menu_button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowPveStageSelectionMode(static_cast<int>(mode), true);
}

} // namespace

void UINavigationPopUp::SetData(std::string itemid) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    itm = views ? views->GetItemByID(itemid) : nullptr;
    // Without an item nothing is touched: frames and texts stay those of the item shown before.
    if (!itm) return;
    // An item without a type is looked up as kind 0.
    const int kind = itm->type ? itm->type->id : 0;
    // A kind that has no source frames leaves the frames as they are; only the texts change.
    if (const std::optional<shoprules::SourceFrames> frames = shoprules::SourceFramesOf(kind)) {
        SetFrame(arcadeFrame, frames->arcade);
        SetFrame(gauntletFrame, frames->gauntlet);
        SetFrame(recommendShopFrame, false);
        SetFrame(eliteShopFrame, frames->eliteShop);
        SetFrame(shadowFightFrame, frames->shadowFight);
        SetFrame(potionShopFrame, frames->potionShop);
        SetFrame(augmentedShopFrame, frames->augmentedShop);
        SetFrame(battleShopFrame, frames->battleShop);
    }
    SetItemDesc();
}

// Reads itm without a check, so it may run only once SetData has found an item. The labels of
// hidden frames are written too, which spares this method from knowing which frames are on.
void UINavigationPopUp::SetItemDesc() {
    const std::string& name = itm->name;
    const std::string& desc = itm->description;
    SetText(recommendItemName, name);
    SetText(recommendItemDesc, desc);
    SetText(potionItemName, name);
    SetText(potionItemDesc, desc);
    SetText(augmentedItemName, name);
    SetText(augmentedItemDesc, desc);
    SetText(EliteItemName, name);
    SetText(EliteItemDesc, desc);
    SetText(BattleShopItemName, name);
    SetText(BattleShopItemDesc, desc);
}

void UINavigationPopUp::Show() {
    SetScreenShown(*this, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UINavigationPopUp::ForceHide));
}

void UINavigationPopUp::Hide(bool hideWinLosePopup) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // No manager means nothing to run the closing routine on, so the popup is hidden at once,
    // without the sound and the handing back.
    if (!ui) {
        SetScreenShown(*this, false);
        return;
    }
    ui->StartRoutine(HideSteps(engine::Ref<UINavigationPopUp>(*this), hideWinLosePopup), "navigationPopUp");
}

// Static, with the popup passed as a reference: the popup may be destroyed during the wait, and
// the manager's part of the closing has to run even then.
engine::Routine UINavigationPopUp::HideSteps(engine::Ref<UINavigationPopUp> popup, bool hideWinLosePopup) {
    PlayScreenSound(SFX::back_button);
    co_await engine::WaitForFixedUpdate();
    if (popup) SetScreenShown(*popup, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) co_return;
    ui->HidePopup(hideWinLosePopup);
    shopui::HandBackAfterPopup(*ui);
}

void UINavigationPopUp::GoToArcade() {
    Hide(true);
    OpenStages(StageType::ArcadeMode);
}

void UINavigationPopUp::GoToGauntlet() {
    Hide(true);
    OpenStages(StageType::GauntletMode);
}

void UINavigationPopUp::GoToShadowBattle() {
    Hide(true);
    PlayScreenSound(SFX::menu_button);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (!ui || !game) return;
    const engine::Ref<UIShadowBattle> lobby = ui->GetShadowBattleUI();
    // With an opponent at hand the battle screen opens directly; otherwise the loading display
    // goes up and an opponent is requested. The player's own data is requested in both cases.
    if (lobby && lobby->isHaveOpponent) {
        ui->SetState(UIManager::ViewState::ShadowBattleMode, true);
    } else {
        ui->ActivateLoadingProcess(true, false);
        game->ShadowBattlegetInfoEnemy();
    }
    game->ShadowBattlegetInfoPlayer();
}

void UINavigationPopUp::GoToEliteShop() {
    Hide(true);
    OpenShopTab(ShopState::Elite);
}

void UINavigationPopUp::GoToRecommendShop() {
    Hide(true);
    OpenShopTab(ShopState::Recommend);
}

void UINavigationPopUp::GoToPotionShop() {
    Hide(true);
    OpenShopTab(ShopState::Potion);
}

void UINavigationPopUp::GoToAugmentedChipShop() {
    Hide(true);
    OpenShopTab(ShopState::Augmented);
}

void UINavigationPopUp::GoToBattleShop() {
    Hide(true);
    OpenShopTab(ShopState::BattleShop);
}
