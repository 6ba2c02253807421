/*
 * Runs the workshop screen: four tabs, a filtered item list, the frame for the selected item, its
 * popups, and the row and count changes when items are credited or spent. Show starts ShowSteps,
 * which leads to ChangeTab; the inventory and build tabs then go through ChangeInventoryTab to a
 * pass that switches rows on a few at a time. The passes share `currActiveViews`, and
 * `lastTabInventory` tells a running pass that its filter is out of date. After a change
 * CheckRightFrame picks the first visible row one step later. Credits and debits update the row
 * and the player's entry together.
 */
#include "ui/torqa/UiWorkshopMenu.h"

#include <algorithm>

#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Objects.h"
#include "engine/core/Routine.h"
#include "engine/core/TextHelper.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GameEnums.h"
#include "foundation/N_Constants.h"
#include "foundation/Util.h"
#include "platform/CrossPromotion.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenVisibility.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/meta/UiNotification.h"
#include "ui/torqa/ItemListWorkshop.h"
#include "ui/torqa/WorkshopRules.h"

using workshop::SetShown;
using Tab = UiWorkshopMenu::TabWorkshop;
using Filter = UiWorkshopMenu::TabInventory;
using PopUp = UiWorkshopMenu::PopUpWorkshop;

namespace {

engine::Ref<UIManager> Screens() { return UIManager::Instance(); }

// A handle can still point to a row whose object has been destroyed, so both are checked before a
// row is used.
bool Alive(const engine::Ref<ItemListWorkshop>& row) { return row && !row->GetGameObject().IsDestroyed(); }

// Looks at the row's own switch, not at its parents', so a row counts as shown even while the
// panel around it is hidden.
bool RowShown(const engine::Ref<ItemListWorkshop>& row) { return Alive(row) && row->GetGameObject().ActiveSelf(); }

void SetRowShown(const engine::Ref<ItemListWorkshop>& row, bool shown) {
    if (Alive(row)) row->GetGameObject().SetActive(shown);
}

/// Switches a toggle off only when it is on, so that no change is reported for one already off.
void SwitchOff(const engine::OptRef<engine::Toggle>& toggle) {
    if (toggle && toggle->IsOn()) toggle->SetIsOn(false);
}

// Unlike SwitchOff, this sets the value even when the toggle is already on.
void SwitchOn(const engine::OptRef<engine::Toggle>& toggle) {
    if (toggle) toggle->SetIsOn(true);
}

bool IsOn(const engine::OptRef<engine::Toggle>& toggle) { return toggle && toggle->IsOn(); }

void ToFront(const engine::OptRef<engine::Toggle>& toggle) {
    if (toggle && toggle->graphic) toggle->graphic->GetTransform().SetAsLastSibling();
}

void Play(const engine::OptRef<engine::Animator>& animator, const char* state) {
    if (animator) animator->Play(state);
}

/// One physics step (one frame while the game stands still), counted in seconds of steps.
constexpr double STEP_SECONDS = engine::Time::FIXED_STEP_NANOS / 1e9;

// The passes and deferred steps below run on the screen manager, which is never deactivated, so
// they go on while the workshop is hidden. They hold the workshop by handle and stop when it went.

engine::Routine WaitWhile(engine::Ref<UiWorkshopMenu> menu, bool UiWorkshopMenu::*flag, double limit) {
    // Waits until the flag clears, the workshop goes or `limit` seconds of steps have passed.
    // After the limit the caller goes on as if the flag were clear, so a pass that never finished
    // can't block the later ones for good.
    for (double waited = 0; menu && menu.Get()->*flag && waited < limit; waited += STEP_SECONDS) co_await ScreenStep();
}

// Makes the rows of the first build, two steps for each. The items are taken by value because the
// inventory may change during the waits; null items and battle tokens get no row.
engine::Routine InitViews(engine::Ref<UiWorkshopMenu> menu, std::vector<std::shared_ptr<P_Item>> items) {
    std::vector<engine::Ref<ItemListWorkshop>> rows;
    for (const std::shared_ptr<P_Item>& item : items) {
        if (!item || DataViewManager::IsValidBattleToken(item.get())) continue;
        if (!menu) co_return;
        const engine::Ref<ItemListWorkshop> row = menu->MakeRow();
        co_await ScreenStep();
        if (!menu) co_return;
        if (Alive(row)) {
            row->SetData(item, menu);
            rows.push_back(row);
        }
        co_await ScreenStep();
    }
    // The rows join the shared list together, after the last one is filled, so a look-up or filter
    // pass doesn't meet a half-made row.
    if (!menu) co_return;
    // Rows credited while the first build ran are already in the list, first.
    for (const engine::Ref<ItemListWorkshop>& row : rows) menu->currActiveViews.push_back(row);
}

// Shows all rows, and builds them first when that hasn't happened yet. `_showAllItemsOnTheLoop`
// keeps two of these passes from running side by side, so the exits that leave a live workshop
// must clear it.
engine::Routine ShowAllItemsPass(engine::Ref<UiWorkshopMenu> menu) {
    co_await WaitWhile(menu, &UiWorkshopMenu::_showAllItemsOnTheLoop, UiWorkshopMenu::ALL_PASS_WAIT);
    if (!menu) co_return;
    menu->_showAllItemsOnTheLoop = true;
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (!user) {
        menu->_showAllItemsOnTheLoop = false;
        co_return;
    }
    const bool firstBuild = !menu->isAllItemInitiated;
    if (firstBuild) {
        // Set before the build, not after it, so that no other pass starts a second one. ShowSteps
        // waits for the same flag and may therefore open the tab while rows are still being made;
        // the CheckRightFrame call at the end catches up with that.
        menu->isAllItemInitiated = true;
        co_await InitViews(menu, user->Inventory());
        if (!menu) co_return;
    }
    const bool shown = menu->IsShown();
    co_await ScreenStep();
    if (!menu) co_return;
    if (shown) {
        // A copy, because credits insert and debits erase rows while the loop waits. A row
        // destroyed in the meantime is skipped by the Alive check.
        const std::vector<engine::Ref<ItemListWorkshop>> rows = menu->currActiveViews;
        int count = 0;
        for (const engine::Ref<ItemListWorkshop>& row : rows) {
            // Stops when another filter has been chosen, which would otherwise get rows it doesn't
            // want.
            if (!menu || menu->lastTabInventory != Filter::All) break;
            if (!Alive(row)) continue;
            row->GetGameObject().SetActive(true);
            // The first row shown fills the description, so the frame has content before the other
            // rows follow.
            if (++count == 1) row->ShowDescription();
            // Pauses after each group of ALL_ROWS_A_STEP rows to spread the cost of switching them
            // on over several steps.
            if (count % UiWorkshopMenu::ALL_ROWS_A_STEP == 0) co_await ScreenStep();
        }
        if (!menu) co_return;
    }
    if (firstBuild) menu->CheckRightFrame();
    menu->_showAllItemsOnTheLoop = false;
}

// Shows the rows of one filter: waits for the pass before it, makes the rows if needed, hides them
// all, then switches the matching ones on in groups. The hiding comes first so that rows of the
// former filter don't stay.
engine::Routine ReinitItemPass(engine::Ref<UiWorkshopMenu> menu, Filter tab) {
    co_await WaitWhile(menu, &UiWorkshopMenu::_ReinitOnTheLoop, UiWorkshopMenu::FILTER_PASS_WAIT);
    if (!menu) co_return;
    menu->_ReinitOnTheLoop = true;
    if (!menu->isAllItemInitiated) {
        // Filtering needs rows to work on, so the first build is awaited inside this pass when no
        // one has started it.
        co_await ShowAllItemsPass(menu);
        if (!menu) co_return;
    }
    for (const engine::Ref<ItemListWorkshop>& row : menu->currActiveViews) SetRowShown(row, false);
    co_await ScreenStep();
    if (!menu) co_return;
    // Remembers the filter current at this point. The loop compares it with `lastTabInventory` and
    // gives up once the player has chosen another, whose own pass is waiting for the flag.
    menu->lastTabInventoryCompleted = menu->lastTabInventory;
    const bool buildTab = menu->tabWorkshopState == Tab::Build && tab != Filter::Torqa && tab != Filter::Misc;
    const std::vector<engine::Ref<ItemListWorkshop>> rows = menu->currActiveViews;
    bool abandoned = false;
    int count = 0;
    for (const engine::Ref<ItemListWorkshop>& row : rows) {
        if (!menu) co_return;
        if (!Alive(row) || !UiWorkshopMenu::InFilter(tab, row->GetItemTypeId(), row->GetId())) continue;
        if (menu->lastTabInventory != menu->lastTabInventoryCompleted) {
            abandoned = true;
            break;
        }
        row->GetGameObject().SetActive(true);
        if (++count == 1) row->ShowDescription();
        // The build tab lists blueprints, but the fragment is taken out again, as
        // EvaluateRightFrame doesn't accept it there either.
        if (buildTab && row->GetId() == UiWorkshopMenu::BLUEPRINT_FRAGMENT) row->GetGameObject().SetActive(false);
        if (count % UiWorkshopMenu::FILTER_ROWS_A_STEP == 0) co_await ScreenStep();
    }
    if (!menu) co_return;
    // An abandoned pass leaves the right-hand frame alone, since the pass for the newer filter
    // will set it.
    if (!abandoned) menu->CheckRightFrame();
    menu->_ReinitOnTheLoop = false;
}

// Makes the row for a newly credited item. Until it is filled and inserted, GetItemFromView
// doesn't find it, and further credits reach the player's entry only.
engine::Routine AddItemToView(engine::Ref<UiWorkshopMenu> menu, std::shared_ptr<P_Item> item) {
    if (!menu) co_return;
    const engine::Ref<ItemListWorkshop> row = menu->MakeRow();
    co_await ScreenStep();
    if (!menu || !Alive(row)) co_return;
    row->SetData(item, menu);
    co_await ScreenStep();
    if (!menu || !Alive(row)) co_return;
    // First in the list and first among the siblings, so the order searched by EvaluateRightFrame
    // agrees with the order on screen.
    menu->currActiveViews.insert(menu->currActiveViews.begin(), row);
    row->GetTransform().SetAsFirstSibling();
    row->GetGameObject().SetActive(true);
    // In the tutorial the credited row counts as the built list: ShowSteps stops waiting, and
    // later passes skip the first build.
    if (workshop::InTutorial() && !menu->isAllItemInitiated) menu->isAllItemInitiated = true;
}

// Waits one step so that rows switched or dropped in the current step are settled before one is
// chosen. The frame is hidden first and comes back only if a row qualifies.
engine::Routine CheckRightFrameStep(engine::Ref<UiWorkshopMenu> menu) {
    co_await ScreenStep();
    if (!menu) co_return;
    SetShown(menu->itemRightFrame, false);
    menu->EvaluateRightFrame();
}

// Opens the screen piece by piece over several steps and chooses the tab last. The wait for the
// rows has no limit, so the screen stays without a tab until something marks them as built.
engine::Routine ShowSteps(engine::Ref<UiWorkshopMenu> menu, Tab tab) {
    while (menu && !menu->isAllItemInitiated) co_await ScreenStep();
    if (!menu) co_return;
    SetShown(menu->itemRightFrame, true);
    co_await ScreenStep();
    if (!menu) co_return;
    SetShown(menu->containerItem, true);
    co_await ScreenStep();
    if (!menu) co_return;
    Play(menu->leftButtonAnimator, "WorkshopLeftButton");
    SetShown(menu->vfxItemList, false);
    co_await ScreenStep();
    if (!menu) co_return;
    if (const engine::Ref<UIManager> ui = Screens()) ui->intTabWorkShopMenu = static_cast<int>(tab);
    menu->ChangeTab(tab);
}

// `framed` is false for GotEnergy, which doesn't open the popup object, so there is no popup state
// to check for it.
engine::Routine PopUpBackStep(engine::Ref<UiWorkshopMenu> menu, bool framed) {
    co_await ScreenStep();
    const engine::Ref<UIManager> ui = Screens();
    if (!menu || !ui) co_return;
    // A popup closed within that step keeps no dimmer and no back action behind it.
    if (framed && (!menu->workshopPopUp || !menu->workshopPopUp->GetGameObject().ActiveSelf())) co_return;
    ui->makeDimmerForPopup();
    ui->SetBackButtonDevice(engine::Action<>(*menu, &UiWorkshopMenu::ClosePopUp));
}

} // namespace

