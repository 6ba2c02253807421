// The workshop's augmentation tab: five chip slots and two potion slots, their choose popups,
// saving them through game control, unlocking chip slots for Bit, the server's sync and the
// queries that the stage selection and the battle read.
#include <algorithm>

#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/N_Item.h"
#include "data/UserDataManager.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/torqa/ItemEquipped.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/UiWorkshopMenu.h"
#include "ui/torqa/WorkshopRules.h"

using workshop::SetShown;

namespace {

// Time in seconds between showing the unlock effect and switching it off.
constexpr double UNLOCK_FX_SECONDS = 1.0;

// A null result means an unknown item or no DataViewManager; the slot code then shows a blank
// name.
std::shared_ptr<const P_Item> ItemRecord(const std::string& id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetItemByID(id) : nullptr;
}

// Lets the scene's widget lists be shorter than the slot counts: index 4 in a list of three gives
// an empty handle, which the callers skip instead of reading past the end.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i] : engine::Ref<T>();
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

/// An icon enabled with the item's sprite, or with the add symbol for an empty slot.
void ShowIcon(const engine::Ref<engine::Image>& icon, const std::string& itemId) {
    if (!icon) return;
    // Both switches are needed, because a locked slot has its image disabled and the object itself
    // may be inactive.
    icon->SetEnabled(true);
    icon->GetGameObject().SetActive(true);
    if (itemId.empty()) icon->sprite = UiWorkshopMenu::ADD_SPRITE;
    else workshop::SetItemSprite(icon, itemId);
}

// An entry whose quantity has dropped to 0 counts as not owned, and so does an empty id, which is
// never looked up.
bool Owns(const std::string& id) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const std::shared_ptr<P_Item> entry = user && !id.empty() ? user->GetItemById(id) : nullptr;
    return entry && entry->quantity > 0;
}

// A chip slot holds a chip id, the empty marker or the locked marker, so testing for a non-empty
// string is not enough to find a chip. A blank value is not a chip either.
bool IsChip(const std::string& value) {
    return !value.empty() && value != UiWorkshopMenu::EMPTY_SLOT && value != UiWorkshopMenu::LOCKED_SLOT;
}

// Gives a handle only while the tutorial is running, so callers can report a step with a single
// test.
engine::Ref<TutorialManager> Tutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial && game->tutorialManager ? engine::Ref<TutorialManager>(game->tutorialManager)
                                                             : engine::Ref<TutorialManager>();
}

void Busy(bool on) {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(on, false);
}

// Exactly one look of the button is meant to be visible, so the two objects are switched as
// opposites.
void SetUsable(const engine::OptRef<engine::GameObject>& on, const engine::OptRef<engine::GameObject>& off, bool usable) {
    SetShown(on, usable);
    SetShown(off, !usable);
}

/// Back to the top of a choose list: the container at world height 0, its other coordinates kept.
void ToListTop(const engine::OptRef<engine::Transform>& container) {
    if (!container) return;
    glm::vec3 at = container->GetPosition();
    at.y = 0;
    container->SetPosition(at);
}

/// The highlight walk: rows already in a slot are highlighted on the way, the first row that is
/// not ends it.
template <class Highlight>
void HighlightWalk(const std::vector<engine::Ref<ItemList>>& rows, Highlight highlight) {
    for (const engine::Ref<ItemList>& row : rows) {
        if (!row) continue;
        highlight(row);
        // With rows A in a slot, B free and C free, the callback runs for A and then B, and B
        // stays highlighted. If every row is in a slot, the last one ends up highlighted.
        if (!row->IsAlreadySelected()) return;
    }
}

/// The player's equipped potions as the server last confirmed them, slot by slot.
void ReadEquippedPotions(std::array<std::string, UiWorkshopMenu::POTION_SLOTS>& slots) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) return;
    const std::vector<std::shared_ptr<N_Item>>& potions = user->PotionEquipped();
    // Slots past the end of the list, or whose entry is null, keep their old value. A caller that
    // wants an exact copy has to clear the array first, as OnPotionsRefused does.
    for (std::size_t i = 0; i < potions.size() && i < slots.size(); ++i)
        if (potions[i]) slots[i] = potions[i]->ItemID();
}

