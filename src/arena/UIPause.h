#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The in-match pause popup. This part holds its showing and hiding; freezing the match and its
/// answers come with the screens.
class UIPause : public engine::Component {
public:
    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
};
ENGINE_METHODS(UIPause, Show, Hide)

} // namespace arena
