#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

/// One avatar button of the tutorial's first phase: a tap makes its avatar the player's, tells
/// the server (CHOOSE_AVATAR) and moves the tutorial to step 1 before the answer comes.
class AvatarListTutorial : public engine::Component {
public:
    /// The avatar number; the header shows the picture "a" + this number.
    int intAvatar = 1;
    engine::OptRef<engine::Image> imgAvatar;

    void SelectAvatar();
};
ENGINE_FIELDS(AvatarListTutorial, intAvatar, imgAvatar)
ENGINE_METHODS(AvatarListTutorial, SelectAvatar)
