#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The workshop screen. This part holds what the battle reads and spends: the five augmentation
/// chip slots and the taking of one item from the player's items; the inventory rows, the tabs
/// and the workshop's actions come with the Torqa management screens.
class UiWorkshopMenu : public engine::Component {
public:
    static constexpr const char* EMPTY_SLOT = "0";
    static constexpr const char* LOCKED_SLOT = "-1";
    static constexpr std::size_t CHIP_SLOTS = 5;

    /// The chip id in each slot: "0" empty, "-1" locked.
    std::array<std::string, CHIP_SLOTS> augmentedIds{EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT, EMPTY_SLOT};

    /// The chip id in slot 0 to 4; "" for any other slot.
    std::string GetAugmentedIdList(int slot) const;
    /// Takes `quantity` of that item from the player's items; an item that reaches 0 or less
    /// leaves the inventory. Nothing for an item the player does not hold.
    void SubstractItem(std::string itemId, int quantity);
};
