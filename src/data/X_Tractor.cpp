/*
 * Turns the compact list texts of records into item, Torqa and slot objects. Entries are separated
 * by ';', and item lists add a quantity after ','. Some conversions drop entries they cannot use,
 * while others keep one result per entry so that positions still match the text. The versions that
 * take tables do the work; those without look up the running holder's tables and pass them on, or
 * an empty set when there is no holder.
 */
#include "data/X_Tractor.h"

#include <optional>
#include <string>

#include "data/DatabaseTables.h"
#include "data/RecordCopy.h"
#include "data/TextParsing.h"
#include "data/X_DatabaseManager.h"

namespace {

// `id` is a view into the text being read, so callers copy it into a string before keeping it.
struct ItemEntry {
    std::string_view id;
    int quantity = 0;
};

/// An entry of an item list: an id, exactly one ',' and a decimal quantity.
std::optional<ItemEntry> ReadItemEntry(std::string_view entry) {
    // "IM003,5" gives id "IM003" and quantity 5; "IM003" has one part and "IM003,5,1" three, so
    // both are refused. The id itself is not checked here.
    const auto parts = SplitKeepEmpty(entry, ',');
    if (parts.size() != 2) return std::nullopt;
    const std::optional<int> quantity = ParseDecimalInt(parts[1]);
    if (!quantity) return std::nullopt;
    return ItemEntry{parts[0], *quantity};
}

// Compares ids exactly and skips null entries. With the same id held as 2 and later as 5 the
// answer is 5; an id that is not held gives 0.
int InventoryQuantity(const std::vector<std::shared_ptr<P_Item>>& inventory, std::string_view id) {
    // The last entry wins, as the last conversion of an item list sets its count.
    for (auto it = inventory.rbegin(); it != inventory.rend(); ++it)
        if (*it && (*it)->id == id) return (*it)->quantity;
    return 0;
}

// Returns a reference to one of its arguments, so `empty` has to live in the caller until the
// conversion is done.
const DatabaseTables& TablesOrEmpty(const DatabaseTables*& holder, const DatabaseTables& empty) {
    return holder ? *holder : empty;
}

} // namespace

// Unreadable entries and ids without a table record are dropped, so a result's index may differ
// from its place in the text. Repeated ids are not merged: "IM003,2;IM003,5" gives two items when
// the table knows the id.
std::vector<std::shared_ptr<P_Item>> X_Tractor::Items(std::string_view text, const DatabaseTables& tables) {
    std::vector<std::shared_ptr<P_Item>> result;
    for (std::string_view entry : SplitKeepEmpty(text, ';')) {
        const std::optional<ItemEntry> read = ReadItemEntry(entry);
        if (!read) continue;
        if (const auto item = tables.GetPItemByID(read->id)) result.push_back(item->WithQuantity(read->quantity));
    }
    return result;
}

// Asks no table, so ids unknown to the tables are kept; only entries that cannot be read are
// dropped.
std::vector<N_Item> X_Tractor::NItems(std::string_view text) {
    std::vector<N_Item> result;
    for (std::string_view entry : SplitKeepEmpty(text, ';'))
        if (const std::optional<ItemEntry> read = ReadItemEntry(entry)) result.emplace_back(std::string(read->id), read->quantity);
    return result;
}

// Keeps positions: "A,1;x;B,2" gives three entries, the middle one a default `N_Item`, where
// `NItems` would give two. Use this one when the index carries meaning.
std::vector<N_Item> X_Tractor::NItemsInPlace(std::string_view text) {
    std::vector<N_Item> result;
    // Empty text means no slots at all, not one blank slot.
    if (text.empty()) return result;
    for (std::string_view entry : SplitKeepEmpty(text, ';')) {
        const std::optional<ItemEntry> read = ReadItemEntry(entry);
        result.push_back(read ? N_Item(std::string(read->id), read->quantity) : N_Item());
    }
    return result;
}

// The lookup hands out the tables' own records, so they are gathered in one holder and deep-copied
// together; otherwise a caller's change to a Torqa would reach the tables. Unknown ids are
// dropped, and a failed copy gives an empty list.
std::vector<std::shared_ptr<P_Torqa>> X_Tractor::Torqas(std::string_view text, const DatabaseTables& tables) {
    X_TractorTorqas shared;
    for (std::string_view entry : SplitKeepEmpty(text, ';'))
        if (auto torqa = tables.GetPTorqaByIDRef(entry)) shared.col.push_back(std::move(torqa));
    if (shared.col.empty()) return {};
    const auto copy = DeepCopy(shared);
    return copy ? copy->col : std::vector<std::shared_ptr<P_Torqa>>{};
}

