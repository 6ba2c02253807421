#pragma once
#include "arena/ScreenToggle.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace arena {

/// The matchmaking screen: the season label, the rank badge, the countdown and the participants
/// joining. This part holds its showing and hiding and the two participant labels the match
/// start writes; its sequences come with the screens.
class UIMatchmaking : public engine::Component {
public:
    /// The joined count over the total, and the last participant who joined.
    engine::OptRef<engine::Text> labelParticipantTotal;
    engine::OptRef<engine::Text> labelParticipantJoined;

    void Show() { ShowScreen(*this); }
    void Hide() { HideScreen(*this); }
};
ENGINE_FIELDS(UIMatchmaking, labelParticipantTotal, labelParticipantJoined)
ENGINE_METHODS(UIMatchmaking, Show, Hide)

} // namespace arena