void UiWorkshopMenu::OnDisable() {
    // An unlock effect whose second ran out while the screen was hidden goes with the screen.
    for (const engine::Ref<engine::GameObject>& fx : fxUnlockAugmented)
        if (fx) fx->SetActive(false);
    // With both reset to NONE, opening the same tab and filter again counts as a change. Otherwise
    // ChangeTab and ChangeInventoryTab would return at once and the reopened screen would not be
    // set up.
    lastTabWorkshop = Tab::NONE;
    lastTabInventory = Filter::NONE;
    SetShown(containerItem, false);
}

// Shows the screen at once and leaves the tab to ShowSteps on the screen manager. The back actions
// are set beforehand, so the player can leave while the rows are still being made.
void UiWorkshopMenu::Show(TabWorkshop tab) {
    const engine::Ref<UIManager> ui = Screens();
    if (ui && ui->GetHomeUI()) {
        ui->SetBtnBackCallback(engine::Action<>(*this, &UiWorkshopMenu::Back));
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiWorkshopMenu::Back));
    }
    SetScreenShown(*this, true);
    if (ui) ui->StartRoutine(ShowSteps(engine::Ref<UiWorkshopMenu>(*this), tab));
}

void UiWorkshopMenu::Hide() {
    PlayScreenSound(SFX::back_button);
    SetScreenShown(*this, false);
}

