#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The quit popup of the LEAVE state. This part holds its showing and hiding; its answers come
/// with the screens.
class UILeave : public engine::Component {
public:
    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
};
ENGINE_METHODS(UILeave, Show, Hide)

} // namespace arena
