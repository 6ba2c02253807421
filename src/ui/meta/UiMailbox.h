#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The mailbox. This part holds its opening and closing (the close button's `ClickClose` too); the
/// mail list joins it with the mailbox's own work.
class UiMailbox : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void ClickClose() { Hide(); }
};
ENGINE_METHODS(UiMailbox, Show, Hide, ClickClose)