bool UiWorkshopMenu::IsShown() const { return IsScreenShown(*this); }

void UiWorkshopMenu::Back() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->BackToMenu();
}

namespace {

// Tapping the open tab does nothing, not even a sound. `intTabWorkShopMenu` gets the new tab
// before ChangeTab runs, as it does in ShowSteps.
void OpenTab(UiWorkshopMenu& menu, Tab tab) {
    if (menu.tabWorkshopState == tab) return;
    if (const engine::Ref<UIManager> ui = Screens()) ui->intTabWorkShopMenu = static_cast<int>(tab);
    menu.ChangeTab(tab);
}

} // namespace

void UiWorkshopMenu::OpenInventory() { OpenTab(*this, Tab::Inventory); }
void UiWorkshopMenu::OpenConvert() { OpenTab(*this, Tab::Convert); }
void UiWorkshopMenu::OpenBuild() { OpenTab(*this, Tab::Build); }
void UiWorkshopMenu::OpenAugmentation() { OpenTab(*this, Tab::Augmentation); }

// Sets the panels, toggles and filter bars for one tab. The toggles switched here can call
// OnFilterToggled, which acts only while the inventory panel is active, so the order of panels and
// toggles decides whether a filter opens.
void UiWorkshopMenu::ChangeTab(TabWorkshop tab) {
    if (tab == lastTabWorkshop) return;
    lastTabWorkshop = tab;
    PlayScreenSound(SFX::button);
    const engine::Ref<UIManager> ui = Screens();
    // The device's back action is empty while the panels change and is set to Back again at the
    // end.
    if (ui) ui->SetBackButtonDevice({});
    tabWorkshopState = tab;
    const bool tutorial = workshop::InTutorial();
    switch (tab) {
    case Tab::Inventory:
        SetGlowButton(0);
        SetShown(inventoryTab, true);
        SwitchOn(toggleAll);
        SetShown(inventoryNotification, true);
        for (const auto* toggle : {&togglePotion, &toggleTorqa, &toggleBlueprint, &toggleAugmented, &togglePack})
            SwitchOff(*toggle);
        for (const auto* tabPanel : {&convertTab, &buildTab, &augmentationTab}) SetShown(*tabPanel, false);
        for (const auto* bar : {&toggleInventory, &inventoryToggleOff, &inventoryToggleOn}) SetShown(*bar, true);
        SetShown(inventoryToggleJustBlueprint, false);
        SetShown(inventoryToggleJustTools, false);
        // If the toggle above has already opened this filter, ChangeInventoryTab finds it
        // unchanged and no second pass starts.
        OpenInventoryAll();
        Play(inventoryAnimator, "WorkshopInventoryShow");
        break;
    case Tab::Convert:
        SetGlowButton(1);
        // The inventory panel goes first, so that the toggles switched here open no filter.
        SetShown(inventoryTab, false);
        for (const auto* toggle : {&toggleAll, &toggleTorqa, &toggleBlueprint}) SwitchOff(*toggle);
        SwitchOn(togglePotion);
        SwitchOff(togglePack);
        SwitchOff(toggleAugmented);
        SetShown(convertTab, true);
        SetShown(buildTab, false);
        SetShown(augmentationTab, false);
        ClearConvertData();
        break;
    case Tab::Build: {
        SetGlowButton(2);
        SetShown(inventoryNotification, false);
        for (const auto* toggle : {&toggleAll, &toggleTorqa, &togglePotion, &togglePack, &toggleAugmented})
            SwitchOff(*toggle);
        SwitchOn(toggleBlueprint);
        // The build tab reuses the inventory panel with the blueprint filter; `buildTab` itself
        // stays hidden here.
        SetShown(inventoryTab, true);
        SetShown(convertTab, false);
        SetShown(buildTab, false);
        SetShown(inventoryToggleOff, false);
        SetShown(inventoryToggleOn, false);
        SetShown(inventoryToggleJustBlueprint, true);
        SetShown(inventoryToggleJustTools, false);
        SetShown(augmentationTab, false);
        SetShown(toggleInventory, false);
        // Takes the fragment out of the rows already on screen. ReinitItemPass does the same for
        // the rows it switches on later.
        if (const engine::Ref<ItemListWorkshop> fragment = GetItemFromView(BLUEPRINT_FRAGMENT))
            fragment->GetGameObject().SetActive(false);
        if (tutorial)
            if (const engine::Ref<ItemListWorkshop> blueprint = GetItemFromView(TUTORIAL_BLUEPRINT))
                blueprint->GetGameObject().SetActive(true);
        Play(inventoryAnimator, "WorkshopInventoryShow");
        SetShown(fxArrowBuldButtonTutorial, tutorial);
        // Opened directly, because OnFilterToggled ignores the toggle while the inventory panel is
        // hidden, as it is when coming from the convert tab.
        OpenInventoryBlueprint();
        // Needed when the filter is Blueprint already, for example after Build, Convert and Build
        // again: ChangeInventoryTab then returns early without checking the frame.
        CheckRightFrame();
        break;
    }
    case Tab::Augmentation:
        // The buttons for empty slots are hidden during the tutorial.
        SetShown(emptyButtonAugmented, !tutorial);
        SetShown(emptyButtonPotion, !tutorial);
        SetGlowButton(3);
        SwitchOff(toggleAll);
        SetShown(inventoryTab, false);
        SetShown(convertTab, false);
        SetShown(buildTab, false);
        SetShown(augmentationTab, true);
        DrawAugmentationSlots();
        break;
    default: break;
    }
    if (ui) ui->SetBackButtonDevice(engine::Action<>(*this, &UiWorkshopMenu::Back));
}

