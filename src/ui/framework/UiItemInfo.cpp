/*
 * Fills, opens and closes a popup about one item. SetData looks the id up and keeps the item it
 * finds in itm, which GetItem later uses to send the player on to the navigation popup. Hiding
 * runs as a routine on the screen manager and has to settle two things shared with other screens:
 * the dimmer and the back-key action.
 */
#include "ui/framework/UiItemInfo.h"

#include <utility>

#include "control/ControlMessages.h"
#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"

void UiItemInfo::SetData(std::string itemId) {
    if (itemId.empty()) return;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    std::shared_ptr<const P_Item> item = views ? views->GetItemByID(itemId) : nullptr;
    // An unknown id also leaves the popup as it was, so itm and the labels keep describing the
    // same item.
    if (!item) return;
    itm = std::move(item);
    if (iconItem) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        if (const std::optional<std::string> sprite = resources ? resources->GetSprite(itm->id) : std::nullopt)
            iconItem->sprite = *sprite;
    }
    if (labelItemName) labelItemName->SetText(itm->name);
    if (labelItemDesc) labelItemDesc->SetText(itm->description);
    if (labelItemOwned)
        labelItemOwned->SetText(engine::text::ToUpper(ControlLabel("lbl_owned")) + ": " + std::to_string(OwnedCount(itemId)));
}

int UiItemInfo::OwnedCount(const std::string& itemId) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    if (!users) return 0;
    if (itemId == "IM001") return users->Bit();
    if (itemId == "IM087") return users->Crystal();
    if (itemId == "IM002") return users->Energy();
    if (itemId == "IM174") return users->GetBattleToken();
    const std::shared_ptr<P_Item> owned = users->GetItemById(itemId);
    return owned ? owned->quantity : 0;
}

void UiItemInfo::Show() {
    GetTransform().SetAsLastSibling();
    SetScreenShown(*this, true);
    // The back key closes through ForceHide, so the dimmer goes together with the popup.
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiItemInfo::ForceHide));
}

void UiItemInfo::Hide(bool removeDimmer) {
    // The steps run on the screen manager because they hide the popup partway and still have the
    // dimmer and back key to settle afterwards.
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(HideSteps(engine::Ref<UiItemInfo>(*this), removeDimmer), "itemInfo");
}

engine::Routine UiItemInfo::HideSteps(engine::Ref<UiItemInfo> popup, bool removeDimmer) {
    co_await engine::WaitForFixedUpdate();
    // The popup may be gone after the wait; the dimmer and back key are settled all the same.
    if (popup) SetScreenShown(*popup, false);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!removeDimmer || !ui) co_return;
    ui->RemoveDimmerForPopup();
    const engine::Ref<UiHome> home = ui->GetHomeUI();
    if (home && home->IsShown()) ui->SetBackButtonDevice(engine::Action<>(*ui, &UIManager::CheckBackOnHome));
    else ui->SetBackButtonDevice(ui->GetHeaderBackButtonAction());
}

void UiItemInfo::ForceHide() { Hide(true); }

bool UiItemInfo::IsShown() const { return IsScreenShown(*this); }

void UiItemInfo::GetItem() {
    // Passing false matters: the hiding steps finish after a physics step, when the navigation
    // popup has already been asked for, and must not take away its dimmer or back action.
    Hide(false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance(); ui && itm) ui->ShowNavigationPopUp(itm->id);
}

void UiItemInfo::PlayBackSFXButton() { PlayScreenSound(SFX::back_button); }

void UiItemInfo::PlayClickSFXButton() { PlayScreenSound(SFX::button); }
