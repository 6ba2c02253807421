/*
 * Formats have/need counts, swaps an owned level for its successor and parses upgrade prices, all
 * without state of its own.
 */
#include "ui/torqa/CollectionLevels.h"

#include <algorithm>

#include "data/N_Item.h"
#include "data/X_Tractor.h"
#include "engine/core/Log.h"

namespace collection {

// An exact match is enough: 3 of 3 is green, 2 of 3 red. The need stays outside the colour tag.
std::string HaveNeedText(int have, int need) {
    return std::string("<color=#") + (have < need ? "FF0000" : "00FF00") + ">" + std::to_string(have) + "</color>/" +
           std::to_string(need);
}

// The loop does not stop at the first match, so duplicates change too. Owned {a1, b1} with a1 to
// a2 gives {a2, b1}; without a1 in the list, a2 is added at the end.
void ReplaceOrAppend(std::vector<std::string>& owned, const std::string& shownId, const std::string& newId) {
    bool replaced = false;
    for (std::string& id : owned)
        if (id == shownId) {
            id = newId;
            replaced = true;
        }
    if (!replaced) owned.push_back(newId);
}

MaterialCost ReadMaterialUpgrade(std::string_view text, std::string_view rowId) {
    // Entries keep their places: a malformed orb entry does not make the Bit entry the orbs.
    const std::vector<N_Item> entries = X_Tractor::NItemsInPlace(text);
    MaterialCost cost;
    bool read = entries.size() >= 2;
    if (!entries.empty()) {
        read = read && !entries[0].id.empty();
        if (!entries[0].id.empty()) cost.orbs = std::max(0, entries[0].q);
    }
    if (entries.size() >= 2) {
        read = read && !entries[1].id.empty();
        if (!entries[1].id.empty()) cost.bits = std::max(0, entries[1].q);
    }
    // A lone first entry still sets the orbs and leaves the bits 0, with the warning. A negative
    // quantity becomes 0 without one.
    if (!read)
        engine::LogWarning("trail level \"" + std::string(rowId) + "\": upgrade price \"" + std::string(text) +
                           "\" lacks an orb or Bit entry; a missing one counts 0");
    return cost;
}

} // namespace collection