// Marks the side button of the open tab: 0 inventory, 1 convert, 2 build, 3 augmentation. The
// chosen button stands at x -10.5 and the others at -30.5, so it sticks out by 20; y is kept.
// Buttons missing from either list are skipped.
void UiWorkshopMenu::SetGlowButton(int index) {
    for (std::size_t i = 0; i < glowButton.size(); ++i) {
        const bool chosen = static_cast<int>(i) == index;
        if (i < leftButton.size() && leftButton[i]) {
            const glm::vec2 at = leftButton[i]->anchoredPosition;
            leftButton[i]->anchoredPosition = {chosen ? -10.5f : -30.5f, at.y};
        }
        if (glowButton[i]) glowButton[i]->SetActive(chosen);
    }
}

// This and the next six methods play the click first, so it sounds even when the filter is already
// open and ChangeInventoryTab does nothing.
void UiWorkshopMenu::OpenInventoryAll() {
    PlayScreenSound(SFX::button);
    ChangeInventoryTab(Filter::All);
}
void UiWorkshopMenu::OpenInventoryPotion() {
    PlayScreenSound(SFX::button);
    ChangeInventoryTab(Filter::Potion);
}
void UiWorkshopMenu::OpenInventoryTorqa() {
    PlayScreenSound(SFX::button);
    ChangeInventoryTab(Filter::Torqa);
}
void UiWorkshopMenu::OpenInventoryAugmentation() {
    PlayScreenSound(SFX::button);
    ChangeInventoryTab(Filter::AugmentedChip);
}
void UiWorkshopMenu::OpenInventoryBlueprint() {
    PlayScreenSound(SFX::button);
    ChangeInventoryTab(Filter::Blueprint);
}
void UiWorkshopMenu::OpenInventoryPack() {
    PlayScreenSound(SFX::button);
    ChangeInventoryTab(Filter::Pack);
}
void UiWorkshopMenu::OpenInventoryTools() {
    PlayScreenSound(SFX::button);
    ChangeInventoryTab(Filter::Misc);
}

// Handles the filter toggles in one place. Reports of a toggle going off are ignored, because
// switching filters gives one off and one on; the toggle now on decides which filter opens.
void UiWorkshopMenu::OnFilterToggled(bool isOn) {
    if (!isOn || !inventoryTab || !inventoryTab->ActiveInHierarchy()) return;
    const struct {
        const engine::OptRef<engine::Toggle>& toggle;
        Filter filter;
        void (UiWorkshopMenu::*open)();
    } filters[] = {{toggleAll, Filter::All, &UiWorkshopMenu::OpenInventoryAll},
                   {togglePotion, Filter::Potion, &UiWorkshopMenu::OpenInventoryPotion},
                   {toggleTorqa, Filter::Torqa, &UiWorkshopMenu::OpenInventoryTorqa},
                   {toggleAugmented, Filter::AugmentedChip, &UiWorkshopMenu::OpenInventoryAugmentation},
                   {toggleBlueprint, Filter::Blueprint, &UiWorkshopMenu::OpenInventoryBlueprint},
                   {togglePack, Filter::Pack, &UiWorkshopMenu::OpenInventoryPack}};
    for (const auto& f : filters) {
        if (!IsOn(f.toggle)) continue;
        // The first toggle found on ends the search. If its filter is open already, nothing
        // happens, so switching toggles from code doesn't repeat a pass.
        if (f.filter != lastTabInventory) (this->*f.open)();
        return;
    }
    // The group's one other toggle, which has no field of its own, is the tools filter's.
    if (lastTabInventory != Filter::Misc) OpenInventoryTools();
}

// Makes `tab` the current filter, starts the pass that shows its rows and lights its label.
// Choosing the current filter again does nothing.
void UiWorkshopMenu::ChangeInventoryTab(TabInventory tab) {
    if (tab == lastTabInventory) return;
    // Stored before the new pass starts, because a pass still running compares this value to learn
    // that it should stop.
    lastTabInventory = tab;
    for (const auto* label : {&labelToggleAllOn, &labelTogglePackOn, &labelTogglePotionOn, &labelToggleTorqaOn,
                              &labelToggleAugmentedOn, &labelToggleBlueprintOn, &labelToggleToolsOn})
        SetShown(*label, false);
    SetShown(useToolsButton, false);
    tabInventory = tab;
    const auto filterPass = [this, tab](const engine::OptRef<engine::Toggle>& toggle,
                                        const engine::OptRef<engine::GameObject>& label, bool on) {
        // A filter whose toggle is off gets no pass and no label, although it is stored as the
        // current one.
        if (!on) return;
        ReinitItem(tab);
        ToFront(toggle);
        SetShown(label, true);
    };
    switch (tab) {
    case Filter::Potion: filterPass(togglePotion, labelTogglePotionOn, IsOn(togglePotion)); break;
    case Filter::Torqa: filterPass(toggleTorqa, labelToggleTorqaOn, IsOn(toggleTorqa)); break;
    case Filter::AugmentedChip: filterPass(toggleAugmented, labelToggleAugmentedOn, IsOn(toggleAugmented)); break;
    case Filter::Pack: filterPass(togglePack, labelTogglePackOn, IsOn(togglePack)); break;
    case Filter::Blueprint:
        // The tutorial opens the blueprint filter even when its toggle isn't on.
        filterPass(toggleBlueprint, labelToggleBlueprintOn, IsOn(toggleBlueprint) || workshop::InTutorial());
        break;
    case Filter::All:
        showAllItems();
        ToFront(toggleAll);
        SetShown(labelToggleAllOn, true);
        break;
    case Filter::Misc:
        ReinitItem(tab);
        // Sets the buttons for tools at once, ahead of the row; when a row comes into the frame,
        // CheckInventoryButton sets them by its item.
        for (const auto* button : {&buildButton, &unpackButton, &sellButton}) SetShown(*button, false);
        SetShown(useToolsButton, true);
        SetShown(labelToggleToolsOn, true);
        break;
    default: break;
    }
    // Runs a step later, while the pass may still be showing rows. A pass that completes its
    // filter checks again, so the frame ends up on a row of the final list.
    CheckRightFrame();
}

void UiWorkshopMenu::CheckRightFrame() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->StartRoutine(CheckRightFrameStep(engine::Ref<UiWorkshopMenu>(*this)));
}

