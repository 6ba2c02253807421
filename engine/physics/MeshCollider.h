#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

/// A triangle mesh: `sharedMesh`, or the mesh of the object's `MeshFilter` when that is unset.
/// Exact triangles for static scenery and kinematic bodies; a dynamic body uses the convex hull
/// (as it does when `convex` is set).
class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> sharedMesh;
    bool convex = false;
    ColliderGeometry GeometryFor(glm::vec3 lossyScale) const override;
    /// The mesh in use: `sharedMesh`, else the object's `MeshFilter` mesh, else null.
    std::shared_ptr<const Mesh> EffectiveMesh() const;
};
ENGINE_FIELDS_INHERIT(MeshCollider, Collider, convex)

} // namespace engine
