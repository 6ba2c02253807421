#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The hub of the companion, codex and trail selections (view `SelectGCT`): three buttons, one a
/// selection; back leads home.
class UISelectGCT : public engine::Component {
public:
    void Show();
    void Hide();
    bool IsShown() const { return IsScreenShown(*this); }
    void BackToHome();
    void OpenVovozuvMenu();
    void OpenCodexMenu();
    void OpenTrailMenu();
    void LogOut() {}
};
ENGINE_METHODS(UISelectGCT, Show, Hide, BackToHome, OpenVovozuvMenu, OpenCodexMenu, OpenTrailMenu)
