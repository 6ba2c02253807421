#pragma once
// Geometry of collider shapes without the physics library: surface triangles, point containment
// and ray tests in the shape's own frame. Used for single-collider ray tests, for the "ray starts
// inside" rule of world ray casts and for triangulating scenery for navigation.
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine::detail {

/// Segment end points of a capsule's core (its two sphere centres), centre offset included.
void CapsuleSegment(const ColliderGeometry& g, glm::vec3& a, glm::vec3& b);

/// Surface triangles in the shape's frame (centre offset applied), outward winding.
void ShapeTriangles(const ColliderGeometry& g, std::vector<glm::vec3>& vertices, std::vector<int>& indices);

/// Inside test in the shape's frame; a non-convex mesh never contains a point.
bool ShapeContains(const ColliderGeometry& g, glm::vec3 p);

/// First hit of a ray (origin `o`, unit direction `d`) in the shape's frame within `maxDistance`.
/// Rays starting inside miss. Mesh triangles are hit from their front side only.
bool ShapeRaycast(const ColliderGeometry& g, glm::vec3 o, glm::vec3 d, float maxDistance, float& distance,
                  glm::vec3& normal);

} // namespace engine::detail
