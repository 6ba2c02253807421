#pragma once
#include <string>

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
    bool inited = false;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void Init() { inited = true; }
    void LogOut() { equippedTrailId.clear(); }
    const std::string& GetTrailID() const { return equippedTrailId; }
    /// The equipped trail's header id (the trail effect's name); "" when none is equipped or the
    /// tables do not know it.
    std::string GetTrailHeaderID() const;
    void SetEquipped(std::string id) { equippedTrailId = std::move(id); }
};
ENGINE_METHODS(UISelectTrail, Show, Hide)
