/*
 * Gives static access to the running engine's navigation mesh. Each NavMesh call looks up the
 * current NavigationSystem afresh and forwards to it, so no mesh state is kept here. Without a
 * system the calls do nothing or return false, except Raycast, which then reports the way as
 * blocked.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavigationSystem.h"

namespace engine {

float NavMeshPath::Length() const {
    float length = 0.0f;
    // Starting at 1 makes a path of no corners or one corner 0 long. Corners (0,0,0), (3,0,4),
    // (3,0,6) give 5 + 2 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

bool NavMesh::Build() {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav && nav->Build(nav->BuildSettings());
}

bool NavMesh::Build(const NavMeshBuildSettings& settings) {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav && nav->Build(settings);
}

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->SetBuildSettings(settings);
}

void NavMesh::Clear() {
    if (NavigationSystem* nav = NavigationSystem::Current()) nav->Clear();
}

bool NavMesh::IsBuilt() {
    NavigationSystem* nav = NavigationSystem::Current();
    return nav && nav->IsBuilt();
}

bool NavMesh::SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavigationSystem* nav = NavigationSystem::Current();
    // Cleared before the lookup result is used, so the caller is not left with an earlier hit.
    hit = NavMeshHit{};
    return nav && nav->SamplePosition(source, hit, maxDistance, areaMask);
}

bool NavMesh::Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask) {
    NavigationSystem* nav = NavigationSystem::Current();
    if (!nav) {
        hit = NavMeshHit{};
        hit.position = source;
        hit.hit = true;
        return true;
    }
    return nav->Raycast(source, target, hit, areaMask);
}

bool NavMesh::CalculatePath(glm::vec3 source, glm::vec3 target, NavMeshPath& path, int areaMask) {
    NavigationSystem* nav = NavigationSystem::Current();
    path = NavMeshPath{};
    return nav && nav->CalculatePath(source, target, path, areaMask);
}

} // namespace engine
