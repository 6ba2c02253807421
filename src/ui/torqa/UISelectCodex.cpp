/*
 * Builds a strip with one cell per codex row, marks each cell as owned, locked or equipped, and
 * keeps the texts and buttons in step with the previewed codex. Owned ids arrive through
 * SetInventory and the equipped id through SetEquipped; both lead to fresh marks on the cells.
 * Equip then sends codexIndex, the index last handed to SetData, not an id. Scrolling runs in
 * routines that shift the content by fixed steps until the wanted cell has the focus, and the
 * shared scrollGeneration counter stops a routine once a newer one has begun.
 */
#include "ui/torqa/UISelectCodex.h"

#include <cmath>

#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/DatabaseTables.h"
#include "data/X_DatabaseManager.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/ScreenActions.h"
#include "ui/framework/UIManager.h"
#include "ui/meta/UiShopMenu.h"
#include "ui/torqa/CodexList.h"
#include "ui/torqa/CollectionScreen.h"
#include "ui/torqa/TorqaScreenHelpers.h"

using torqaui::Alive;
using torqaui::SetShown;

namespace {

/// Passes a chain may take: enough to cross the whole strip once, so a chain that can never
/// focus its target (a strip clamped at its end) stops.
int MaxPasses(const engine::Ref<engine::RectTransform>& content, float step) {
    // A width of 950 with a step of 100 gives ceil(9.5) + 2 = 12 passes; missing content counts as
    // width 0 and gives 2.
    const float width = Alive(content) ? content->Size().x : 0.0f;
    return static_cast<int>(std::ceil(width / step)) + 2;
}

// Falls back to the container when the scroll rect or its content is gone. The screen must be
// alive, as it is dereferenced unchecked, while the result may still be null or destroyed, so
// callers test it.
engine::Ref<engine::RectTransform> ContentOf(const engine::Ref<UISelectCodex>& screen) {
    if (Alive(screen->scrollRectCodex) && Alive(screen->scrollRectCodex->content)) return screen->scrollRectCodex->content;
    return screen->containerCodex;
}

/// Moves the strip's content by `dx` (local x), after one physics step as the strip has always moved.
void MoveContent(const engine::Ref<engine::RectTransform>& content, glm::vec3 position) {
    // The position is the full new local position, not an offset; callers add their step to it
    // beforehand.
    if (!Alive(content)) return;
    content->localPosition = position;
    content->MarkChanged();
}

} // namespace

void UISelectCodex::Start() {
    if (!Alive(horizontalLayoutGroub) || !Alive(scrollRectCodexRectTransform)) return;
    // Half the view's width on each side, less the inset, lets the first and last cells scroll to
    // about the middle. A width of 801 gives 400 before the inset, as the cast drops the fraction.
    const int margin = static_cast<int>(scrollRectCodexRectTransform->Size().x / 2.0f) - MARGIN_INSET;
    horizontalLayoutGroub->padding.left = margin;
    horizontalLayoutGroub->padding.right = margin;
}

// ToCodexPosition runs its chain on the UIManager, not on this component, so raising the counter
// is what ends that chain when the screen is disabled.
void UISelectCodex::OnDisable() { ++scrollGeneration; }

// The ids are stored before Init runs, so a list that arrives while no tables are loaded is kept
// and gets marked by a later Init.
void UISelectCodex::SetInventory(std::vector<std::string> ids) {
    inventoryCodex = std::move(ids);
    Init();
}

