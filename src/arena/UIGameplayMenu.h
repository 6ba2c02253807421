#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The battle HUD: spin power, tops left, kills, kill notices, the live top list and the ring
/// countdown. This part holds its showing and hiding; its contents come with the screens.
class UIGameplayMenu : public engine::Component {
public:
    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
};
ENGINE_METHODS(UIGameplayMenu, Show, Hide)

} // namespace arena
