#include "battle/ParticleNavMeshAgent.h"

#include <glm/geometric.hpp>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "engine/nav/NavMeshAgent.h"

void ParticleNavMeshAgent::SetTarget(int index) {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->IsGameplay()) return;
    const engine::Ref<Torqa> top = gameplay->GetTorqaById(index);
    if (!top || top->IsDestroyed()) return;
    targetPosition = engine::Ref<engine::Transform>(top->GetTransform());
    // From the first frame: a new object's first update comes only in the next frame.
    Follow();
}

void ParticleNavMeshAgent::Update() {
    if (targetPosition) Follow();
}

void ParticleNavMeshAgent::Follow() {
    if (targetPosition->IsDestroyed()) {
        // The top was beaten and removed: nothing to home on any more.
        targetPosition = nullptr;
        if (agent && !agent->IsDestroyed() && agent->IsOnNavMesh()) agent->ResetPath();
        return;
    }
    const glm::vec3 to = targetPosition->GetPosition();
    engine::Transform& self = GetTransform();
    glm::vec3 flat = to - self.GetPosition();
    flat.y = 0.0f;
    if (glm::length(flat) > 1e-4f) self.LookAt(glm::vec3(to.x, self.GetPosition().y, to.z));
    if (agent && !agent->IsDestroyed() && agent->IsOnNavMesh()) agent->SetDestination(to);
}