// The starting look for each evaluation: notices on, item frame off. TakeRowIntoFrame reverses it
// when a row is found. The build and inventory tabs have separate notices, and one is switched off
// as the other goes on.
void UiWorkshopMenu::ShowEmptyLook() {
    if (tabWorkshopState == Tab::Build) {
        SetShown(haveNoItem, false);
        SetShown(haveNoItemBlueprint, true);
    } else if (tabWorkshopState == Tab::Inventory) {
        SetShown(haveNoItemBlueprint, false);
        SetShown(haveNoItem, true);
    }
    SetShown(vovozuvEmptyInventory, true);
    SetShown(frameItem, false);
    SetShown(itemRightFrame, false);
}

// Makes `row` the selected item: it hides the notices, marks the item as seen, then fills the
// frame, the selection and the buttons and moves the highlight onto the row.
void UiWorkshopMenu::TakeRowIntoFrame(ItemListWorkshop& row) {
    for (const auto* notice : {&haveNoItemBlueprint, &haveNoItem, &vovozuvEmptyInventory}) SetShown(*notice, false);
    SetShown(frameItem, true);
    SetShown(itemRightFrame, true);
    row.SetOpenetInt(1);
    // 1 marks the id as seen; AddItemToInventory writes 0 when the item is credited again. This
    // happens even for a row without an item, which then leaves the texts and the selection as
    // they were.
    workshop::WriteSeen(row.GetId(), 1);
    if (!row.GetPItem()) return;
    const P_Item& item = *row.GetPItem();
    SetRightFrameInventory(item.name, item.description, std::to_string(item.quantity), item.id);
    SetItemSelectedId(item.id);
    CheckInventoryButton(row.GetItemTypeId(), item.id);
    MoveVfxOnto(row.GetTransform());
}

// Chooses what the right-hand frame shows, starting from the empty look. Only the build and
// inventory tabs have such a frame, so the other tabs keep the empty state.
void UiWorkshopMenu::EvaluateRightFrame() {
    ShowEmptyLook();
    if (currActiveViews.empty()) return;
    const bool build = tabWorkshopState == Tab::Build;
    if (!build && tabWorkshopState != Tab::Inventory) return;
    const bool tutorial = workshop::InTutorial();
    // In the tutorial the blueprint is selected even if no row is visible yet and the method
    // returns below.
    if (build && tutorial) itemSelectedId = TUTORIAL_BLUEPRINT;
    // Takes the first visible row in list order. With rows A hidden, B and C shown, B is selected;
    // in the build tab a fragment row is passed over.
    const auto first = std::find_if(currActiveViews.begin(), currActiveViews.end(), [build](const auto& row) {
        return RowShown(row) && !(build && row->GetId() == BLUEPRINT_FRAGMENT);
    });
    if (first == currActiveViews.end()) return;
    TakeRowIntoFrame(**first);
    if (!build || !tutorial) return;
    // TakeRowIntoFrame has just selected whichever row came first, so the tutorial's blueprint is
    // put back, together with its text and an amount of "1".
    itemSelectedId = TUTORIAL_BLUEPRINT;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (const std::shared_ptr<const P_Item> blueprint = views ? views->GetItemByID(TUTORIAL_BLUEPRINT) : nullptr)
        SetRightFrameInventory(blueprint->name, blueprint->description, "1", TUTORIAL_BLUEPRINT);
}

// Fills the frame's texts and icon. The strings are taken by value because the labels are written
// later by routines; these start only while the screen is shown, but the icon is set in either
// case.
void UiWorkshopMenu::SetRightFrameInventory(std::string name, std::string desc, std::string amount, std::string itemId) {
    SetShown(itemRightFrame, true);
    const bool shown = IsShown();
    if (shown && itemName) StartRoutine(workshop::WriteTextLater(itemName, engine::text::ToUpper(name)), "text");
    if (itemName) {
        itemName->GetGameObject().SetActive(false);
        itemName->GetGameObject().SetActive(true);
    }
    if (shown && itemDescription) StartRoutine(workshop::WriteTextLater(itemDescription, std::move(desc)), "text");
    if (shown && amountLabel) StartRoutine(workshop::WriteTextLater(amountLabel, std::move(amount)), "text");
    workshop::SetItemSprite(itemIcon, itemId);
}

void UiWorkshopMenu::CheckInventoryButton(int itemType, std::string itemId) {
    const std::optional<workshop::InventoryButtons> buttons =
        workshop::ButtonsFor(itemType, itemId, static_cast<int>(tabWorkshopState));
    // Without a rule for this item and tab the buttons stay as they are. With one, all six are set
    // together, so no button of the previous item is left.
    if (!buttons) return;
    SetShown(useButton, buttons->use);
    SetShown(buildButton, buttons->build);
    SetShown(unpackButton, buttons->unpack);
    SetShown(sellButton, buttons->sell);
    SetShown(useToolsButton, buttons->useTools);
    SetShown(updateGameButton, buttons->updateGame);
}