// May run many times: the cells are built once, while the rows are copied and the marks redone on
// each call. An empty table leaves the cell list unset, so a later call tries again; once the list
// exists, cells are not built again until LogOut drops it.
void UISelectCodex::Init() {
    const DatabaseTables* tables = X_DatabaseManager::RunningTables();
    if (!tables) return;
    codexes = tables->codexes.c;
    if (!listCodexesPreview && !codexes.empty()) {
        listCodexesPreview.emplace();
        const std::shared_ptr<const engine::Template> cellTemplate =
            listCodexTemplate.empty() ? nullptr : engine::Resources::Load(listCodexTemplate.Str());
        for (const std::shared_ptr<B_Codex>& row : codexes) {
            if (!row || !cellTemplate || !Alive(containerCodex)) continue;
            const engine::Ref<engine::GameObject> made =
                engine::Instantiate(cellTemplate, engine::Ref<engine::Transform>(containerCodex));
            const engine::Ref<CodexList> cell = made ? made->GetComponent<CodexList>() : engine::Ref<CodexList>();
            if (!cell) continue;
            cell->SetData(row->ID(), engine::Ref<UISelectCodex>(this));
            listCodexesPreview->push_back(cell);
        }
    }
    // Every owned list marks every cell again, owned at its position or locked, so equip never
    // sends a position of a list that is gone.
    if (listCodexesPreview)
        for (const engine::Ref<CodexList>& cell : *listCodexesPreview) {
            if (!Alive(cell)) continue;
            // The first match wins. With owned ids 7, 4, 7 the cell of 7 gets position 0 and the
            // cell of 4 gets 1; a cell of any other id stays at -1 and is locked.
            int position = -1;
            if (inventoryCodex)
                for (std::size_t k = 0; k < inventoryCodex->size() && position < 0; ++k)
                    if ((*inventoryCodex)[k] == cell->GetId()) position = static_cast<int>(k);
            if (position >= 0) cell->SetHaveThisCodex(position);
            else cell->SetLocked();
        }
    isInitiated = true;
    // Needed here because an equipped id that was set before the cells existed could not mark any
    // of them.
    MarkEquipped();
}

// An empty id, an unknown id or a strip not yet built gives a null reference, which callers take
// as nothing to scroll to.
engine::Ref<CodexList> UISelectCodex::CellOf(const std::string& id) const {
    if (listCodexesPreview && !id.empty())
        for (const engine::Ref<CodexList>& cell : *listCodexesPreview)
            if (Alive(cell) && cell->GetId() == id) return cell;
    return {};
}

bool UISelectCodex::isOnInventory(const std::string& codexId) const {
    if (!inventoryCodex) return false;
    for (const std::string& id : *inventoryCodex)
        if (id == codexId) return true;
    return false;
}

// Visits the other cells too, so the former mark is cleared in the same pass; an empty equipped id
// clears them all.
void UISelectCodex::MarkEquipped() {
    if (listCodexesPreview)
        for (const engine::Ref<CodexList>& cell : *listCodexesPreview)
            if (Alive(cell)) cell->SetEquipped(!equippedCodexId.empty() && cell->GetId() == equippedCodexId);
}

void UISelectCodex::SetEquipped(std::string id) {
    // An id naming no codex (the unequip's 9999 or "null" echoed, an unknown id) is none, so the
    // battle never fires a codex that does not exist.
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // A missing DataViewManager also turns the id into none, so the data must be available before
    // an equipped id is given.
    if (!views || !views->GetCodexById(id)) id.clear();
    equippedCodexId = std::move(id);
    MarkEquipped();
    if (equippedCodexId.empty()) {
        SetShown(equipButtonOff, false);
        SetShown(equipButtonOn, true);
        return;
    }
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<UiGameplay> hud = ui ? ui->GetGameplayUI() : engine::Ref<UiGameplay>()) hud->SetCodexIcon(true, equippedCodexId);
    // Redraws the preview with the equipped codex, which swaps equipButtonOn for equipButtonOff.
    // SetData compares against equippedCodexId, so that field has to be set first.
    if (const engine::Ref<CodexList> cell = CellOf(equippedCodexId)) SetData(equippedCodexId, codexIndex, cell);
}

