/*
 * Decides which actions, prices and amounts the workshop offers for an item, and builds, marks and
 * clears the item cells its screens show. The decisions work on plain ids and numbers, while the
 * helpers that need game control, the sprite look-up or the stored preferences fetch them on each
 * call and fall back to a default or do nothing when they are absent. Cells flow from MakeCells
 * through MakeCell into a list that the caller keeps and hands to Highlight and DestroyCells.
 */
#include "ui/torqa/WorkshopRules.h"

#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "ui/torqa/ItemList.h"
#include "engine/ui/Text.h"
#include "ui/framework/ScreenWaits.h"
#include "foundation/GameEnums.h"
#include "services/ResourceManager.h"
#include "ui/torqa/UiWorkshopMenu.h"

namespace workshop {

bool InTutorial() {
    const engine::Ref<GameManager> game = GameManager::Instance();
    return game && game->isTutorial;
}

void SetItemSprite(const engine::OptRef<engine::Image>& image, const std::string& itemId) {
    if (!image) return;
    const engine::Ref<ResourceManager> resources = ResourceManager::Instance();
    // A failed look-up leaves the image as it was, so an image used again for another item keeps
    // the earlier sprite.
    if (const std::optional<std::string> sprite = resources ? resources->GetSprite(itemId) : std::nullopt)
        image->sprite = *sprite;
}

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int ReadSeen(const std::string& itemId) {
    engine::Engine* engine = engine::Engine::Current();
    // The key is the WORKSHOP prefix followed by the item id; WriteSeen must build the same key or
    // a seen item would count as new again.
    return engine ? engine->GetPrefs().GetInt(NotificationManager::WORKSHOP + itemId, 0) : 0;
}

void WriteSeen(const std::string& itemId, int value) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetPrefs().SetInt(NotificationManager::WORKSHOP + itemId, value);
        engine->GetPrefs().Save();
    }
}

std::optional<InventoryButtons> ButtonsFor(int kind, const std::string& itemId, int tab) {
    // Tested before the kind, so the fallback item gets the update button alone whatever its kind
    // or the open tab.
    if (itemId == DataViewManager::FALLBACK_ITEM) return InventoryButtons{.updateGame = true};
    using Tab = UiWorkshopMenu::TabWorkshop;
    switch (static_cast<ItemType>(kind)) {
    case ItemType::Consumable:
    case ItemType::Part:
    case ItemType::TorqaData:
    case ItemType::AugmentedChip: return InventoryButtons{.use = true, .sell = true};
    case ItemType::Blueprint:
        // No value differs from an empty set of buttons: the default case below hides them all,
        // whereas no value tells the caller to change nothing.
        if (tab == static_cast<int>(Tab::Build)) return InventoryButtons{.build = true};
        if (tab == static_cast<int>(Tab::Inventory)) return InventoryButtons{.use = true, .sell = true};
        return std::nullopt;
    case ItemType::Pack: return InventoryButtons{.unpack = true, .sell = true};
    case ItemType::ToolsItem:
    case ItemType::Vovozuv:
    case ItemType::Trail:
    case ItemType::Codex: return InventoryButtons{.sell = true, .useTools = true};
    // Equipment and battle tokens cannot be sold (their owned count is 0) but their use leads
    // somewhere; the other kinds offer nothing. Keeping the buttons of the item selected before
    // would offer its actions on this one.
    case ItemType::Equipment:
    case ItemType::PVPCurrency: return InventoryButtons{.use = true};
    default: return InventoryButtons{};
    }
}

bool CanBeSold(int kind) {
    switch (static_cast<ItemType>(kind)) {
    case ItemType::Consumable:
    case ItemType::Part:
    case ItemType::TorqaData:
    case ItemType::Blueprint:
    case ItemType::AugmentedChip:
    case ItemType::Pack: return true;
    // The comparison is strict, so PVPCurrency itself stays out. A kind numbered above it counts
    // as sellable without a change here, but gets no sell button until ButtonsFor has a case for
    // it.
    default: return kind > static_cast<int>(ItemType::PVPCurrency);
    }
}

int UnlockPrice(int unlocked, int current) {
    // The steps share no common factor (four times 4096 would be 16384, not 16000), so the prices
    // are listed, not calculated.
    switch (unlocked) {
    case 2: return 4096;
    case 3: return 16000;
    case 4: return 64000;
    default: return current;
    }
}

std::vector<int> PotionCellAmounts(const std::vector<std::string>& cellIds,
                                   const std::vector<std::pair<std::string, int>>& owned) {
    std::vector<int> amounts(cellIds.size(), 0);
    // Quantities are assigned, not summed: if the owned list holds one id twice, with 3 and then
    // 5, the cell shows 5.
    for (std::size_t k = 0; k < cellIds.size(); ++k)
        for (const auto& [id, quantity] : owned)
            if (id == cellIds[k]) amounts[k] = quantity;
    return amounts;
}

engine::Ref<ItemList> MakeCell(const engine::OptRef<ItemList>& cellTemplate, const engine::OptRef<engine::Transform>& parent,
                               const std::shared_ptr<P_Item>& item, bool tooltip) {
    if (!cellTemplate || !item) return {};
    const engine::Ref<engine::GameObject> copy =
        engine::Instantiate(cellTemplate->GetGameObject(), engine::Ref<engine::Transform>(parent));
    const engine::Ref<ItemList> cell = copy ? copy->GetComponent<ItemList>() : engine::Ref<ItemList>();
    if (cell) cell->SetData(item, tooltip);
    return cell;
}

std::vector<engine::Ref<ItemList>> MakeCells(const engine::OptRef<ItemList>& cellTemplate,
                                             const engine::OptRef<engine::Transform>& parent,
                                             const std::vector<std::shared_ptr<P_Item>>& items, bool tooltip) {
    std::vector<engine::Ref<ItemList>> cells;
    for (const std::shared_ptr<P_Item>& item : items) {
        const engine::Ref<ItemList> cell = MakeCell(cellTemplate, parent, item, tooltip);
        // Items without a cell are left out, so positions can shift: with a null second item of
        // three, cells[1] belongs to items[2]. Past this check the item is known to be non-null,
        // since MakeCell gives no cell for a null one.
        if (!cell) continue;
        cell->SetAmount(item->quantity);
        cells.push_back(cell);
    }
    return cells;
}

void DestroyCells(std::vector<engine::Ref<ItemList>>& cells) {
    for (const engine::Ref<ItemList>& cell : cells)
        if (cell && !cell->GetGameObject().IsDestroyed()) engine::Destroy(cell->GetGameObject());
    cells.clear();
}

void Highlight(const std::vector<engine::Ref<ItemList>>& cells, const engine::Ref<ItemList>& chosen) {
    // An empty `chosen` equals none of the existing cells, so passing one clears every mark.
    for (const engine::Ref<ItemList>& cell : cells)
        if (cell) cell->SetAsSelected(cell == chosen);
}

// Both parameters are taken by value because the coroutine keeps them across its waits; references
// could outlive what the caller passed.
engine::Routine WriteTextLater(engine::Ref<engine::Text> label, std::string text) {
    co_await engine::WaitForSeconds(0.1);
    co_await ScreenStep();
    if (label) label->SetText(text);
}

} // namespace workshop