// Opens one popup: it clears the back action, brings the shared popup object to the front, hides
// all panels and then shows the one asked for. The dimmer and the closing action follow one step
// later in PopUpBackStep.
void UiWorkshopMenu::OpenWorkShopPopUp(PopUpWorkshop popUp) {
    const engine::Ref<UIManager> ui = Screens();
    if (ui) ui->SetBackButtonDevice({});
    // GotEnergy plays an effect on the header instead of opening a popup, so the popup object and
    // `popUpState` stay untouched.
    if (popUp != PopUp::GotEnergy) {
        if (workshopPopUp) {
            // The popup moves from the workshop to the canvas and becomes the last child, which
            // places it over the other children there. ClosePopUp moves it back.
            if (ui && ui->canvas) workshopPopUp->SetParent(engine::Ref<engine::Transform>(ui->canvas->GetTransform()), false);
            workshopPopUp->SetAsLastSibling();
            workshopPopUp->GetGameObject().SetActive(true);
        }
        popUpState = popUp;
        Play(workshopPopupAnimator, "OpenWorkshopPopup");
    }
    SetShown(frameWorkshopPopUp, false);
    const engine::OptRef<engine::GameObject>* panels[] = {
        &sellPopUp, &youGotPopUp, &unpackPopUp, &soldPopUp, &haveRandomBlueprintPopUp, &haveTorqaDataPopUp,
        &haveAugmentedPopUp, &havePotionPopUp, &dontHaveRandomBlueprintPopUp, &dontHaveTorqaDataPopUp,
        &dontHaveAugmentedPopUp, &dontHavePotionPopUp, &gotConvertPopUp, &unlockAugmentedSlot};
    // All panels go off first, because they share one popup object and the panel of an earlier
    // popup may still be on.
    for (const auto* panel : panels) SetShown(*panel, false);
    const auto open = [this](const engine::OptRef<engine::GameObject>& panel) {
        SetShown(frameWorkshopPopUp, true);
        SetShown(panel, true);
    };
    switch (popUp) {
    case PopUp::Sell: open(sellPopUp); break;
    case PopUp::YouGot: open(youGotPopUp); break;
    case PopUp::Unpack: {
        open(unpackPopUp);
        // The unpack panel describes the selected item, so the selection has to be made before
        // this popup is opened.
        workshop::SetItemSprite(unpackIcon, itemSelectedId);
        const engine::Ref<DataViewManager> views = DataViewManager::Instance();
        const std::shared_ptr<const P_Item> item = views ? views->GetItemByID(itemSelectedId) : nullptr;
        if (unpackName && item) unpackName->SetText(engine::text::ToUpper(item->name));
        break;
    }
    case PopUp::GotEnergy:
        if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) header->ActivateGotEnergyFx();
        break;
    // The sold panel appears without the common frame, which the other panels get through `open`.
    case PopUp::Sold: SetShown(soldPopUp, true); break;
    case PopUp::HaveConvertSelectBlueprint: open(haveRandomBlueprintPopUp); break;
    case PopUp::HaveConvertSelectTorqaData: open(haveTorqaDataPopUp); break;
    case PopUp::HaveAugmented: open(haveAugmentedPopUp); break;
    case PopUp::HavePotion: open(havePotionPopUp); break;
    case PopUp::GotConvert:
        open(gotConvertPopUp);
        // The tutorial offers just the okay button here, and normal play offers the build button.
        SetShown(okayButtonGetConvert, workshop::InTutorial());
        SetShown(buildButtonGetConvert, !workshop::InTutorial());
        break;
    case PopUp::UnlockAugmentedSlot: open(unlockAugmentedSlot); break;
    case PopUp::DontHaveConvertSelectBlueprint: open(dontHaveRandomBlueprintPopUp); break;
    case PopUp::DontHaveConvertSelectTorqaData: open(dontHaveTorqaDataPopUp); break;
    case PopUp::DontHaveAugmented: open(dontHaveAugmentedPopUp); break;
    case PopUp::DontHavePotion: open(dontHavePotionPopUp); break;
    }
    if (ui) ui->StartRoutine(PopUpBackStep(engine::Ref<UiWorkshopMenu>(*this), popUp != PopUp::GotEnergy));
}

// Undoes OpenWorkShopPopUp: the object is hidden and returned to the workshop, the tutorial is
// told, the device's back action leads to Back again and the dimmer goes.
void UiWorkshopMenu::ClosePopUp() {
    PlayScreenSound(SFX::back_button);
    if (workshopPopUp) {
        workshopPopUp->GetGameObject().SetActive(false);
        workshopPopUp->SetParent(engine::Ref<engine::Transform>(GetTransform()), false);
        workshopPopUp->SetAsLastSibling();
    }
    Play(workshopPopupAnimator, "CloseWorkshopPopup");
    const engine::Ref<GameManager> game = GameManager::Instance();
    if (game && game->isTutorial && game->tutorialManager) game->tutorialManager->CheckClosePopUpStateTutorial();
    if (const engine::Ref<UIManager> ui = Screens()) {
        ui->SetBackButtonDevice(engine::Action<>(*this, &UiWorkshopMenu::Back));
        ui->RemoveDimmerForPopup();
    }
}

// Puts new-item badges on the places where an item of this kind can be found. Nothing is shown in
// the tutorial or up to phase 7; badges begin with phase 8.
void UiWorkshopMenu::ShowNotification(int itemTypeID) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    if (workshop::InTutorial() || !user || user->TutorialPhase() <= 7) return;
    using By = NotificationManager::DisableBy;
    const auto byToggle = [](const engine::OptRef<engine::GameObject>& anchor, const engine::OptRef<engine::Toggle>& toggle) {
        NotificationManager::SetNotification(anchor, By::ByToggle, 0, {}, toggle);
    };
    const auto byClick = [](const engine::OptRef<engine::GameObject>& anchor, const engine::OptRef<engine::Button>& button) {
        NotificationManager::SetNotification(anchor, By::ByClick, 0, button);
    };
    switch (static_cast<ItemType>(itemTypeID)) {
    case ItemType::Consumable: byToggle(notificationPotion, toggleNotificationPotion); break;
    case ItemType::Part: byToggle(notificationTorqa, toggleNotificationTorqa); break;
    case ItemType::Blueprint:
        // A blueprint matters in several places, so it gets four badges: on its filter, in the
        // convert panel and on the convert and build tabs. The three ways of clearing them are the
        // toggle, the click and the disabling of the badge's object.
        byToggle(notificationBlueprint, toggleNotificationBlueprint);
        NotificationManager::SetNotification(notificationConvertBlueprint, By::ByOnDisable, 0);
        byClick(notificationTabConvert, buttonNotificationTabConvert);
        byClick(notificationTabBuild, buttonNotificationTabBuild);
        break;
    case ItemType::TorqaData:
        // Torqa data uses the same filter badge as parts and adds two for the convert tab.
        byToggle(notificationTorqa, toggleNotificationTorqa);
        NotificationManager::SetNotification(notificationConvertTorqaData, By::ByOnDisable, 0);
        byClick(notificationTabConvert, buttonNotificationTabConvert);
        break;
    case ItemType::AugmentedChip: byToggle(notificationAugmented, toggleNotificationAugmented); break;
    case ItemType::Pack: byToggle(notificationPack, toggleNotificationPack); break;
    default: break;
    }
}

