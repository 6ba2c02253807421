#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
}

/// On a trail effect: a higher trail level draws a longer trail.
class Trail : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particle;

    /// Every particle system's start lifetime becomes `level` x 0.1 s. Called by the spawner with
    /// the equipped trail's level once the trail is made.
    void SetData(int level);
};
ENGINE_FIELDS(Trail, particle)