engine::Routine UnlockFxSteps(engine::Ref<UiWorkshopMenu> menu, engine::Ref<engine::GameObject> fx) {
    co_await engine::WaitForSeconds(UNLOCK_FX_SECONDS);
    // The menu and the effect are both tested after the wait, since either may have gone or been
    // hidden meanwhile.
    if (menu && menu->IsShown() && fx) fx->SetActive(false);
}

} // namespace

// Redraws both rows of slots from the id arrays, which are the source of truth here; the widgets
// and pItemPotion are derived from them.
void UiWorkshopMenu::DrawAugmentationSlots() {
    pItemPotion = {};
    for (std::size_t i = 0; i < POTION_SLOTS; ++i) {
        // Empty potion slots are skipped here and get their add symbol from CheckItemAugmentedTab
        // at the end.
        if (potionEquippedId[i].empty()) continue;
        pItemPotion[i] = ItemRecord(potionEquippedId[i]);
        ShowIcon(At(potionEquippedIcon, i), potionEquippedId[i]);
        SetText(At(potionEquippedName, i), pItemPotion[i] ? pItemPotion[i]->name : std::string());
    }
    for (std::size_t i = 0; i < CHIP_SLOTS; ++i) {
        const std::string& value = augmentedEquippedId[i];
        if (value.empty()) continue;
        const engine::Ref<engine::Image> icon = At(augmentedIcon, i);
        const engine::Ref<engine::GameObject> lock = At(LockIconAugmented, i);
        // Each slot is first drawn as locked. A locked one stops there, and an open one has the
        // icon, name and lock overwritten below.
        if (icon) icon->SetEnabled(false);
        SetText(At(nameAugmentedChip, i), ControlLabel("lbl_locked"));
        if (lock) lock->SetActive(true);
        if (value == LOCKED_SLOT) continue;
        const std::shared_ptr<const P_Item> chip = IsChip(value) ? ItemRecord(value) : nullptr;
        // An open slot without a chip passes an empty id, which ShowIcon turns into the add
        // symbol.
        ShowIcon(icon, IsChip(value) ? value : std::string());
        SetText(At(nameAugmentedChip, i), chip ? chip->name : std::string());
        if (lock) lock->SetActive(false);
    }
    // Has to come last: it works on the slots just drawn and wipes those whose item the player no
    // longer owns.
    CheckItemAugmentedTab();
}

// Takes items out of slots once they are no longer owned, for example after the last unit was
// sold. It changes only the local slots and their widgets; nothing is sent and
// confirmedAugmentedId stays as it is.
void UiWorkshopMenu::CheckItemAugmentedTab() {
    for (std::size_t i = 0; i < POTION_SLOTS; ++i) {
        if (!potionEquippedId[i].empty() && Owns(potionEquippedId[i])) continue;
        // A free potion slot is an empty string, whereas a free chip slot holds EMPTY_SLOT. The
        // two must not be swapped, as the tests for a filled slot depend on them.
        potionEquippedId[i].clear();
        pItemPotion[i] = nullptr;
        ShowIcon(At(potionEquippedIcon, i), "");
        SetText(At(potionEquippedName, i), "");
    }
    for (std::size_t i = 0; i < CHIP_SLOTS; ++i) {
        // Locked and empty slots are passed over, so a locked slot can never be turned into an
        // open one here.
        if (!IsChip(augmentedEquippedId[i]) || Owns(augmentedEquippedId[i])) continue;
        augmentedEquippedId[i] = EMPTY_SLOT;
        ShowIcon(At(augmentedIcon, i), "");
        SetText(At(nameAugmentedChip, i), "");
    }
}

