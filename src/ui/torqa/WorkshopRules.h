#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class GameObject;
class Text;
class Transform;
}
class ItemList;
struct P_Item; // namespace engine

/// The workshop's small rules, apart from its screens so that they can be read and tested alone.
namespace workshop {

/// Whether the first-run tutorial runs (game control's flag; false without game control).
bool InTutorial();
/// The item's sprite on `image` when the sprite look-up gives one.
void SetItemSprite(const engine::OptRef<engine::Image>& image, const std::string& itemId);
/// Shows or hides an optional object.
void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown);
/// The stored new-item flag of an item: 0 new (also when never stored), 1 seen.
int ReadSeen(const std::string& itemId);
void WriteSeen(const std::string& itemId, int value);

/// Which action buttons the right-hand frame shows.
struct InventoryButtons {
    bool use = false, build = false, unpack = false, sell = false, useTools = false, updateGame = false;
    bool operator==(const InventoryButtons&) const = default;
};
/// The buttons for an item of `kind` with `itemId` while the tab `tab` (a `TabWorkshop` value)
/// is open; none for kind 6 on the convert and augmentation tabs, which keep the buttons shown.
std::optional<InventoryButtons> ButtonsFor(int kind, const std::string& itemId, int tab);

/// Whether items of `kind` can be sold, so that the sell popup counts what the player owns:
/// potions, parts, Torqa data, blueprints, chips, packs and the tools kinds (above 11).
bool CanBeSold(int kind);

/// The Bit price of the next chip-slot unlock with `unlocked` slots open: 4096, 16000 and 64000
/// for 2, 3 and 4; `current` for any other count.
int UnlockPrice(int unlocked, int current);

/// The amounts of the potion popup's cells: cell k gets the owned quantity of its own potion id
/// (0 when not owned), whatever the order of the owned list.
std::vector<int> PotionCellAmounts(const std::vector<std::string>& cellIds,
                                   const std::vector<std::pair<std::string, int>>& owned);

/// Writes `text` into `label` 0.1 s later and one physics step after that; a routine for the
/// screen that hosts it, so a write still pending when the screen is disabled is dropped.
engine::Routine WriteTextLater(engine::Ref<engine::Text> label, std::string text);

/// A cell copied from `cellTemplate` under `parent` and filled with `item` (its amount too),
/// left as inactive as the template; none without a template or an item.
engine::Ref<ItemList> MakeCell(const engine::OptRef<ItemList>& cellTemplate, const engine::OptRef<engine::Transform>& parent,
                               const std::shared_ptr<P_Item>& item, bool tooltip);
/// One cell for each item, in order.
std::vector<engine::Ref<ItemList>> MakeCells(const engine::OptRef<ItemList>& cellTemplate,
                                             const engine::OptRef<engine::Transform>& parent,
                                             const std::vector<std::shared_ptr<P_Item>>& items, bool tooltip);
/// Destroys every cell that still exists and empties the list.
void DestroyCells(std::vector<engine::Ref<ItemList>>& cells);
/// Every cell shows its selection mark only when it is `chosen`.
void Highlight(const std::vector<engine::Ref<ItemList>>& cells, const engine::Ref<ItemList>& chosen);

} // namespace workshop
