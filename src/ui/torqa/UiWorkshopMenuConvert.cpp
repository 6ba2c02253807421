// The workshop's convert tab: the random blueprint and Torqa data slots, their choose popups, the
// expected result, the conversion request and its result popup.
#include "control/ControlMessages.h"
#include "control/GameManager.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Objects.h"
#include "engine/core/TextHelper.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/ItemList.h"
#include "ui/torqa/UiWorkshopMenu.h"
#include "ui/torqa/WorkshopRules.h"

using workshop::SetShown;

namespace {

// Gives null without a view manager, so callers test the result before they read a name or
// description from it.
std::shared_ptr<const P_Item> ItemRecord(const std::string& id) {
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetItemByID(id) : nullptr;
}

void SetText(const engine::OptRef<engine::Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Switches the label's whole game object and leaves its text alone, so a text set while the label
// is hidden is there once it is shown.
void SetTextShown(const engine::OptRef<engine::Text>& label, bool shown) {
    if (label) label->GetGameObject().SetActive(shown);
}

void Play(const engine::OptRef<engine::Animator>& animator, const char* state) {
    if (animator) animator->Play(state);
}

// Empty entries are skipped, so a list with gaps still switches its remaining objects.
void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const engine::Ref<engine::GameObject>& object : objects)
        if (object) object->SetActive(shown);
}

/// A choose button in its usable or its disabled look.
void SetUsable(const engine::OptRef<engine::GameObject>& on, const engine::OptRef<engine::GameObject>& off, bool usable) {
    SetShown(on, usable);
    SetShown(off, !usable);
}

// Yields a reference only while the game's tutorial flag is set and its manager exists, so a
// non-null result doubles as the test for a running tutorial.
engine::Ref<TutorialManager> Tutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial && game->tutorialManager ? engine::Ref<TutorialManager>(game->tutorialManager) : engine::Ref<TutorialManager>();
}

// Zero stands alike for missing user data, an empty id and an item without an entry. An empty slot
// is not looked up at all.
int Owned(const std::string& id) {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const std::shared_ptr<P_Item> entry = user && !id.empty() ? user->GetItemById(id) : nullptr;
    return entry ? entry->quantity : 0;
}

/// Counts of -1 and 0 show as 1.
std::string ShownCount(int count) { return std::to_string(count == -1 || count == 0 ? 1 : count); }

// The preview's name and description come in over three physics steps, as the screen's
// animation expects them.
engine::Routine PreviewSteps(engine::Ref<UiWorkshopMenu> menu) {
    // The screen manager runs this routine, so the menu can be gone after a wait. It is tested
    // again each time before its labels are touched.
    co_await ScreenStep();
    if (!menu) co_return;
    SetTextShown(menu->getConvertDesc, true);
    co_await ScreenStep();
    if (!menu) co_return;
    // Preview has already shown the name, so it goes off in the second step and comes back in the
    // third, while the description appears in the first and stays.
    SetTextShown(menu->getConvertName, false);
    co_await ScreenStep();
    if (!menu) co_return;
    SetTextShown(menu->getConvertName, true);
}

// Shows what a conversion would give: icon, name and description, with the description left hidden
// for PreviewSteps to bring in. An id without a record leaves both texts empty.
void Preview(UiWorkshopMenu& menu, const std::string& resultId) {
    if (menu.convertGetIcon) {
        // CheckConvertRequiment disables this icon on every pass, so it has to be enabled again
        // for each preview.
        menu.convertGetIcon->SetEnabled(true);
        workshop::SetItemSprite(menu.convertGetIcon, resultId);
    }
    const std::shared_ptr<const P_Item> item = ItemRecord(resultId);
    SetText(menu.getConvertName, item ? engine::text::ToUpper(item->name) : std::string());
    SetText(menu.getConvertDesc, item ? item->description : std::string());
    SetTextShown(menu.getConvertName, true);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartRoutine(PreviewSteps(engine::Ref<UiWorkshopMenu>(menu)));
}

using workshop::DestroyCells;
using workshop::Highlight;
using workshop::MakeCells;

