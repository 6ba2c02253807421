#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

enum class ObstacleAvoidanceType : std::uint8_t { NONE, LOW_QUALITY, MEDIUM_QUALITY, GOOD_QUALITY, HIGH_QUALITY };

/// Walks its object over the navigation mesh towards a destination, steering round walls, carved
/// obstacles and other agents. The object follows the agent each frame (after Update, in scaled
/// time); a kinematic body on it moves with it. Moving the transform by code moves the agent.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;            // m/s
    float acceleration = 8.0f;     // m/s²
    float angularSpeed = 120.0f;   // degrees/s the object turns towards its heading
    float radius = 0.5f;
    float height = 2.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;       // slow down so as to stop at the destination
    float baseOffset = 0.0f;       // object height above the mesh
    bool updatePosition = true;
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HIGH_QUALITY;

    /// False (with a warning) while the agent is not on the mesh, or when no mesh point lies
    /// near `target`.
    bool SetDestination(glm::vec3 target);
    glm::vec3 GetDestination() const { return destination; }
    /// Length of the rest of the path; 0 without a path, infinity while one is being computed.
    float RemainingDistance() const;
    bool IsStopped() const { return stopped; }
    /// A stopped agent brakes and keeps its path; clearing the flag walks on.
    void SetStopped(bool value) { stopped = value; }
    bool IsOnNavMesh() const { return onNavMesh; }
    bool HasPath() const;
    bool PathPending() const;
    void ResetPath();
    /// Puts the agent (and its object) at the mesh point nearest `position`, without a path.
    bool Warp(glm::vec3 position);
    glm::vec3 GetVelocity() const { return velocity; }
    void SetVelocity(glm::vec3 value);
    glm::vec3 DesiredVelocity() const { return desiredVelocity; }
    /// The agent's simulated position on the mesh.
    glm::vec3 NextPosition() const { return nextPosition; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    glm::vec3 destination{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 desiredVelocity{0.0f};
    glm::vec3 nextPosition{0.0f};
    bool stopped = false;
    bool onNavMesh = false;
};
ENGINE_FIELDS(NavMeshAgent, speed, acceleration, angularSpeed, radius, height, stoppingDistance, autoBraking,
              baseOffset, updatePosition, updateRotation, obstacleAvoidanceType)

} // namespace engine
