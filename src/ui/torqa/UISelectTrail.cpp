/*
 * Shows one trail at a time and sends the requests to equip, unequip and upgrade it.
 * trailPreviewed picks the header; SetData derives the level, the cost and the owned orbs from it,
 * and SetDataButton turns those into button states. Stepping, equipping and upgrading all come
 * back to SetData, which does nothing until Init has loaded the headers. The server's answers
 * enter through SetInventory, SetEquipped and UpgradeTrail.
 */
#include "ui/torqa/UISelectTrail.h"

#include "battle/SpawnManager.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/DatabaseTables.h"
#include "data/X_DatabaseManager.h"
#include "data/UserDataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/CollectionLevels.h"
#include "ui/torqa/CollectionScreen.h"
#include "ui/torqa/TorqaScreenHelpers.h"
#include "ui/torqa/UiWorkshopMenu.h"

using torqaui::SetShown;

namespace {

using Levels = collection::LevelRows<B_TrailDetail, &B_TrailDetail::TrailId>;

const std::vector<std::shared_ptr<B_TrailDetail>>& TableRows() {
    static const std::vector<std::shared_ptr<B_TrailDetail>> none;
    const DatabaseTables* tables = X_DatabaseManager::RunningTables();
    return tables ? tables->trailDetails.c : none;
}

// The reference points into the optional, so it holds only until the inventory is replaced or
// reset; the static empty list stands in before the first sync.
const std::vector<std::string>& Owned(const std::optional<std::vector<std::string>>& inventory) {
    static const std::vector<std::string> none;
    return inventory ? *inventory : none;
}

} // namespace

void UISelectTrail::Init() {
    trailHeaders.emplace();
    trailDetails.clear();
    if (const DatabaseTables* tables = X_DatabaseManager::RunningTables()) {
        *trailHeaders = tables->trailHeaders.c;
        trailDetails = tables->trailDetails.c;
    }
    // Worked out from the two counts alone, so one maximum applies to all trails.
    maxLevel = collection::MaxLevel(trailDetails.size(), trailHeaders->size());
}

// With 6 headers only 0 to 5 give a row. The negative test must come before the cast, which would
// turn -1 into a huge index. The pointer is owned by the header list and must not be kept across
// Init.
const B_TrailHeader* UISelectTrail::ShownHeader() const {
    if (!trailHeaders || trailPreviewed < 0 || trailPreviewed >= static_cast<int>(trailHeaders->size())) return nullptr;
    return (*trailHeaders)[static_cast<std::size_t>(trailPreviewed)].get();
}

// Goes from the level's id to its header's id and then to that header's position. An unknown level
// gives an empty header id, which is kept from matching anything, so the result is -1.
int UISelectTrail::HeaderIndexOfDetail(const std::string& detailId) const {
    if (!trailHeaders) return -1;
    const std::string headerId = Levels{&trailDetails}.HeaderOfRow(detailId);
    for (std::size_t i = 0; i < trailHeaders->size(); ++i)
        if (!headerId.empty() && (*trailHeaders)[i] && (*trailHeaders)[i]->ID() == headerId) return static_cast<int>(i);
    return -1;
}

bool UISelectTrail::IsOwnedShown() const {
    const B_TrailHeader* header = ShownHeader();
    return header && Levels{&trailDetails}.Owns(Owned(inventoryTrail), header->ID());
}

