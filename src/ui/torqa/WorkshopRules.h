#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Image;
class GameObject;
} // namespace engine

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

} // namespace workshop