void UISelectCodex::SetData(std::string id, int index, engine::Ref<CodexList> cell) {
    SetShown(collection::ObjectOf(labelName), true);
    SetShown(collection::ObjectOf(labelDesc), true);
    codexIndex = index;
    codexIdPreview = std::move(id);
    if (const engine::Ref<DataViewManager> views = DataViewManager::Instance())
        if (const std::optional<B_Codex> codex = views->GetCodexById(codexIdPreview)) {
            battlescreens::SetText(labelName, codex->Name());
            battlescreens::SetText(labelDesc, codex->Description());
        }
    // Exactly one of the three buttons is shown: the shop button for a locked or missing cell,
    // equipButtonOff for the equipped codex, equipButtonOn for another owned one.
    const bool owned = Alive(cell) && cell->IsHaveCodex();
    const bool equipped = owned && codexIdPreview == equippedCodexId;
    SetShown(equipButtonOff, equipped);
    SetShown(equipButtonOn, owned && !equipped);
    SetShown(shopButtonOn, !owned);
}

// Only sends the request. The equipped codex and its marks change when SetEquipped is called, not
// here.
void UISelectCodex::Equip() {
    PlayScreenSound(SFX::button);
    collection::ShowBusy();
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->GCTsetCodex(codexIndex);
}

void UISelectCodex::Unequip() {
    PlayScreenSound(SFX::back_button);
    collection::ShowBusy();
    // Uses the same request as Equip with a reserved index, so UNEQUIP_INDEX must never equal a
    // real position in the owned list.
    if (const engine::Ref<GameManager> game = GameManager::Instance()) game->GCTsetCodex(UNEQUIP_INDEX);
}

// The shop opens only from OnShopRefreshed, once the refresh has answered.
void UISelectCodex::ShowShopMenu() {
    collection::ShowBusy();
    if (const engine::Ref<GameManager> game = GameManager::Instance())
        game->RefreshShop(engine::Action<bool>(*this, &UISelectCodex::OnShopRefreshed));
}

void UISelectCodex::OnShopRefreshed(bool success) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (success && ui) {
        // Set before the menu is shown, so the shop already has its state when it opens. After a
        // failed refresh this screen stays open and only the loading display is ended.
        if (const engine::Ref<UiShopMenu> shop = ui->GetShop()) shop->stateShowed = UiShopMenu::ShopState::BattleShop;
        ui->ShowShopMenu();
        Hide();
    }
    if (ui) ui->ActivateLoadingProcess(false, false);
}

// A chain started as number 4 ends as soon as the counter reads 5. The hidden screen and the
// destroyed target are tested too, since both can come about during a wait.
bool UISelectCodex::ChainGoesOn(int generation, const engine::Ref<CodexList>& target) const {
    return generation == scrollGeneration && IsShown() && Alive(target);
}

void UISelectCodex::ToCodexPosition(engine::Ref<CodexList> cell) {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui || !Alive(cell)) return;
    // The increment both numbers the new chain and outdates the one before it. It comes after the
    // checks, so a call with a dead cell leaves a running chain alone.
    ui->StartRoutine(ScrollToCell(engine::Ref<UISelectCodex>(this), cell, ++scrollGeneration), "codexScroll");
}

engine::Routine UISelectCodex::ScrollToCell(engine::Ref<UISelectCodex> screen, engine::Ref<CodexList> target, int generation) {
    if (!Alive(screen)) co_return;
    const int limit = MaxPasses(ContentOf(screen), SCROLL_STEP);
    float lastStep = 0.0f;
    for (int pass = 0; pass < limit; ++pass) {
        if (!Alive(screen) || !screen->ChainGoesOn(generation, target)) co_return;
        // Read anew on each pass, because the preview changes as the strip moves and the chain is
        // done once the focused cell is the target.
        const engine::Ref<CodexList> focused = screen->CellOf(screen->codexIdPreview);
        if (!Alive(focused) || focused == target) co_return;
        const engine::Ref<engine::RectTransform> content = ContentOf(screen);
        if (!Alive(content)) co_return;
        // The content moves against the direction of the target: with the focus at x 100 and the
        // target at x 300 the step is negative, which pulls the target towards the focus.
        const float step = focused->GetTransform().GetPosition().x < target->GetTransform().GetPosition().x ? -SCROLL_STEP : SCROLL_STEP;
        // A turn means the strip has passed the target without focusing it.
        if (lastStep != 0.0f && step != lastStep) co_return;
        lastStep = step;
        glm::vec3 position = content->localPosition;
        position.x += step;
        co_await engine::WaitForFixedUpdate();
        // The screen may have been hidden or a newer chain begun during the physics step, so the
        // position worked out before it is not written unchecked.
        if (!Alive(screen) || !screen->ChainGoesOn(generation, target)) co_return;
        MoveContent(content, position);
        // The focus moves with the trigger check after layout.
        co_await engine::WaitForEndOfFrame();
    }
}