void UiWorkshopMenu::OpenChooseAugmented(int slotNumber) {
    PlayScreenSound(SFX::button);
    if (lblAugmentedName) lblAugmentedName->SetText("");
    if (lblAugmentedDesc) lblAugmentedDesc->SetText("");
    // The range is checked on the signed value, before the cast that would turn a negative number
    // into a huge index.
    if (slotNumber < 0 || static_cast<std::size_t>(slotNumber) >= CHIP_SLOTS) return;
    const std::string& value = augmentedEquippedId[static_cast<std::size_t>(slotNumber)];
    if (value == LOCKED_SLOT) {
        OpenWorkShopPopUp(PopUpWorkshop::UnlockAugmentedSlot);
        // The price is stored, not just shown: UnlockAugmentedSlot compares the player's Bit with
        // it and UnlockedAugmentedSlot deducts it, so all three use the same number.
        priceSlot = workshop::UnlockPrice(unlockedAugmentedSlot, priceSlot);
        if (labelPriceSlot) StartRoutine(workshop::WriteTextLater(labelPriceSlot, std::to_string(priceSlot)), "text");
        return;
    }
    // Set only once the slot is known to be open, so a press on a locked slot does not make it the
    // target of SelectAugmentedChip or EmptySlotAugmentedChip.
    openedAugmentedSlot = slotNumber;
    SetShown(buttonAugmentedPopUp, true);
    SetShown(containerAugmentedPopUp, true);
    SetShown(buttonRightAugmented, true);
    SetShown(removeAugmentedPopUp, false);
    // The old cells are destroyed before the list is overwritten, since the list is what
    // DestroyCells works from.
    workshop::DestroyCells(augmentedList);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    augmentedList = workshop::MakeCells(itemListTemplateNoEvent, containerAugmented,
                                        user ? user->AugmentationChip() : std::vector<std::shared_ptr<P_Item>>(), false);
    for (const engine::Ref<ItemList>& row : augmentedList) {
        row->SetBtnCallback(engine::Action<>(*this, [this, row] { CheckAugmentedPopUpButton(row); }));
        // A row is marked if its chip sits in any of the slots, not just the one being opened, so
        // a chip used elsewhere is recognised too.
        row->SetAlreadySelected(std::find(augmentedEquippedId.begin(), augmentedEquippedId.end(), row->ID()) != augmentedEquippedId.end());
        row->GetGameObject().SetActive(true);
    }
    const bool rows = !augmentedList.empty();
    if (rows) {
        OpenWorkShopPopUp(PopUpWorkshop::HaveAugmented);
    } else {
        OpenWorkShopPopUp(PopUpWorkshop::DontHaveAugmented);
        SetShown(buttonAugmentedPopUp, false);
        SetShown(containerAugmentedPopUp, false);
    }
    // The general choice above is corrected for a filled slot. With no chips to list, the
    // right-hand button gives way to the remove button; with chips, the right-hand button stays.
    if (value != EMPTY_SLOT) {
        // A filled slot always offers its popup, if only to empty the slot.
        OpenWorkShopPopUp(PopUpWorkshop::HaveAugmented);
        SetShown(buttonAugmentedPopUp, true);
        SetShown(buttonRightAugmented, rows);
        SetShown(removeAugmentedPopUp, !rows);
    }
    // The confirm button starts as unusable and must be reset before the walk, because
    // CheckAugmentedPopUpButton only ever turns it on. If the walk meets no free chip, it stays
    // off.
    SetUsable(augmentedPopUpTorqaDatabuttonOn, augmentedPopUpTorqaDatabuttonOff, false);
    HighlightWalk(augmentedList, [this](const engine::Ref<ItemList>& row) { CheckAugmentedPopUpButton(row); });
    ToListTop(containerAugmented);
}

// Works like OpenChooseAugmented, but potion slots have no locked state and a filled slot gets no
// special treatment: the popup depends only on whether there are potions to list.
void UiWorkshopMenu::OpenChoosePotion(int slotNumber) {
    PlayScreenSound(SFX::button);
    if (slotNumber < 0 || static_cast<std::size_t>(slotNumber) >= POTION_SLOTS) return;
    openedPotionSlot = slotNumber;
    if (lblPotionSelectedname) lblPotionSelectedname->SetText("");
    if (lblPotionSelectedDesc) lblPotionSelectedDesc->SetText("");
    workshop::DestroyCells(potionList);
    SetShown(buttonPotionPopUp, true);
    SetShown(containerPotionPopUp, true);
    SetShown(buttonRightPotion, true);
    SetShown(removePotionPopUp, false);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    potionList = workshop::MakeCells(itemListTemplateNoEvent, containerPotion,
                                     user ? user->Potions() : std::vector<std::shared_ptr<P_Item>>(), false);
    for (const engine::Ref<ItemList>& row : potionList) {
        row->SetBtnCallback(engine::Action<>(*this, [this, row] { CheckPotionPopUpButton(row); }));
        // Compared with all potion slots, so a potion in the other slot is marked as well.
        row->SetAlreadySelected(std::find(potionEquippedId.begin(), potionEquippedId.end(), row->ID()) != potionEquippedId.end());
        row->GetGameObject().SetActive(true);
    }
    if (potionList.empty()) {
        SetShown(buttonPotionPopUp, false);
        SetShown(containerPotionPopUp, false);
        OpenWorkShopPopUp(PopUpWorkshop::DontHavePotion);
    } else {
        OpenWorkShopPopUp(PopUpWorkshop::HavePotion);
        SetShown(buttonPotionPopUp, true);
        SetShown(buttonRightPotion, true);
        SetShown(removePotionPopUp, false);
    }
    // Reset before the walk for the same reason as in the chip popup: the row check can only
    // enable the button.
    SetUsable(equipButtonPotionOn, equipButtonPotionOff, false);
    HighlightWalk(potionList, [this](const engine::Ref<ItemList>& row) { CheckPotionPopUpButton(row); });
    ToListTop(containerPotion);
}