// The blueprint choice; runs on the screen manager, one physics step a row.
engine::Routine ChooseRandomBlueprintSteps(engine::Ref<UiWorkshopMenu> menu) {
    if (!menu) co_return;
    if (!menu->randomBlueprintList.empty()) {
        // Rows of an earlier opening go first, followed by one step of waiting. A first opening
        // has none and starts at once.
        DestroyCells(menu->randomBlueprintList);
        co_await ScreenStep();
        if (!menu) co_return;
    }
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    const std::vector<std::shared_ptr<P_Item>> blueprints = user ? user->Blueprints() : std::vector<std::shared_ptr<P_Item>>();
    menu->randomBlueprintListMade = true;
    bool available = false;
    engine::Ref<ItemList> toChoose;
    // Read once before the rows are built, so all of them are judged by the same slot state even
    // though the loop spans several steps.
    const bool withTorqaData = !menu->torqaDataId.empty();
    for (const std::shared_ptr<P_Item>& blueprint : blueprints) {
        if (!blueprint || !menu->itemListTemplate) continue;
        const engine::Ref<ItemList> row = workshop::MakeCell(menu->itemListTemplate, menu->containerRandomBlueprint, blueprint, false);
        if (!row) continue;
        menu->randomBlueprintList.push_back(row);
        // The row joins the list before the wait, so a later opening finds it there and can
        // destroy it. That is why both the menu and the row are tested again afterwards.
        co_await ScreenStep();
        if (!menu) co_return;
        if (!row) continue;
        UiWorkshopMenu& self = *menu;
        // Each callback captures its own row, which tells the shared handler which one was
        // pressed.
        row->SetBtnCallback(engine::Action<>(self, [&self, row] { self.CheckConvertRandomBlueprintPopUpButton(row); }));
        row->SetAmount(blueprint->quantity);
        const bool fragment = row->ID() == UiWorkshopMenu::BLUEPRINT_FRAGMENT;
        const bool random = row->ID() == UiWorkshopMenu::RANDOM_BLUEPRINT;
        // Other blueprints keep a row in the list but stay hidden, and they count neither as
        // available nor as a first choice.
        row->GetGameObject().SetActive(fragment || random);
        if (!fragment && !random) continue;
        // With Torqa data in its slot, fragments are listed (choosing them empties that slot)
        // but only a random blueprint makes the choice worth opening.
        if (random || !withTorqaData) available = true;
        // The first listed row of either kind, in the order of the user's blueprints, becomes the
        // preselected one.
        if (!toChoose) toChoose = row;
    }
    // A row to choose is not enough. With Torqa data in its slot and only fragments owned,
    // toChoose is set but available stays false, so the popup for having nothing opens and no row
    // is preselected.
    const bool shown = available;
    if (shown && toChoose) menu->CheckConvertRandomBlueprintPopUpButton(toChoose);
    menu->OpenWorkShopPopUp(shown ? UiWorkshopMenu::PopUpWorkshop::HaveConvertSelectBlueprint
                                  : UiWorkshopMenu::PopUpWorkshop::DontHaveConvertSelectBlueprint);
    // OpenChooseRandomBlueprint turned both on before the rows were known; this settles them by
    // what was found.
    SetShown(menu->buttonRandomBlueprintPopUp, shown);
    SetShown(menu->containerRandomBlueprintPopUp, shown);
}

} // namespace

// Empties both slots and returns their icons, counts and lines to the starting look.
void UiWorkshopMenu::ClearConvertData() {
    randomBlueprintId.clear();
    torqaDataId.clear();
    for (const auto* icon : {&iconRandomBlueprint, &iconTorqaData})
        if (*icon) (*icon)->sprite = ADD_SPRITE;
    SetText(lblValueRandomBlueprint, "0/1");
    SetText(lblValueTorqaData, "0");
    SetText(lblConvertedItemName, "");
    SetText(lblConvertedItemDesc, "");
    ShowAll(lineBlueprint, false);
    ShowAll(lineTorqaData, false);
    SetShown(lineMiddle, false);
    // Comes after both ids are cleared, so neither conversion case matches and the check leaves
    // the button off and the preview empty.
    CheckConvertRequiment();
}

