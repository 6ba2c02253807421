#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "ui/framework/ScreenVisibility.h"

/// The rename popup. This part holds its opening and closing and the error text game control
/// writes under the name field; the name field joins it with the popup's own work.
class UIRenamePopup : public engine::Component {
public:
    /// The error text shown under the name field (rich text: a requested name inside it is
    /// escaped by the caller).
    std::string errorMessage;

    void Show() { SetScreenShown(*this, true); }
    void Hide() { SetScreenShown(*this, false); }
    bool IsShown() const { return IsScreenShown(*this); }
    void SetErrorMessage(std::string text) { errorMessage = std::move(text); }
};
ENGINE_METHODS(UIRenamePopup, Show, Hide)
