#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The trail selection. This part holds what the screen manager calls: opening, closing, the
/// one-time set-up, the logout and the equipped trail's header id; its list joins it with the
/// selection's own work.
class UISelectTrail : public engine::Component {
public:
    /// The equipped trail's header id; "" when none is equipped.
    std::string trailHeaderId;
    bool inited = false;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void Init() { inited = true; }
    void LogOut() { trailHeaderId.clear(); }
    const std::string& GetTrailHeaderID() const { return trailHeaderId; }
};
ENGINE_METHODS(UISelectTrail, Show, Hide)