// Derives the convert button and the preview from the two slot ids. It first resets everything to
// the unusable state, then turns on what the filled slots allow, so it can be called after any
// slot change.
void UiWorkshopMenu::CheckConvertRequiment() {
    SetUsable(convertButtonOn, convertButtonOff, false);
    if (convertGetIcon) convertGetIcon->SetEnabled(false);
    SetText(getConvertName, "");
    SetText(getConvertDesc, "");
    SetTextShown(getConvertName, false);
    SetTextShown(getConvertDesc, false);
    // The fragment case below hides this icon, so it is brought back before the slots are judged
    // again.
    if (iconTorqaData) iconTorqaData->GetGameObject().SetActive(true);
    // The ordinary conversion needs both slots filled. Fragments are excluded here because they
    // have their own case below.
    if (!torqaDataId.empty() && !randomBlueprintId.empty() && randomBlueprintId != BLUEPRINT_FRAGMENT) {
        SetUsable(convertButtonOn, convertButtonOff, true);
        SetShown(lineMiddle, true);
        Play(convertMenuAnimator, "WorkshopConvertMiddle");
        const engine::Ref<DataManager> data = DataManager::Instance();
        Preview(*this, data ? data->GetConvertResult(torqaDataId) : std::string());
    }
    if (randomBlueprintId != BLUEPRINT_FRAGMENT) return;
    // Fragments convert on their own, 25 into one random blueprint.
    Preview(*this, RANDOM_BLUEPRINT);
    if (iconTorqaData) iconTorqaData->GetGameObject().SetActive(false);
    SetText(lblValueTorqaData, "0");
    SetShown(lineMiddle, false);
    // The preview appears for any number of fragments, but the button needs enough of them: with
    // 24 it stays off, with 25 it turns on.
    if (BlueprintFragmentCount() >= FRAGMENTS_FOR_BLUEPRINT) {
        // ConvertTorqaData sends torqaDataId as the item to use, so the fragments' id takes that
        // place when no Torqa data is involved.
        torqaDataId = BLUEPRINT_FRAGMENT;
        SetUsable(convertButtonOn, convertButtonOff, true);
    }
}

// Returns zero without user data or a fragment entry. Should several entries match, the last one's
// quantity counts; they are not added up.
int UiWorkshopMenu::BlueprintFragmentCount() const {
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    int count = 0;
    if (user)
        for (const std::shared_ptr<P_Item>& item : user->Blueprints())
            if (item && item->id == BLUEPRINT_FRAGMENT) count = item->quantity;
    return count;
}

