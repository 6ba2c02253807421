/*
 * Fills one row of an item list and carries out its two actions, finding more of the item and
 * using it. SetData hides the row, stores the item and the owning menus, and starts a delayed
 * routine that shows the row, later for higher indexes. Both actions close the owner first and
 * then pick the next screen from the stored item, so SetData has to run before them. The screen
 * that using an item leads to depends on the item's type.
 */
#include "ui/torqa/UnpackListWorkshop.h"

#include "data/DataViewManager.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameEnums.h"
#include "services/AudioManager.h"
#include "services/ResourceManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiRewardPopup.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/UiManageTorqaList.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace {

// Null for other ranks tells SetData to keep the frame the row already has.
const char* FrameSprite(int rank) {
    switch (rank) {
    case 3: return "frame2gold";
    case 2: return "frame2purple";
    case 1: return "frame 2";
    default: return nullptr;
    }
}

// Runs on the screen manager so that the row still comes in when its list was hidden meanwhile.
engine::Routine ShowRowLater(engine::Ref<UnpackListWorkshop> row, double delay) {
    co_await engine::WaitForSeconds(delay);
    // The row may have been destroyed during the delay.
    if (row) row->GetGameObject().SetActive(true);
}

void OpenShop(UIManager& ui, UiShopMenu::ShopState state) {
    // The state is set before the shop menu is shown. Without a shop object the menu is still
    // requested, just without a chosen state.
    if (const engine::Ref<UiShopMenu> shop = ui.GetShop()) shop->stateShowed = state;
    ui.ShowShopMenu();
}

} // namespace

void UnpackListWorkshop::SetData(int t, std::shared_ptr<const P_Item> itm, int quantity,
                                 engine::Ref<UiWorkshopMenu> workshop, engine::Ref<UiRewardPopup> reward) {
    GetGameObject().SetActive(false);
    item = std::move(itm);
    workshopMenu = workshop;
    rewardMenu = reward;
    if (item) {
        const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
        const std::optional<std::string> sprite = resources ? resources->GetSprite(item->id) : std::nullopt;
        // An item without a sprite keeps the icon the row had before.
        if (iconItem && sprite) iconItem->sprite = *sprite;
        if (labelItemName) labelItemName->SetText(item->name);
        if (labelItemDesc) labelItemDesc->SetText(item->description);
        if (labelItemQuantity) labelItemQuantity->SetText(std::to_string(quantity));
        const char* frame = item->rank ? FrameSprite(item->rank->ID()) : nullptr;
        if (backgroundFrame && frame) backgroundFrame->sprite = frame;
    }
    // Index 0 waits one ROW_DELAY and index 3 waits four, so the rows come in one after another.
    // An index of -1 gives zero, and the row then stays hidden.
    const double delay = (t + 1) * ROW_DELAY;
    if (delay <= 0) return;
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(ShowRowLater(engine::Ref<UnpackListWorkshop>(*this), delay));
}

// Either owner may be absent; whichever is set gets closed.
void UnpackListWorkshop::CloseOwner() {
    if (const engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(SFX::button);
    if (workshopMenu) workshopMenu->ClosePopUp();
    if (rewardMenu) rewardMenu->Hide();
}

void UnpackListWorkshop::GetMore() {
    CloseOwner();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (ui && item) ui->ShowNavigationPopUp(item->id);
}

void UnpackListWorkshop::UseItem() {
    CloseOwner();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return;
    // The popup is hidden before the item is tested, so it closes even when there is nowhere to
    // go.
    ui->HidePopup(true);
    if (!item || !item->type) return;
    switch (static_cast<ItemType>(item->type->ID())) {
    case ItemType::Consumable:
    case ItemType::Usable:
    case ItemType::Pack:
    case ItemType::ToolsItem: ui->ShowWorkshopMenu(static_cast<int>(UiWorkshopMenu::TabWorkshop::Inventory)); break;
    case ItemType::Currency: OpenShop(*ui, UiShopMenu::ShopState::Recommend); break;
    case ItemType::Energy: ui->ShowSelectPVEMode(); break;
    case ItemType::Equipment: ui->ShowSelectGCT(); break;
    case ItemType::Blueprint: ui->ShowWorkshopMenu(static_cast<int>(UiWorkshopMenu::TabWorkshop::Build)); break;
    case ItemType::TorqaData: ui->ShowWorkshopMenu(static_cast<int>(UiWorkshopMenu::TabWorkshop::Convert)); break;
    case ItemType::AugmentedChip:
        ui->ShowWorkshopMenu(static_cast<int>(UiWorkshopMenu::TabWorkshop::Augmentation));
        break;
    case ItemType::PVPCurrency: OpenShop(*ui, UiShopMenu::ShopState::BattleShop); break;
    case ItemType::Vovozuv: ui->ShowSelectVovozuv(); break;
    case ItemType::Trail: ui->ShowSelectTrail(); break;
    case ItemType::Codex: ui->ShowSelectCodex(); break;
    // A part leads to the Torqa it belongs to. The list is fetched only when that lookup succeeds;
    // otherwise no screen opens.
    case ItemType::Part: {
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        const std::shared_ptr<P_Torqa> torqa = views ? views->GetTorqaByItem(item->id) : nullptr;
        if (const engine::Ref<UiManageTorqaList> list = torqa ? ui->GetManageTorqaList() : engine::Ref<UiManageTorqaList>())
            list->EvolveOnHome(torqa->id);
        break;
    }
    default: break;
    }
}