void UiWorkshopMenu::CheckAugmentedPopUpButton(engine::Ref<ItemList> row) {
    if (!row) return;
    workshop::Highlight(augmentedList, row);
    // Both popups share temporaryId. The select methods later equip whatever it holds, so it must
    // come from a row of the popup that is open; the walk at opening sets it when there are rows.
    temporaryId = row->ID();
    if (lblAugmentedName) lblAugmentedName->SetText(engine::text::ToUpper(row->Name()));
    if (lblAugmentedDesc) lblAugmentedDesc->SetText(row->Description());
    if (!row->IsAlreadySelected()) SetUsable(augmentedPopUpTorqaDatabuttonOn, augmentedPopUpTorqaDatabuttonOff, true);
}

void UiWorkshopMenu::CheckPotionPopUpButton(engine::Ref<ItemList> row) {
    if (!row) return;
    workshop::Highlight(potionList, row);
    temporaryId = row->ID();
    if (lblPotionSelectedname) lblPotionSelectedname->SetText(engine::text::ToUpper(row->Name()));
    if (lblPotionSelectedDesc) lblPotionSelectedDesc->SetText(row->Description());
    if (!row->IsAlreadySelected()) SetUsable(equipButtonPotionOn, equipButtonPotionOff, true);
}

// Puts the highlighted chip into the opened slot on screen and in augmentedEquippedId only. The
// server learns of it when SetAugmented is called.
void UiWorkshopMenu::SelectAugmentedChip() {
    PlayScreenSound(SFX::button);
    // A negative slot number becomes a huge unsigned value here, so the single comparison below
    // rejects it along with numbers that are too high.
    const auto slot = static_cast<std::size_t>(openedAugmentedSlot);
    if (slot >= CHIP_SLOTS) return;
    augmentedEquippedId[slot] = temporaryId;
    const std::shared_ptr<const P_Item> chip = ItemRecord(temporaryId);
    ShowIcon(At(augmentedIcon, slot), temporaryId);
    SetText(At(nameAugmentedChip, slot), chip ? chip->name : std::string());
}

void UiWorkshopMenu::EmptySlotAugmentedChip() {
    const auto slot = static_cast<std::size_t>(openedAugmentedSlot);
    if (slot >= CHIP_SLOTS) return;
    // The slot gets the empty marker rather than a blank string: DrawAugmentationSlots skips blank
    // values and would leave the old widgets standing.
    augmentedEquippedId[slot] = EMPTY_SLOT;
    if (const engine::Ref<engine::Image> icon = At(augmentedIcon, slot)) icon->sprite = ADD_SPRITE;
    SetText(At(nameAugmentedChip, slot), "");
}

// The potion counterpart of SelectAugmentedChip, which also keeps the item record in pItemPotion.
// The change is local until SetPotion sends it.
void UiWorkshopMenu::SelectEquipPotion() {
    PlayScreenSound(SFX::button);
    const auto slot = static_cast<std::size_t>(openedPotionSlot);
    if (slot >= POTION_SLOTS) return;
    potionEquippedId[slot] = temporaryId;
    pItemPotion[slot] = ItemRecord(temporaryId);
    ShowIcon(At(potionEquippedIcon, slot), temporaryId);
    SetText(At(potionEquippedName, slot), pItemPotion[slot] ? pItemPotion[slot]->name : std::string());
}

void UiWorkshopMenu::EmptySlotPotion() {
    const auto slot = static_cast<std::size_t>(openedPotionSlot);
    if (slot >= POTION_SLOTS) return;
    potionEquippedId[slot].clear();
    // The record is dropped together with the id so that pItemPotion does not describe a potion
    // that was taken out.
    pItemPotion[slot] = nullptr;
    if (const engine::Ref<engine::Image> icon = At(potionEquippedIcon, slot)) icon->sprite = ADD_SPRITE;
    SetText(At(potionEquippedName, slot), "");
}