// Prepares an empty popup and hands the row building to a routine. The select button stays off
// until a row is chosen, by a press or by the routine's preselection.
void UiWorkshopMenu::OpenChooseRandomBlueprint() {
    PlayScreenSound(SFX::button);
    SetText(lblRandomBlueprintName, "");
    SetText(lblRandomBlueprintDesc, "");
    SetShown(buttonRandomBlueprintPopUp, true);
    SetShown(containerRandomBlueprintPopUp, true);
    SetUsable(convertRandomBlueprintbuttonOn, convertRandomBlueprintbuttonOff, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(ChooseRandomBlueprintSteps(engine::Ref<UiWorkshopMenu>(*this)));
}

// Marks the row and keeps its id as a pending choice; the slot itself changes only in
// SelectRandomBlueprint.
void UiWorkshopMenu::CheckConvertRandomBlueprintPopUpButton(engine::Ref<ItemList> row) {
    if (!row) return;
    Highlight(randomBlueprintList, row);
    temporaryId = row->ID();
    SetText(lblRandomBlueprintName, engine::text::ToUpper(row->Name()));
    SetText(lblRandomBlueprintDesc, row->Description());
    SetUsable(convertRandomBlueprintbuttonOn, convertRandomBlueprintbuttonOff, true);
}

// Writes the same temporaryId as the blueprint popup, so the pending choice belongs to whichever
// popup had a row chosen last.
void UiWorkshopMenu::CheckConvertTorqaDataPopUpButton(engine::Ref<ItemList> row) {
    if (!row) return;
    Highlight(torqaDataList, row);
    temporaryId = row->ID();
    SetText(lblTorqaDataName, engine::text::ToUpper(row->Name()));
    SetText(lblTorqaDataDesc, row->Description());
    SetUsable(convertTorqaDatabuttonOn, convertTorqaDatabuttonOff, true);
}

// Moves the pending choice into the blueprint slot, updates its display and lets
// CheckConvertRequiment decide whether a conversion is possible.
void UiWorkshopMenu::SelectRandomBlueprint() {
    PlayScreenSound(SFX::button);
    randomBlueprintId = temporaryId;
    int needed = 1;
    if (randomBlueprintId == BLUEPRINT_FRAGMENT) {
        needed = FRAGMENTS_FOR_BLUEPRINT;
        // Cleared before the check below, which may then put the fragments' own id here.
        torqaDataId.clear();
    }
    workshop::SetItemSprite(iconRandomBlueprint, randomBlueprintId);
    SetUsable(convertRandomBlueprintbuttonOn, convertRandomBlueprintbuttonOff, false);
    const engine::Ref<TutorialManager> tutorial = Tutorial();
    // During the tutorial a random blueprint counts as one, whatever the user owns.
    const int count = tutorial && randomBlueprintId == RANDOM_BLUEPRINT ? 1 : Owned(randomBlueprintId);
    // Owned over needed: 40 fragments show as "40/25", three random blueprints as "3/1".
    SetText(lblValueRandomBlueprint, ShownCount(count) + "/" + std::to_string(needed));
    SetShown(lineMiddle, false);
    ShowAll(lineBlueprint, true);
    Play(convertMenuAnimator, "WorkshopSelectRandomBlueprint");
    // Follows the line and animation changes above because, with both slots filled, it shows the
    // middle line again and plays the middle animation after this one.
    CheckConvertRequiment();
    // The tutorial is told last, once the slot and the button are in their new state.
    if (tutorial) tutorial->OnCloseSelectBlueprintCOnvert();
}

void UiWorkshopMenu::OpenChooseTorqaData() {
    PlayScreenSound(SFX::button);
    SetText(lblTorqaDataName, "");
    SetText(lblTorqaDataDesc, "");
    SetShown(buttonTorqaDataPopUp, true);
    SetShown(containerTorqaDataPopUp, true);
    SetUsable(convertTorqaDatabuttonOn, convertTorqaDatabuttonOff, false);
    // With fragments in the blueprint slot the Torqa data slot takes nothing.
    if (!randomBlueprintId.empty() && randomBlueprintId != RANDOM_BLUEPRINT) return;
    // The old cells are destroyed while the list still refers to them; the assignment below
    // replaces those references.
    DestroyCells(torqaDataList);
    const engine::Ref<UserDataManager> user = UserDataManager::Instance();
    torqaDataList = MakeCells(itemListTemplate, containerTorqaData,
                              user ? user->TorqaData() : std::vector<std::shared_ptr<P_Item>>(), true);
    torqaDataListMade = true;
    for (const engine::Ref<ItemList>& cell : torqaDataList) {
        cell->SetBtnCallback(engine::Action<>(*this, [this, cell] { CheckConvertTorqaDataPopUpButton(cell); }));
        cell->GetGameObject().SetActive(true);
    }
    // Without Torqa data the parts switched on above are hidden again, and the return keeps
    // front() from being called on an empty list.
    if (torqaDataList.empty()) {
        SetShown(buttonTorqaDataPopUp, false);
        SetShown(containerTorqaDataPopUp, false);
        OpenWorkShopPopUp(PopUpWorkshop::DontHaveConvertSelectTorqaData);
        return;
    }
    OpenWorkShopPopUp(PopUpWorkshop::HaveConvertSelectTorqaData);
    // Preselecting the first cell also turns on the select button that was disabled at the start.
    CheckConvertTorqaDataPopUpButton(torqaDataList.front());
}

// Counterpart of SelectRandomBlueprint: the slot takes the pending id, and the check runs after
// the display is updated.
void UiWorkshopMenu::SelectTorqaData() {
    PlayScreenSound(SFX::button);
    torqaDataId = temporaryId;
    workshop::SetItemSprite(iconTorqaData, torqaDataId);
    SetUsable(convertTorqaDatabuttonOn, convertTorqaDatabuttonOff, false);
    SetText(lblValueTorqaData, ShownCount(Owned(torqaDataId)));
    SetShown(lineMiddle, false);
    ShowAll(lineTorqaData, true);
    Play(convertMenuAnimator, "WorkshopSelectTorqaData");
    CheckConvertRequiment();
    if (const engine::Ref<TutorialManager> tutorial = Tutorial()) tutorial->OnCloseSelectTorqaDataConvert();
}

void UiWorkshopMenu::ConvertTorqaData() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ActivateLoadingProcess(true, false);
    // Set before the request goes out, as is convertSpend below, so both are in place when an
    // answer arrives.
    doUserActivity = DoUserActivity::Convert;
    // What the server spends for this conversion, taken off once its answer comes.
    ConvertSpend spend;
    // Fragments leave spend.torqaDataId empty although the slot variable holds their id. Otherwise
    // ConvertResultSteps would take off one more fragment on top of the 25.
    if (randomBlueprintId == BLUEPRINT_FRAGMENT) {
        spend.blueprintId = BLUEPRINT_FRAGMENT;
        spend.blueprints = FRAGMENTS_FOR_BLUEPRINT;
    } else {
        spend.blueprintId = randomBlueprintId;
        spend.blueprints = randomBlueprintId.empty() ? 0 : 1;
        spend.torqaDataId = torqaDataId;
    }
    convertSpend = spend;
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->DoUseItem(torqaDataId, engine::Action<bool>(*this, &UiWorkshopMenu::Converted), 0);
}

