/*
 * Connects the agent component to the NavigationSystem, which runs the simulation and writes the
 * results back into the component's private fields. Enabling registers the agent and disabling
 * removes it; the other calls look the system up and fall back to false, 0 or no effect when there
 * is none.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavigationSystem.h"

namespace engine {

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    NavigationSystem* nav = NavigationSystem::Current();
    // The enabled check comes first, so a disabled agent gets false without reaching the system or
    // its warning.
    return nav && IsActiveAndEnabled() && nav->SetDestination(*this, target);
}

float NavMeshAgent::RemainingDistance() const {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav ? nav->RemainingDistance(*this) : 0.0f;
}

bool NavMeshAgent::HasPath() const {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav && nav->HasPath(*this);
}

bool NavMeshAgent::PathPending() const {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav && nav->PathPending(*this);
}

void NavMeshAgent::ResetPath() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->ResetPath(*this);
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav && nav->Warp(*this, position);
}

void NavMeshAgent::SetVelocity(glm::vec3 value) {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->SetVelocity(*this, value);
}

void NavMeshAgent::OnEnable() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->RemoveAgent(*this);
}

} // namespace engine