// Makes the highlight a child of the row, so that it moves with the row when the list scrolls. It
// also means the highlight would go with a destroyed row unless HideVfxButton takes it off first.
void UiWorkshopMenu::MoveVfxOnto(engine::Transform& row) {
    if (!vfxItemList) return;
    engine::Transform& vfx = vfxItemList->GetTransform();
    vfx.SetParent(engine::Ref<engine::Transform>(row), false);
    vfx.localPosition = {0.0f, -35.0f, 0.0f};
    // A screen object keeps its place by its anchored position, which the re-parenting kept.
    if (const engine::Ref<engine::RectTransform> rect = vfxItemList->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {0.0f, -35.0f};
    // Index 2 puts the highlight after the row's first two children and before the later ones.
    vfx.SetSiblingIndex(2);
    vfxItemList->SetActive(true);
    vfx.localScale = {75.0f, 75.0f, 75.0f};
}

// Returns the highlight to the workshop and hides it. LogOut and SubstractViews call this before
// rows can be destroyed, which keeps the one highlight object for later rows.
void UiWorkshopMenu::HideVfxButton() {
    if (!vfxItemList) return;
    engine::Transform& vfx = vfxItemList->GetTransform();
    vfx.SetParent(engine::Ref<engine::Transform>(GetTransform()), false);
    vfx.localPosition = {0.0f, -35.0f, 0.0f};
    vfx.SetSiblingIndex(2);
    vfxItemList->SetActive(false);
}

void UiWorkshopMenu::UpdateGame() {
    PlayScreenSound(SFX::button);
    CrossPromotion::OpenAddress(server::Util::GetURLUpdate());
}

// Puts the workshop back to its state before any player's items were loaded. The highlight is
// taken off its row before the rows are destroyed.
void UiWorkshopMenu::LogOut() {
    HideVfxButton();
    // Makes the next pass build the rows again from the inventory of whoever is logged in then.
    isAllItemInitiated = false;
    itemSelectedId.clear();
    temporaryId.clear();
    ClearList(currActiveViews);
    currActiveViews.clear();
    ClearAugmented();
    potionEquippedId = {};
    unlockedAugmentedSlot = 0;
    priceSlot = 0;
    openedAugmentedSlot = 0;
    openedPotionSlot = 0;
    convertSpend.reset();
    isEquippedItemInitiated = false;
    popUpState = PopUp::Sell;
    tabWorkshopState = Tab::Inventory;
    tabInventory = Filter::All;
    doUserActivity = DoUserActivity::Sell;
}

// Selects an item by id and keeps its type beside it. An id that isn't in the tables leaves the
// earlier selection in place, and an item without a type gets type 0.
void UiWorkshopMenu::SetItemSelectedId(std::string id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<const P_Item> item = views ? views->GetItemByID(id) : nullptr;
    // The look-up stands in "IM993" for an id the tables lack: that is no item to select.
    if (!item || (item->id != id && item->id == DataViewManager::FALLBACK_ITEM)) return;
    itemSelectedId = std::move(id);
    itemSelectedType = item->type ? item->type->id : 0;
}

// Turns a tab index into an item kind through the table: 1 gives 8, for instance. Indices outside
// 0 to 6 give 0, the same value as index 5, so a result of 0 doesn't tell the two apart.
int UiWorkshopMenu::GetItemType(int tab) {
    static constexpr int KINDS[] = {1, 8, 9, 6, 10, 0, 12};
    return tab >= 0 && tab < static_cast<int>(std::size(KINDS)) ? KINDS[tab] : 0;
}

// Decides whether a row belongs to a filter by its kind. Kinds named in no case, such as torqa
// data, appear under All.
bool UiWorkshopMenu::InFilter(TabInventory tab, int kind, const std::string& id) {
    switch (tab) {
    case Filter::Potion: return kind == static_cast<int>(ItemType::Consumable);
    case Filter::Torqa: return kind == static_cast<int>(ItemType::Part);
    case Filter::AugmentedChip: return kind == static_cast<int>(ItemType::AugmentedChip);
    case Filter::Blueprint: return kind == static_cast<int>(ItemType::Blueprint);
    case Filter::Pack: return kind == static_cast<int>(ItemType::Pack);
    case Filter::All: return true;
    case Filter::Misc:
        // The tools filter joins two kinds and adds the rename ticket by its id, whatever its
        // kind.
        return kind == static_cast<int>(ItemType::Vovozuv) || kind == static_cast<int>(ItemType::Trail) ||
               id == N_Constants::RENAME_TICKET;
    default: return false;
    }
}

void UiWorkshopMenu::showAllItems() {
    if (const engine::Ref<UIManager> ui = Screens()) ui->StartRoutine(ShowAllItemsPass(engine::Ref<UiWorkshopMenu>(*this)));
}

void UiWorkshopMenu::ReinitItem(TabInventory tab) {
    if (const engine::Ref<UIManager> ui = Screens()) ui->StartRoutine(ReinitItemPass(engine::Ref<UiWorkshopMenu>(*this), tab));
}

// Gives an empty handle when the template, the container or the row component is missing. Callers
// test the row with Alive after their next step before filling it.
engine::Ref<ItemListWorkshop> UiWorkshopMenu::MakeRow() {
    if (!itemsListTemplate || !container) return {};
    const engine::Ref<engine::GameObject> copy = engine::Instantiate(itemsListTemplate->GetGameObject(), engine::Ref<engine::Transform>(container));
    return copy ? copy->GetComponent<ItemListWorkshop>() : engine::Ref<ItemListWorkshop>();
}

// Credits an item by its kind. Crystals go to the player's crystal count, currency and energy
// items only refresh the header here, a new item gets an entry and a row, and a known one goes
// through AddItem.
void UiWorkshopMenu::AddItemToInventory(const std::shared_ptr<const P_Item>& itm, int quantity) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (!itm || !user) return;
    const bool crystal = DataViewManager::IsValidCrystal(itm->id);
    const bool bitOrEnergy = views && (views->IsValidCurrencyItem(itm->id) || views->IsValidEnergyItem(itm->id));
    if (!crystal && !bitOrEnergy) {
        // 0 marks the item as not yet seen; TakeRowIntoFrame sets it to 1 when the item comes into
        // the frame.
        workshop::WriteSeen(itm->id, 0);
        if (!user->GetItemById(itm->id)) {
            HideVfxButton();
            // The inventory keeps its own count: the shared table record stays as it is.
            const std::shared_ptr<P_Item> entry = itm->WithQuantity(quantity);
            // The entry is added before the row is made over the next steps. A second credit in
            // that time finds the entry and raises its count instead of making a second row.
            user->AddItem(entry);
            if (const engine::Ref<UIManager> ui = Screens()) ui->StartRoutine(AddItemToView(engine::Ref<UiWorkshopMenu>(*this), entry));
        } else {
            AddItem(itm->id, quantity);
        }
    }
    if (crystal) user->AddCrystal(quantity);
    // Spending 0 changes no count but makes Spend look at the row: one with nothing left is
    // dropped, and one with 5 left stays at 5 and shows its description.
    if (quantity == 0) SubstractItem(itm->id, 0);
    const engine::Ref<UIManager> ui = Screens();
    if (const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>()) header->SetData();
}

