#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "data/N_Item.h"
#include "data/P_Equipped.h"
#include "data/P_Item.h"
#include "data/P_Torqa.h"
#include "engine/core/Fields.h"

struct DatabaseTables;

/// Turns the compact texts of server answers into records, looking ids up in the tables.
/// Item lists are entries "id,quantity" joined by ';'; id lists are ids joined by ';'.
///
/// Lists whose positions mean nothing come back compacted: only accepted entries, no empty
/// places. Equipment slots keep one place per entry. Item records are never shared with the
/// tables: each result holds its own copy with its own quantity, so converting one answer never
/// changes the counts another holder keeps.
///
/// Each converter has a form over given tables and one over the running game's tables (which
/// answers as over empty tables when none are loaded).
class X_Tractor {
public:
    /// The wrapper through which `Torqas` deep-copies its result.
    struct X_TractorTorqas {
        std::vector<std::shared_ptr<P_Torqa>> col;
    };

    /// Item list -> copies of the tables' items with their quantities. Entries that are not an id,
    /// one ',' and a decimal number, and ids without a table item, are skipped.
    static std::vector<std::shared_ptr<P_Item>> Items(std::string_view text, const DatabaseTables& tables);
    static std::vector<std::shared_ptr<P_Item>> Items(std::string_view text);

    /// Item list -> new items; ids are not looked up. Malformed entries are skipped.
    static std::vector<N_Item> NItems(std::string_view text);

    /// Item list -> one item per entry at the entry's place, an empty item where the entry is
    /// malformed; an empty text gives none. Daily-login days and stage-entry rewards use it.
    static std::vector<N_Item> NItemsInPlace(std::string_view text);

    /// Id list of Torqa detail ids -> private deep copies; unknown ids are skipped.
    static std::vector<std::shared_ptr<P_Torqa>> Torqas(std::string_view text, const DatabaseTables& tables);
    static std::vector<std::shared_ptr<P_Torqa>> Torqas(std::string_view text);

    /// Id list of equipped potions -> slots of the ids that are table items, each with the
    /// quantity the player's `inventory` holds of it (its last entry; 0 when it holds none).
    static std::vector<P_ItemEquipped> ItemsEquipped(std::string_view text,
                                                     const std::vector<std::shared_ptr<P_Item>>& inventory,
                                                     const DatabaseTables& tables);
    static std::vector<P_ItemEquipped> ItemsEquipped(std::string_view text,
                                                     const std::vector<std::shared_ptr<P_Item>>& inventory);

    /// Id list of chip slots -> one slot per entry, in place: the id as written ("0" an empty
    /// slot, "-1" a locked one) and, for an id that (trimmed) is a table item, the quantity the
    /// inventory holds of it, else 0. An empty text gives no slots.
    static std::vector<P_AugChipEquipped> AugChipsEquipped(std::string_view text,
                                                           const std::vector<std::shared_ptr<P_Item>>& inventory,
                                                           const DatabaseTables& tables);
    static std::vector<P_AugChipEquipped> AugChipsEquipped(std::string_view text,
                                                           const std::vector<std::shared_ptr<P_Item>>& inventory);

    /// Id list of equipped Torqa -> one slot per entry, in place, holding a private copy of the
    /// Torqa or null when the id has none.
    static std::vector<P_TorqaEquipped> TorqasEquipped(std::string_view text, const DatabaseTables& tables);
    static std::vector<P_TorqaEquipped> TorqasEquipped(std::string_view text);
};
ENGINE_FIELDS(X_Tractor::X_TractorTorqas, col)
