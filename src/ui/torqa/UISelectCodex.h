#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The codex selection. This part holds its opening, closing and logout; its lists join it with the screen's
/// own work.
class UISelectCodex : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void LogOut() {}
    /// The codex the player has equipped; "" for none.
    const std::string& GetCodexId() const { return codexId; }
    std::string codexId;
};
ENGINE_METHODS(UISelectCodex, Show, Hide)
