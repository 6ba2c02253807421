#pragma once
#include <string>

#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace arena {

/// The cross-promotion video player of the arena. This part holds stopping it; playing the
/// maker's videos comes with the outside services.
class CPVideo_Rondix : public engine::Component {
public:
    std::string urlClicked;

    /// Stops the video and hides the player.
    void Stop() { HideScreen(*this); }
};

} // namespace arena
