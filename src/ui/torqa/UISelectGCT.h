#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The hub of the companion, codex and trail selections. This part holds its opening, closing and logout; its lists join it with the screen's
/// own work.
class UISelectGCT : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void LogOut() {}
};
ENGINE_METHODS(UISelectGCT, Show, Hide)
