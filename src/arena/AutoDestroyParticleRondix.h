#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

namespace arena {

/// Removes a one-shot effect once its particles are done: checked every 0.5 s while the object
/// is enabled; then the object is hidden (`OnlyDeactivate`) or destroyed.
class AutoDestroyParticleRondix : public engine::Component {
public:
    bool OnlyDeactivate = false;

    void OnEnable() override;

private:
    engine::Routine CheckIfAlive();
};
ENGINE_FIELDS(AutoDestroyParticleRondix, OnlyDeactivate)

} // namespace arena
