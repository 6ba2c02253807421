#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The companion (Vovozuv) selection. This part holds what the screen manager calls: opening,
/// closing, the one-time set-up, the logout, the equipped and previewed companions and the home
/// preview; its list and upgrades join it with the selection's own work.
class UISelectVovozuv : public engine::Component {
public:
    /// The equipped companion's id; "" when none is equipped.
    std::string vovozuvId;
    std::string previewVovozuvHeaderId;
    bool inited = false;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void Init() { inited = true; }
    void LogOut() {
        vovozuvId.clear();
        previewVovozuvHeaderId.clear();
    }
    const std::string& GetVovozuvID() const { return vovozuvId; }
    const std::string& GetPreviewVovozuvHeaderID() const { return previewVovozuvHeaderId; }
    /// Shows the equipped companion in the home preview.
    void SetTorqaPreviewed();
};
ENGINE_METHODS(UISelectVovozuv, Show, Hide)
