#include "ui/torqa/WorkshopRules.h"

#include "control/GameManager.h"
#include "control/NotificationManager.h"
#include "data/DataViewManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Image.h"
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
    if (const std::optional<std::string> sprite = resources ? resources->GetSprite(itemId) : std::nullopt)
        image->sprite = *sprite;
}

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int ReadSeen(const std::string& itemId) {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->GetPrefs().GetInt(NotificationManager::WORKSHOP + itemId, 0) : 0;
}

void WriteSeen(const std::string& itemId, int value) {
    if (engine::Engine* engine = engine::Engine::Current()) {
        engine->GetPrefs().SetInt(NotificationManager::WORKSHOP + itemId, value);
        engine->GetPrefs().Save();
    }
}

std::optional<InventoryButtons> ButtonsFor(int kind, const std::string& itemId, int tab) {
    if (itemId == DataViewManager::FALLBACK_ITEM) return InventoryButtons{.updateGame = true};
    using Tab = UiWorkshopMenu::TabWorkshop;
    switch (static_cast<ItemType>(kind)) {
    case ItemType::Consumable:
    case ItemType::Part:
    case ItemType::TorqaData:
    case ItemType::AugmentedChip: return InventoryButtons{.use = true, .sell = true};
    case ItemType::Blueprint:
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

} // namespace workshop
