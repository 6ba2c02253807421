#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The settings panel of the SETTINGS state; its controls are the template's.
class UISettings : public engine::Component {
public:
    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
};
ENGINE_METHODS(UISettings, Show, Hide)

} // namespace arena
