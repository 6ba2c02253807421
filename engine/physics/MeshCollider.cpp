/*
 * Describes a mesh shape for physics, passing the mesh and its scale on separately instead of
 * scaling vertices here.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/MeshFilter.h"

namespace engine {

std::shared_ptr<const Mesh> MeshCollider::EffectiveMesh() const {
    if (sharedMesh) return sharedMesh;
    if (Ref<MeshFilter> filter = GetComponent<MeshFilter>()) return filter->GetMesh();
    return nullptr;
}

ColliderGeometry MeshCollider::GeometryFor(glm::vec3 s) const {
    ColliderGeometry g;
    g.kind = ColliderGeometry::Kind::MESH;
    g.center = center * s;
    // Geometries compare meshes by pointer, so assigning another mesh rebuilds the physics shape,
    // while editing this one in place does not.
    g.mesh = EffectiveMesh();
    g.meshScale = s;
    g.convex = convex;
    return g;
}

} // namespace engine