void UiWorkshopMenu::SetAugmented() {
    Busy(true);
    // The slots are remembered as sent, because they can be edited again before the answer comes.
    // OnAugmentedChanged then confirms this copy rather than the newer edits.
    sentAugmentedId = augmentedEquippedId;
    const std::vector<std::string> slots(augmentedEquippedId.begin(), augmentedEquippedId.end());
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->SetAugmented(&slots);
    // The tutorial is told once the request has been made, not when the server accepts it.
    if (const engine::Ref<TutorialManager> tutorial = Tutorial()) tutorial->OnEquippedAugmented();
}

// Keeps no sent copy, unlike SetAugmented: if the server refuses, OnPotionsRefused restores the
// slots from the user data.
void UiWorkshopMenu::SetPotion() {
    Busy(true);
    const std::vector<std::string> slots(potionEquippedId.begin(), potionEquippedId.end());
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->UpdateEquippedItem(&slots);
    if (const engine::Ref<TutorialManager> tutorial = Tutorial()) tutorial->OnEquippedPotion();
}

void UiWorkshopMenu::SetEquipItems() {
    if (itemEquippedScrpt) itemEquippedScrpt->SetIcons();
    isEquippedItemInitiated = true;
}

void UiWorkshopMenu::UnlockAugmentedSlot() {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    // Having exactly the price is enough. No Bit is taken here; the deduction waits for the
    // callback to report that the slot was opened. Otherwise the player is offered the shop.
    if (user && user->Bit() >= priceSlot) {
        Busy(true);
        if (const engine::Ref<GameManager> game = GameManager::Instance())
            game->OpenSlotAugmented(engine::Action<bool>(*this, &UiWorkshopMenu::UnlockedAugmentedSlot));
        return;
    }
    if (ui)
        ui->ShowMessagePopUp(ControlLabel("lbl_not_enough_bit"), ControlLabel("lbl_get_more_bit"), ControlLabel("lbl_yes"),
                             ControlLabel("lbl_no"), engine::Action<>(*this, &UiWorkshopMenu::GoToShop), true, true, 0,
                             false, "", false, false);
}

// The loading state is handed on to the refresh callback. Without a GameManager no callback would
// come, so it is ended at once.
void UiWorkshopMenu::GoToShop() {
    Busy(true);
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->RefreshShop(engine::Action<bool>(*this, &UiWorkshopMenu::OnShopRefreshedToBit));
    else
        Busy(false);
}

void UiWorkshopMenu::OnShopRefreshedToBit(bool success) {
    // The top bar's Bit button leads to the same tab the same way.
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) header->OnShopRefreshedToBit(success);
    else Busy(false);
}

// Applies an unlock the server has granted; a refusal changes nothing here.
void UiWorkshopMenu::UnlockedAugmentedSlot(bool opened) {
    if (!opened) return;
    // The first locked slot opens, whatever the count of open slots says: a server record with
    // a gap would otherwise open a slot that is open already.
    const auto locked = std::find(augmentedEquippedId.begin(), augmentedEquippedId.end(), LOCKED_SLOT);
    // This test comes before the payment, so nothing is deducted when no locked slot is left.
    if (locked == augmentedEquippedId.end()) return;
    const auto slot = static_cast<std::size_t>(locked - augmentedEquippedId.begin());
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) user->SubstractBit(priceSlot);
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) header->SetData();
    augmentedEquippedId[slot] = EMPTY_SLOT;
    // The confirmed copy is opened as well. Otherwise a later refused save would roll the slot
    // back to locked although it has been paid for.
    confirmedAugmentedId[slot] = EMPTY_SLOT;
    if (const engine::Ref<engine::GameObject> lock = At(LockIconAugmented, slot)) lock->SetActive(false);
    ShowIcon(At(augmentedIcon, slot), "");
    SetText(At(nameAugmentedChip, slot), "");
    ActivateUnlockedAugmentedFx(static_cast<int>(slot));
    // Raised last; the next call of UnlockPrice works from this count.
    ++unlockedAugmentedSlot;
}

