#pragma once
// What the detail, companion, codex and trail screens share to reach the screen manager, the 3D
// view, the workshop and the player's items, each doing nothing when its target is missing.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Component;
class Text;
}
class GameManager;
class Torqa3DView;
class UiWorkshopMenu;
enum class SFX : int;

namespace collection {

engine::Ref<Torqa3DView> View3D();
engine::Ref<UiWorkshopMenu> Workshop();
/// The object a component sits on; null for a missing component.
engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<engine::Text>& label);
/// How many of item `itemId` the player owns; 0 for none (a stored -1 too).
int OwnedQuantity(std::string_view itemId);
/// " V" and the level in the level colour, as the collection screens write levels.
std::string LevelTag(int level);
/// The busy overlay on (the answer's handler takes it down).
void ShowBusy();
/// A selection's button that asks the server: nothing while no level `shownId` is shown; else the
/// sound, game control's `request` with `sent` (the level, or "null" to take it off) and the
/// busy overlay.
void SendRequest(const std::string& shownId, SFX sound, void (GameManager::*request)(std::string), std::string sent);
/// A part's tool-tip: the button sound and the item-info popup of `itemId`.
void ShowPartToolTips(const std::string& itemId);
/// The shop, from a selection's shop button.
void ShowShopMenu();

} // namespace collection