// Changes the count in the row and in the player's entry. The quantity may be negative: with 3
// owned, -3 brings both to 0, so the entry is removed and the row dropped.
void UiWorkshopMenu::AddItem(std::string itemId, int quantity) {
    const engine::Ref<ItemListWorkshop> row = GetItemFromView(itemId);
    if (row) row->AddAmount(quantity);
    // The entry follows even while its row is still being made (it reads the entry's count when
    // filled), so a credit in that window is not lost.
    if (const engine::Ref<UserDataManager> user = UserDataManager::Instance()) {
        user->AddItemQuantity(itemId, quantity);
        if (const std::shared_ptr<P_Item> entry = user->GetItemById(itemId); entry && entry->quantity <= 0)
            user->RemoveItem(entry);
    }
    // A debit that empties the row takes it out of the list, so that the next credit of that id
    // makes a new row instead of going to the destroyed one.
    if (row && row->GetAmount() <= 0) DropRow(row);
}

void UiWorkshopMenu::SubstractItem(std::string itemId, int quantity) { Spend(itemId, quantity, true); }

// Takes `quantity` off the row and the player's entry, then keeps or removes the row. `intoFrame`
// tells whether the right-hand frame should follow: with 5 owned and 2 spent, 3 remain and the row
// shows its description only if it is true.
void UiWorkshopMenu::Spend(const std::string& itemId, int quantity, bool intoFrame) {
    const engine::Ref<ItemListWorkshop> row = GetItemFromView(itemId);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    // Prefers the item held by the row, and looks in the inventory when there is no row, so a
    // debit also counts while the row is still being made.
    const std::shared_ptr<P_Item> entry = row ? row->GetPItem() : user ? user->GetItemById(itemId) : nullptr;
    if (row) row->SubtractAmount(quantity);
    if (user && entry) user->SubstractItemAmount(entry, quantity);
    if (!row) return;
    // The row stays only while both counts are above zero; without an entry the row's own count
    // decides.
    if ((!entry || entry->quantity > 0) && row->GetAmount() > 0) {
        if (intoFrame) row->ShowDescription();
        return;
    }
    if (intoFrame) {
        DropRow(row);
        return;
    }
    // A row that is not the selection goes without moving the right-hand frame.
    std::erase(currActiveViews, row);
    if (Alive(row)) engine::Destroy(row->GetGameObject());
}

// Removes the row from the list before destroying it, then lets the frame move to the next visible
// row. Callers must pass a handle of their own, not an element of `currActiveViews`, since the
// erase moves the elements while it still compares with `row`.
void UiWorkshopMenu::DropRow(const engine::Ref<ItemListWorkshop>& row) {
    std::erase(currActiveViews, row);
    if (Alive(row)) engine::Destroy(row->GetGameObject());
    // Does nothing while this filter is current. After OnDisable has reset `lastTabInventory`, it
    // starts the filter anew.
    ChangeInventoryTab(tabInventory);
    CheckRightFrame();
}

// Completes a sale: refreshes the header, shows the bits received if the inventory is on screen,
// then takes `quantitySell` off the selected item. The selection must still be the sold item,
// because the id is read from it here.
void UiWorkshopMenu::ItemSold() {
    const engine::Ref<UIManager> ui = Screens();
    const engine::Ref<UiHeader> header = ui ? ui->GetHeaderUI() : engine::Ref<UiHeader>();
    if (header) header->SetData();
    const bool inventoryOpen = tabWorkshopState == Tab::Inventory;
    if (inventoryOpen && IsShown() && header)
        if (const engine::Ref<UiNotification> bar = header->GetUiNotificationBar()) bar->SetItemSold(std::to_string(soldGetBit));
    SubstractItem(itemSelectedId, quantitySell);
    if (inventoryOpen && ui) ui->ActivateLoadingProcess(false, false);
}

void UiWorkshopMenu::SubstractItemFromOutsideWorkshop(std::string itemId, int quantity) {
    // Nothing was sold: no sold toast, and the busy overlay belongs to whoever spent the item.
    // The selection, the filter and the pending sale stay: the player did not touch them.
    if (const engine::Ref<UiHeader> header = Screens() ? Screens()->GetHeaderUI() : engine::Ref<UiHeader>()) header->SetData();
    // The frame follows only if the spent item is the selected one. Otherwise a used-up row leaves
    // quietly and the player's view stays as it was.
    Spend(itemId, quantity, itemId == itemSelectedId);
}

// Takes off as many as the given record counts. The highlight is removed first, because the row it
// sits on may be destroyed by the debit.
void UiWorkshopMenu::SubstractViews(const std::shared_ptr<const P_Item>& itm) {
    if (!itm) return;
    HideVfxButton();
    SubstractItem(itm->id, itm->quantity);
    CheckRightFrame();
    ChangeInventoryTab(tabInventory);
}

// Finds the first live row with this id. Rows still being made aren't in the list, so callers must
// expect an empty handle for an item the player owns.
engine::Ref<ItemListWorkshop> UiWorkshopMenu::GetItemFromView(const std::string& id) const {
    for (const engine::Ref<ItemListWorkshop>& row : currActiveViews)
        if (Alive(row) && row->GetId() == id) return row;
    return {};
}

// Destroys the row objects but leaves the vector alone; the caller must clear its list afterwards,
// as LogOut does.
void UiWorkshopMenu::ClearList(const std::vector<engine::Ref<ItemListWorkshop>>& rows) {
    for (const engine::Ref<ItemListWorkshop>& row : rows)
        if (Alive(row)) engine::Destroy(row->GetGameObject());
}

void UiWorkshopMenu::RefreshItemDataAndEnable(const std::vector<std::shared_ptr<P_Item>>& datas,
                                              const std::vector<engine::Ref<ItemListWorkshop>>& views) {
    // Pairs items and rows by position and stops at the shorter list. With 3 items and 5 rows, the
    // last two rows keep their data and their visibility.
    for (std::size_t i = 0; i < datas.size() && i < views.size(); ++i) {
        if (!Alive(views[i])) continue;
        views[i]->SetData(datas[i], engine::Ref<UiWorkshopMenu>(*this));
        views[i]->GetGameObject().SetActive(true);
    }
}