void UiWorkshopMenu::ActivateUnlockedAugmentedFx(int slot) {
    // Neither the effect nor its sound is played when the answer arrives with the workshop hidden;
    // the slot has been opened all the same.
    if (!IsShown()) return;
    const engine::Ref<engine::GameObject> fx = At(fxUnlockAugmented, static_cast<std::size_t>(slot));
    if (fx) fx->SetActive(true);
    PlayScreenSound(SFX::upgrade_torqa);
    StartRoutine(UnlockFxSteps(engine::Ref<UiWorkshopMenu>(*this), fx), "unlockFx");
}

void UiWorkshopMenu::FindAugmented() {
    PlayScreenSound(SFX::button);
    // The workshop's own popup frame is hidden first, so that it does not stay up together with
    // the navigation popup.
    SetShown(frameWorkshopPopUp, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowNavigationPopUp(FIND_CHIP);
}

void UiWorkshopMenu::FindPotion() {
    PlayScreenSound(SFX::button);
    SetShown(frameWorkshopPopUp, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowNavigationPopUp(FIND_POTION);
}

bool UiWorkshopMenu::IsEquipPotion() const {
    return std::any_of(potionEquippedId.begin(), potionEquippedId.end(), [](const std::string& id) { return !id.empty(); });
}

bool UiWorkshopMenu::IsEquipAugmentedChip() const {
    // IsChip is needed because open and locked slots hold markers: a test for non-empty strings,
    // as used for potions, would report a chip in every case.
    return std::any_of(augmentedEquippedId.begin(), augmentedEquippedId.end(), IsChip);
}

// Returns the raw slot value, so the caller may receive the empty or locked marker instead of a
// chip id. A slot out of range gives an empty string.
std::string UiWorkshopMenu::GetAugmentedIdList(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= CHIP_SLOTS) return {};
    return augmentedEquippedId[static_cast<std::size_t>(slot)];
}

// The starting state is two open slots and three locked ones. The current, confirmed and sent
// copies are set alike, so a refusal cannot bring back older chips. The count of unlocked slots
// and the potions are left alone.
void UiWorkshopMenu::ClearAugmented() {
    augmentedEquippedId = {EMPTY_SLOT, EMPTY_SLOT, LOCKED_SLOT, LOCKED_SLOT, LOCKED_SLOT};
    confirmedAugmentedId = augmentedEquippedId;
    sentAugmentedId = augmentedEquippedId;
}

void UiWorkshopMenu::SyncAugmented(const std::vector<P_AugChipEquipped>* idAugmented) {
    ClearAugmented();
    // Without a list the default slots stand, and unlockedAugmentedSlot and the potions keep their
    // values.
    if (!idAugmented) return;
    unlockedAugmentedSlot = 0;
    for (std::size_t i = 0; i < idAugmented->size() && i < CHIP_SLOTS; ++i) {
        const std::string& id = (*idAugmented)[i].obj.ItemID();
        // A blank entry keeps the default that ClearAugmented gave the slot and is not counted as
        // unlocked.
        if (id.empty()) continue;
        augmentedEquippedId[i] = id;
        // Empty slots count as unlocked too. A list of a chip, an empty marker and a locked marker
        // gives 2, and the last two slots keep their locked default.
        if (id != LOCKED_SLOT) ++unlockedAugmentedSlot;
    }
    // The server's list is now the agreed state, so all three copies are made equal again.
    confirmedAugmentedId = augmentedEquippedId;
    sentAugmentedId = augmentedEquippedId;
    ReadEquippedPotions(potionEquippedId);
}

void UiWorkshopMenu::OnAugmentedChanged(bool accepted) {
    if (accepted) {
        // Only what was sent becomes confirmed. If the player swapped a chip after sending, that
        // swap stays visible but a later refusal can still undo it.
        confirmedAugmentedId = sentAugmentedId;
        return;
    }
    // A refusal drops every chip change since the last confirmed state, including edits made after
    // sending, and redraws the slots.
    augmentedEquippedId = confirmedAugmentedId;
    sentAugmentedId = confirmedAugmentedId;
    DrawAugmentationSlots();
}

void UiWorkshopMenu::OnPotionsRefused() {
    // Cleared first because ReadEquippedPotions writes only the slots it has entries for; a
    // refused potion would otherwise stay in a slot that the user data leaves free.
    potionEquippedId = {};
    ReadEquippedPotions(potionEquippedId);
    DrawAugmentationSlots();
}
