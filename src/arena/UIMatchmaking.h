#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The matchmaking screen: the season label, the rank badge, the countdown and the participants
/// joining. This part holds its showing and hiding; its sequences come with the screens.
class UIMatchmaking : public engine::Component {
public:
    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
};
ENGINE_METHODS(UIMatchmaking, Show, Hide)

} // namespace arena
