#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The trail selection screen. This part holds the equipped trail that the battle reads; the
/// preview, the inventory and the upgrade come with the Torqa management screens.
class UISelectTrail : public engine::Component {
public:
    /// The equipped trail's level id; "" when none.
    std::string equippedTrailId;

    const std::string& GetTrailID() const { return equippedTrailId; }
    /// The equipped trail's header id (the trail effect's name); "" when none is equipped or the
    /// tables do not know it.
    std::string GetTrailHeaderID() const;
    void SetEquipped(std::string id) { equippedTrailId = std::move(id); }
};
