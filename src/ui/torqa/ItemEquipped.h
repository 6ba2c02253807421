#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

/// The player's equipped potions as icons with names, one icon a potion slot; the workshop
/// redraws them whenever its equipped items change.
class ItemEquipped : public engine::Component {
public:
    static constexpr const char* EMPTY_SPRITE = "symbol_add";

    std::vector<engine::Ref<engine::Image>> icons;
    std::vector<engine::Ref<engine::Text>> labels;

    /// Redraws every icon from the player's equipped potion slots: a potion's sprite and name,
    /// or the add symbol with no name for an empty slot and for icons beyond the slots.
    void SetIcons();
};
ENGINE_FIELDS(ItemEquipped, icons, labels)
