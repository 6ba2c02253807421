#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The Torqa shop popup. This part holds its opening and closing; the tops on sale join it with
/// the popup's own work.
class UITorqaShop : public engine::Component {
public:
    void Show() { SetScreenShown(*this, true); }
    /// `isSuccesBuy` false: closed after a back press.
    void Hide(bool isSuccesBuy);
    bool IsShown() const { return IsScreenShown(*this); }
};
ENGINE_METHODS(UITorqaShop, Show)