// A successful answer blocks a second press; after a failed one the button keeps its state.
void UiWorkshopMenu::Converted(bool OnConverted) {
    if (OnConverted) SetUsable(convertButtonOn, convertButtonOff, false);
}

void UiWorkshopMenu::ConvertOffButton() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->ShowMessagePopUp("", ControlLabel("lbl_insert_materials"), ControlLabel("lbl_okay"), "", {}, false, true, 0,
                             false, "", false, false);
}

namespace {

// The result popup, then the spent materials and the emptied slots; on the screen manager.
engine::Routine ConvertResultSteps(engine::Ref<UiWorkshopMenu> menu, std::optional<UiWorkshopMenu::ConvertSpend> spend) {
    // The spend is held by value, so clearing the slots at the end cannot change what is taken
    // off.
    if (!menu) co_return;
    if (spend && !spend->torqaDataId.empty()) {
        menu->SubstractItem(spend->torqaDataId, 1);
        co_await ScreenStep();
        if (!menu) co_return;
    }
    if (spend && spend->blueprints > 0) {
        menu->SubstractItem(spend->blueprintId, spend->blueprints);
        // The rows of the choose popup hold their own amount, so they are lowered together with
        // the item.
        for (const engine::Ref<ItemList>& row : menu->randomBlueprintList)
            if (row && row->ID() == spend->blueprintId) row->Substract(spend->blueprints);
        co_await ScreenStep();
        if (!menu) co_return;
    }
    // An answer without a spend skips both subtractions but still empties the slots and returns to
    // the convert tab.
    menu->ClearConvertData();
    menu->ChangeTab(UiWorkshopMenu::TabWorkshop::Convert);
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->SetBackButtonDevice(engine::Action<>(*menu, &UiWorkshopMenu::ClosePopUp));
}

} // namespace

// Shows one received item in the result popup and starts the follow-up that settles the materials.
void UiWorkshopMenu::SetGetConvert(std::string itemId, std::string itemName, int quantity) {
    workshop::SetItemSprite(itemIconGetConvert, itemId);
    if (lblItemGetConvert) StartRoutine(workshop::WriteTextLater(lblItemGetConvert, engine::text::ToUpper(itemName)), "text");
    SetText(lblQuantityItemGetConvert, std::to_string(quantity));
    OpenWorkShopPopUp(PopUpWorkshop::GotConvert);
    // An answer of several items spends the materials with its first item only.
    std::optional<ConvertSpend> spend = std::move(convertSpend);
    // Moving from an optional leaves it engaged, so the reset is what makes a second item find no
    // spend.
    convertSpend.reset();
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(ConvertResultSteps(engine::Ref<UiWorkshopMenu>(*this), std::move(spend)));
}

// Hides the workshop popup before the navigation popup for random blueprints opens.
void UiWorkshopMenu::FindBlueprint() {
    PlayScreenSound(SFX::button);
    SetShown(frameWorkshopPopUp, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowNavigationPopUp(RANDOM_BLUEPRINT);
}

void UiWorkshopMenu::FindTorqaData() {
    PlayScreenSound(SFX::button);
    SetShown(frameWorkshopPopUp, false);
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->ShowNavigationPopUp(FIND_TORQA_DATA);
}