// Puts the strip back at x 0 first, which is why ScrollToEquipped only ever needs to step to the
// left. With nothing equipped the strip stays at its start.
void UISelectCodex::LookAtEquippedCodex() {
    const engine::Ref<engine::RectTransform> content = ContentOf(engine::Ref<UISelectCodex>(this));
    if (Alive(content)) MoveContent(content, {0.0f, content->localPosition.y, content->localPosition.z});
    if (equippedCodexId.empty() || !IsShown()) return;
    StartRoutine(ScrollToEquipped(engine::Ref<UISelectCodex>(this), ++scrollGeneration), "codexScroll");
}

engine::Routine UISelectCodex::ScrollToEquipped(engine::Ref<UISelectCodex> screen, int generation) {
    if (!Alive(screen)) co_return;
    const int limit = MaxPasses(ContentOf(screen), LOOK_STEP);
    for (int pass = 0; pass < limit; ++pass) {
        if (!Alive(screen)) co_return;
        // Looked up on each pass, so a codex equipped while the strip moves becomes the new
        // target.
        const engine::Ref<CodexList> target = screen->CellOf(screen->equippedCodexId);
        if (!screen->ChainGoesOn(generation, target) || screen->codexIdPreview == screen->equippedCodexId) co_return;
        const engine::Ref<engine::RectTransform> content = ContentOf(screen);
        if (!Alive(content)) co_return;
        glm::vec3 position = content->localPosition;
        position.x -= LOOK_STEP;
        co_await engine::WaitForFixedUpdate();
        if (!Alive(screen) || generation != screen->scrollGeneration) co_return;
        MoveContent(content, position);
        co_await engine::WaitForEndOfFrame();
    }
}

void UISelectCodex::Show() {
    battlescreens::ShowBanner(false);
    SetScreenShown(*this, true);
    battlescreens::SetBackActions(engine::Action<>(*this, &UISelectCodex::Back));
    if (const engine::Ref<UIManager> ui = UIManager::Instance())
        ui->StartRoutine(ShowSteps(engine::Ref<UISelectCodex>(this)), "codexScroll");
}

engine::Routine UISelectCodex::ShowSteps(engine::Ref<UISelectCodex> screen) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(screen) || !screen->IsShown()) co_return;
    // With nothing equipped there is no cell and the strip stays where it is.
    if (const engine::Ref<CodexList> cell = screen->CellOf(screen->equippedCodexId)) screen->ToCodexPosition(cell);
}

void UISelectCodex::Back() {
    if (const engine::Ref<UIManager> ui = UIManager::Instance()) ui->BackToMenu();
    Hide();
}

// The back sound plays for each caller, so it is also heard when OnShopRefreshed leaves for the
// shop.
void UISelectCodex::Hide() {
    PlayScreenSound(SFX::back_button);
    SetScreenShown(*this, false);
}

void UISelectCodex::LogOut() {
    isInitiated = false;
    inventoryCodex.reset();
    codexIdPreview.clear();
    equippedCodexId.clear();
    ++scrollGeneration;
    // The cell objects are destroyed before the list is dropped, since the list is how they are
    // reached here. With the list unset, the next Init builds new cells.
    if (listCodexesPreview)
        for (const engine::Ref<CodexList>& cell : *listCodexesPreview)
            if (Alive(cell)) engine::Destroy(cell->GameObjectRef());
    listCodexesPreview.reset();
}