void UISelectTrail::SetData() {
    const B_TrailHeader* header = ShownHeader();
    if (!header) return;
    const Levels levels{&trailDetails};
    const std::vector<std::string>& owned = Owned(inventoryTrail);
    trailId = levels.ShownLevel(owned, header->ID());
    const B_TrailDetail* row = levels.Row(trailId);
    if (!row) {
        trailDetailsSelected.reset();
        return;
    }
    // Stored as a copy, so the selection does not depend on the table row staying alive.
    trailDetailsSelected = *row;
    const bool isOwned = levels.Owns(owned, header->ID());
    const B_TrailDetail* next = levels.NextCostRow(trailId, row->TrailId(), isOwned);
    nextTrailDetailsSelected = next ? std::optional<B_TrailDetail>(*next) : std::nullopt;
    level = row->Level();
    orbId = header->OrbID();
    // The price is that of the row still to be gained, not of the level on display; with no such
    // row the cost is empty.
    const collection::MaterialCost cost = next ? collection::ReadMaterialUpgrade(next->MaterialUpgrade(), next->ID())
                                               : collection::MaterialCost{};
    upgradeQuantity = cost.orbs;
    bitQuantity = cost.bits;
    for (const engine::Ref<engine::Text>& label :
         {labelBitQuantityAssembleOff, labelBitQuantityAssembleOn, labelBitQuantityUpgradeOn, labelBitQuantityUpgradeOff})
        battlescreens::SetText(label, std::to_string(bitQuantity));
    battlescreens::SetText(labelDesc, header->Description());
    battlescreens::SetSprite(trailIcon, row->TrailId());
    // Must be read before the have and need text and before SetDataButton, as both use it.
    orbQuantity = collection::OwnedQuantity(orbId);
    // The level tag is left open, as the trail names have always been written.
    battlescreens::SetText(labelName, header->Name() + collection::LevelTag(level));
    battlescreens::SetSprite(orbIcon, orbId);
    battlescreens::SetText(labelOrbQuantity, collection::HaveNeedText(orbQuantity, upgradeQuantity));
    SetDataButton();
}

void UISelectTrail::SetDataButton() {
    const B_TrailHeader* header = ShownHeader();
    if (!header) return;
    // Done even while the screen is hidden, because SetEquipped can lead here then and the trail
    // on the menu has to follow.
    if (const engine::Ref<SpawnManager> spawn = SpawnManager::Instance()) spawn->InstatiateTrailOnMenu(header->ID());
    const bool isOwned = IsOwnedShown();
    if (IsShown()) {
        const bool shownEquipped = !equippedTrailHeaderId.empty() && equippedTrailHeaderId == header->ID();
        SetShown(equipButtonOff, shownEquipped);
        SetShown(equipButtonOn, !shownEquipped && isOwned);
        // Both the equip and the upgrade state leave the shop exactly for a trail not owned.
        SetShown(shopButton, !isOwned);
        // With 3 orbs of 5 needed, assembleButtonOff is shown for owned and unowned trails alike.
        // With 5 of 5, ownership decides between upgradeButtonOn and assembleButtonOn.
        const bool enough = orbQuantity >= upgradeQuantity;
        SetShown(assembleButtonOff, !enough);
        SetShown(assembleButtonOn, enough && !isOwned);
        SetShown(upgradeButtonOff, false);
        SetShown(upgradeButtonOn, enough && isOwned);
    }
    const bool topLevel = level >= maxLevel;
    // Has to come after the block above, since it overrides the buttons set there. The equip
    // buttons are not in the list and keep their state at the top level.
    if (topLevel)
        for (const engine::Ref<engine::GameObject>& button :
             {shopButton, assembleButtonOff, assembleButtonOn, upgradeButtonOff, upgradeButtonOn})
            SetShown(button, false);
    SetShown(item, !topLevel);
    SetShown(collection::ObjectOf(labelOrbQuantity), !topLevel);
    SetShown(fullyUpgrade, topLevel);
}

void UISelectTrail::SetEquipped(std::string id) {
    // An id naming no trail level (the unequip's "null" echoed, an unknown id) is none: the menu
    // then shows no trail and the battle gives the top its default one.
    const DatabaseTables* tables = X_DatabaseManager::RunningTables();
    // Checked against the running tables, not the lists copied by Init, so an id can be accepted
    // before Init; the preview then stays put, as HeaderIndexOfDetail gives -1.
    const B_TrailDetail* row = Levels{&TableRows()}.Row(id);
    if (!row) id.clear();
    equippedTrailId = std::move(id);
    equippedTrailHeaderId.clear();
    if (equippedTrailId.empty()) {
        SetShown(equipButtonOff, false);
        SetShown(equipButtonOn, true);
        return;
    }
    if (tables && FindRowById(tables->trailHeaders.c, row->TrailId())) equippedTrailHeaderId = row->TrailId();
    if (const int index = HeaderIndexOfDetail(equippedTrailId); index >= 0) trailPreviewed = index;
    SetData();
}

