#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The trail selection screen. This part holds what the battle and the screen manager call:
/// opening, closing, the one-time set-up, the logout and the equipped trail; the preview, the
/// inventory and the upgrade join it with the selection's own work.
class UISelectTrail : public engine::Component {
public:
    /// The equipped trail's level id; "" when none.
    std::string equippedTrailId;
    /// The trail level ids the player owns, as the server's last sync gave them.
    std::vector<std::string> ownedIds;
    /// The ids the last upgrades produced; spending their materials joins the screen's own work.
    std::vector<std::string> upgradedIds;
    bool inited = false;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void Init() { inited = true; }
    void LogOut() {
        equippedTrailId.clear();
        ownedIds.clear();
    }
    const std::string& GetTrailID() const { return equippedTrailId; }
    /// The equipped trail's header id (the trail effect's name); "" when none is equipped or the
    /// tables do not know it.
    std::string GetTrailHeaderID() const;
    void SetEquipped(std::string id) { equippedTrailId = std::move(id); }
    void SetInventory(std::vector<std::string> ids) { ownedIds = std::move(ids); }
    /// The upgraded trail `id` is owned and equipped.
    void UpgradeTrail(std::string id) {
        upgradedIds.push_back(id);
        ownedIds.push_back(id);
        SetEquipped(std::move(id));
    }
};
ENGINE_METHODS(UISelectTrail, Show, Hide)
