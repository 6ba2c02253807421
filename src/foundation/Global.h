#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

/// Two constant values that placement code shares.
struct Global {
    static inline const glm::vec3 v3zero{0.0f, 0.0f, 0.0f};
    /// x 0, y 0, z 0, w 1 (glm takes w first).
    static inline const glm::quat qIdentity{1.0f, 0.0f, 0.0f, 0.0f};
};
