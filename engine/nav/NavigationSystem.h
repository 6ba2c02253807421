#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

/// The engine's navigation (Recast, Detour and DetourCrowd): bakes the mesh from the scenery when
/// a scene has loaded, moves the agents after Update in scaled time, and keeps carved obstacles
/// in the mesh.
class NavigationSystem final : public EngineSystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    static NavigationSystem* Current();

    void Deliver() override;
    void AfterUpdate() override;
    void OnDestroyed(Object& object) override;

    bool Build(const NavMeshBuildSettings& settings);
    void SetBuildSettings(const NavMeshBuildSettings& settings);
    const NavMeshBuildSettings& BuildSettings() const;
    void Clear();
    bool IsBuilt() const;
    /// Moves every agent by `seconds` (the frame does this with its scaled delta).
    void Update(float seconds);

    bool SamplePosition(glm::vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask) const;
    bool CalculatePath(glm::vec3 source, glm::vec3 target, NavMeshPath& path, int areaMask) const;

    // Agents and obstacles join while active and enabled.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    bool SetDestination(NavMeshAgent& agent, glm::vec3 target);
    bool Warp(NavMeshAgent& agent, glm::vec3 position);
    void ResetPath(NavMeshAgent& agent);
    void SetVelocity(NavMeshAgent& agent, glm::vec3 velocity);
    float RemainingDistance(const NavMeshAgent& agent) const;
    bool HasPath(const NavMeshAgent& agent) const;
    bool PathPending(const NavMeshAgent& agent) const;
    std::size_t AgentCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
