#pragma once
// Equipment slots and equipment changes.
#include <memory>
#include <string>

#include "data/N_Item.h"
#include "data/P_Inspector.h"
#include "data/P_Torqa.h"
#include "engine/core/Fields.h"

/// An equipped potion slot.
struct P_ItemEquipped : P_Inspector {
    N_Item obj;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_ItemEquipped, obj)

/// An augmentation-chip slot: "0" is an empty slot, "-1" a locked one.
struct P_AugChipEquipped : P_Inspector {
    N_Item obj;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_AugChipEquipped, obj)

/// An equipped Torqa slot: a private copy of the Torqa, null when its id is unknown.
struct P_TorqaEquipped : P_Inspector {
    std::shared_ptr<P_Torqa> obj;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_TorqaEquipped, obj)

struct P_ChangeTorqaEquipped : P_Inspector {
    std::string oldTorqa;
    std::string newTorqa;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_ChangeTorqaEquipped, oldTorqa, newTorqa)

struct P_ChangeItemEquipped : P_Inspector {
    std::string oldItem;
    std::string newItem;
    P_INSPECTOR_DECLARE()
};
ENGINE_FIELDS(P_ChangeItemEquipped, oldItem, newItem)
