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
class Torqa3DView;
class UiWorkshopMenu;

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

} // namespace collection
