#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The companion-robot selection screen. This part holds the equipped companion's level id that
/// the battle reads; the panel, the inventory and the upgrade come with the Torqa management
/// screens.
class UISelectVovozuv : public engine::Component {
public:
    /// The equipped companion's detail id; "" when none.
    std::string equippedVovozuvId;

    const std::string& GetVovozuvID() const { return equippedVovozuvId; }
    void SetEquipped(std::string id) { equippedVovozuvId = std::move(id); }
};
