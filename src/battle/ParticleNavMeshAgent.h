#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class NavMeshAgent;
}

/// Makes an environment effect home on a top: it faces the top and its navigation agent heads for
/// it each frame. Stops when the top is gone.
class ParticleNavMeshAgent : public engine::Component {
public:
    engine::OptRef<engine::NavMeshAgent> agent;
    engine::OptRef<engine::Transform> targetPosition;

    /// During play only: homes on the top with battle index `index`, at once, when there is one.
    void SetTarget(int index);
    void Update() override;

private:
    void Follow();
};
ENGINE_FIELDS(ParticleNavMeshAgent, agent, targetPosition)