// Entries here are bare ids, and the count comes from `inventory`. An id the tables lack loses its
// slot and later ones move up; a known item that is not held keeps its slot with quantity 0.
std::vector<P_ItemEquipped> X_Tractor::ItemsEquipped(std::string_view text,
                                                     const std::vector<std::shared_ptr<P_Item>>& inventory,
                                                     const DatabaseTables& tables) {
    std::vector<P_ItemEquipped> result;
    for (std::string_view entry : SplitKeepEmpty(text, ';')) {
        if (!tables.GetPItemByID(entry)) continue;
        P_ItemEquipped slot;
        slot.obj = N_Item(std::string(entry), InventoryQuantity(inventory, entry));
        result.push_back(std::move(slot));
    }
    return result;
}

std::vector<P_AugChipEquipped> X_Tractor::AugChipsEquipped(std::string_view text,
                                                           const std::vector<std::shared_ptr<P_Item>>& inventory,
                                                           const DatabaseTables& tables) {
    std::vector<P_AugChipEquipped> result;
    if (text.empty()) return result;
    for (std::string_view entry : SplitKeepEmpty(text, ';')) {
        // Chip slots are trimmed for the lookup only: "0" (empty) and "-1" (locked) are slots too.
        const std::string_view trimmed = TrimWhiteSpace(entry);
        P_AugChipEquipped slot;
        // The id is stored untrimmed: " C1 " stays as written, while its quantity is looked up
        // under "C1". When the tables do not know the id, `q` keeps its default.
        slot.obj.id = std::string(entry);
        if (tables.GetPItemByID(trimmed)) slot.obj.q = InventoryQuantity(inventory, trimmed);
        result.push_back(std::move(slot));
    }
    return result;
}

// Adds a slot for each entry without testing the lookup's result, so a slot's index matches its
// place in the text, unlike in `Torqas`.
std::vector<P_TorqaEquipped> X_Tractor::TorqasEquipped(std::string_view text, const DatabaseTables& tables) {
    std::vector<P_TorqaEquipped> result;
    for (std::string_view entry : SplitKeepEmpty(text, ';')) {
        P_TorqaEquipped slot;
        slot.obj = tables.GetPTorqaByID(entry);
        result.push_back(std::move(slot));
    }
    return result;
}

// With no holder the lookups run against an empty set, so the list comes out empty. The load state
// is not asked: during a reload the earlier tables answer.
std::vector<std::shared_ptr<P_Item>> X_Tractor::Items(std::string_view text) {
    const DatabaseTables empty;
    const DatabaseTables* running = X_DatabaseManager::RunningTables();
    return Items(text, TablesOrEmpty(running, empty));
}

std::vector<std::shared_ptr<P_Torqa>> X_Tractor::Torqas(std::string_view text) {
    const DatabaseTables empty;
    const DatabaseTables* running = X_DatabaseManager::RunningTables();
    return Torqas(text, TablesOrEmpty(running, empty));
}

std::vector<P_ItemEquipped> X_Tractor::ItemsEquipped(std::string_view text,
                                                     const std::vector<std::shared_ptr<P_Item>>& inventory) {
    const DatabaseTables empty;
    const DatabaseTables* running = X_DatabaseManager::RunningTables();
    return ItemsEquipped(text, inventory, TablesOrEmpty(running, empty));
}

// Without a holder the slots and their ids still come out, as they are taken from the text; just
// the quantities are not filled in.
std::vector<P_AugChipEquipped> X_Tractor::AugChipsEquipped(std::string_view text,
                                                           const std::vector<std::shared_ptr<P_Item>>& inventory) {
    const DatabaseTables empty;
    const DatabaseTables* running = X_DatabaseManager::RunningTables();
    return AugChipsEquipped(text, inventory, TablesOrEmpty(running, empty));
}

std::vector<P_TorqaEquipped> X_Tractor::TorqasEquipped(std::string_view text) {
    const DatabaseTables empty;
    const DatabaseTables* running = X_DatabaseManager::RunningTables();
    return TorqasEquipped(text, TablesOrEmpty(running, empty));
}
