#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
} // namespace engine

/// While the device back key is held it makes sure the game controller exists; the back action
/// itself is the screen manager's.
class BackOnDevice : public engine::Component {
public:
    /// Kept from the template; nothing reads it.
    engine::OptRef<engine::Button> button;
    void Update() override;
};
ENGINE_FIELDS(BackOnDevice, button)