// Leaves the preview alone when no trail is equipped, unlike Hide, which then goes back to the
// first.
void UISelectTrail::SetTrailPreviewed() {
    if (const int index = HeaderIndexOfDetail(equippedTrailId); index >= 0) trailPreviewed = index;
}

void UISelectTrail::UpgradeTrail(std::string newId) {
    // Without an owned list the new level is not recorded until the next sync, which brings it.
    if (inventoryTrail) collection::ReplaceOrAppend(*inventoryTrail, trailId, newId);
    // The orbs and Bit are taken while orbId, upgradeQuantity and bitQuantity still hold the price
    // just paid; SetData below replaces them with the next level's.
    if (const engine::Ref<UiWorkshopMenu> workshop = collection::Workshop(); workshop && !orbId.empty())
        workshop->SubstractItemFromOutsideWorkshop(orbId, upgradeQuantity);
    if (const engine::Ref<UserDataManager> users = UserDataManager::Instance()) users->SubstractBit(bitQuantity);
    SetData();
    // SetData has just picked trailId from the owned list, which may lack the new level, so it is
    // set again before EquipTrail sends it.
    trailId = std::move(newId);
    EquipTrail();
    SetShown(fxUpgraded, true);
    // The timer starts only for a flash that is really visible; one switched on under a hidden
    // screen is cleared by Show.
    if (fxUpgraded && fxUpgraded->ActiveInHierarchy())
        if (const engine::Ref<GameManager> game = GameManager::Instance())
            game->DisableObject(fxUpgraded, UPGRADE_FLASH_SECONDS);
}

void UISelectTrail::Show() {
    battlescreens::ShowBanner(false);
    SetScreenShown(*this, true);
    battlescreens::SetBackActions(engine::Action<>(*this, &UISelectTrail::Back));
    // Comes after the screen is shown, because SetDataButton skips most buttons while IsShown is
    // false.
    SetData();
    SetShown(fxUpgraded, false);
}

void UISelectTrail::Back() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->BackToMenu();
    Hide();
}

void UISelectTrail::Hide() {
    PlayScreenSound(SFX::back_button);
    SetScreenShown(*this, false);
    // Drops whatever trail was being browsed, so the next opening starts at the equipped one, or
    // at the first when none is equipped.
    const int index = HeaderIndexOfDetail(equippedTrailId);
    trailPreviewed = index >= 0 ? index : 0;
}

void UISelectTrail::Next() {
    PlayScreenSound(SFX::button);
    trailPreviewed = collection::NextIndex(trailPreviewed, trailHeaders ? static_cast<int>(trailHeaders->size()) : 0);
    SetData();
}

void UISelectTrail::Prev() {
    PlayScreenSound(SFX::button);
    trailPreviewed = collection::PrevIndex(trailPreviewed, trailHeaders ? static_cast<int>(trailHeaders->size()) : 0);
    SetData();
}

// The table lists are kept, so IsInited stays true and a new login needs no second Init.
void UISelectTrail::LogOut() {
    trailDetailsSelected.reset();
    nextTrailDetailsSelected.reset();
    trailPreviewed = 0;
    inventoryTrail.reset();
    equippedTrailId.clear();
    equippedTrailHeaderId.clear();
}

void UISelectTrail::EquipTrail() { collection::SendRequest(trailId, SFX::button, &GameManager::GCTsetTrail, trailId); }

// Sends the word null as the id; SetEquipped treats it as no trail if it is echoed back.
void UISelectTrail::unequipTrail() { collection::SendRequest(trailId, SFX::button, &GameManager::GCTsetTrail, "null"); }

void UISelectTrail::AssembleOrb() { collection::SendRequest(trailId, SFX::enemy_strike, &GameManager::GCTupgradetTrail, trailId); }

void UISelectTrail::ShowPartToolTips() { collection::ShowPartToolTips(orbId); }

void UISelectTrail::ShowShopMenu() { collection::ShowShopMenu(); }
