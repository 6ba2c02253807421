/*
 * Gives the collection screens shared lookups and actions on top of the UI, user data and game
 * managers. Each call fetches its manager afresh and keeps nothing. When a manager is absent,
 * lookups return an empty reference or 0, and calls to it are skipped.
 */
#include "ui/torqa/CollectionScreen.h"

#include <algorithm>

#include "control/GameManager.h"
#include "data/P_Item.h"
#include "data/UserDataManager.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace collection {

using torqaui::Alive;

engine::Ref<Torqa3DView> View3D() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>();
}

engine::Ref<UiWorkshopMenu> Workshop() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    return ui ? ui->GetWorkshop() : engine::Ref<UiWorkshopMenu>();
}

engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<engine::Text>& label) {
    return Alive(label) ? label->GameObjectRef() : engine::Ref<engine::GameObject>();
}

// An empty id, an item the user has no entry for and a negative quantity all give 0, so callers
// can compare the result with a price directly.
int OwnedQuantity(std::string_view itemId) {
    const engine::Ref<UserDataManager> users = UserDataManager::Instance();
    const std::shared_ptr<P_Item> owned = users && !itemId.empty() ? users->GetMiscById(itemId) : nullptr;
    return owned ? std::max(0, owned->quantity) : 0;
}

std::string LevelTag(int level) { return "<color=#BC00FFFF> V" + std::to_string(level); }

// Only turns the loading display on; no function here turns it off again.
void ShowBusy() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
}

// `shownId` serves only as the guard: when empty, there is no sound, request or loading display.
// What goes out is `sent`, which may differ from it, through whichever GameManager method the
// caller picks.
void SendRequest(const std::string& shownId, SFX sound, void (GameManager::*request)(std::string), std::string sent) {
    if (shownId.empty()) return;
    PlayScreenSound(sound);
    if (const engine::Ref<GameManager> game = GameManager::Instance()) ((*game).*request)(std::move(sent));
    ShowBusy();
}

void ShowPartToolTips(const std::string& itemId) {
    PlayScreenSound(SFX::button);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowItemInfoPopUp(itemId);
}

void ShowShopMenu() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowShopMenu();
}

} // namespace collection
