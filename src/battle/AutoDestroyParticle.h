#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

/// A lifetime limit on a skill effect: it goes `timer` seconds after it was made, and at once
/// when the battle is not in play.
class AutoDestroyParticle : public engine::Component {
public:
    /// Seconds.
    int timer = 1;

    void Start() override;
    void Update() override;
    engine::Routine DestroyLater();
};
ENGINE_FIELDS(AutoDestroyParticle, timer)
