/*
 * Converts collider geometry into Bullet collision shapes, choosing the Bullet class by kind.
 * Spheres, capsules and boxes need only their clamped sizes, while a mesh is first scaled into a
 * flat vertex array and then becomes either a convex hull or a triangle tree. The triangle tree
 * keeps pointers into the arrays of the result, so these must stay unchanged for as long as the
 * shape lives. The centre offset is not applied, so the caller has to place the shape.
 */
#include "engine/physics/detail/BulletShapes.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/geometry/Mesh.h"

namespace engine::detail {

namespace {
// Bullet keeps a margin around convex shapes; tiny shapes get a proportionally smaller one.
constexpr btScalar DEFAULT_MARGIN = 0.04f;
// Floor for radii and half extents, so a zero-sized collider still gets a shape with some volume.
constexpr float MIN_EXTENT = 1e-4f;
} // namespace

bool BuildBulletShape(const ColliderGeometry& g, bool exactMesh, BulletShape& out) {
    out = BulletShape{};
    switch (g.kind) {
    case ColliderGeometry::Kind::SPHERE:
        out.shape = std::make_unique<btSphereShape>(std::max(g.radius, MIN_EXTENT));
        return true;
    case ColliderGeometry::Kind::CAPSULE: {
        const btScalar r = std::max(g.radius, MIN_EXTENT);
        // Bullet measures a capsule between its cap centres, without the caps: height 2 and radius
        // 0.5 give 1. A height below the diameter gives 0, which is a ball.
        const btScalar core = std::max(0.0f, g.height - 2.0f * g.radius);
        if (g.axis == 0) out.shape = std::make_unique<btCapsuleShapeX>(r, core);
        else if (g.axis == 2) out.shape = std::make_unique<btCapsuleShapeZ>(r, core);
        else out.shape = std::make_unique<btCapsuleShape>(r, core);
        return true;
    }
    case ColliderGeometry::Kind::BOX: {
        const glm::vec3 h = glm::max(g.halfExtents, glm::vec3(MIN_EXTENT));
        auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
        // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upwards the default
        // applies.
        box->setMargin(std::min(DEFAULT_MARGIN, 0.2f * std::min({h.x, h.y, h.z})));
        out.shape = std::move(box);
        return true;
    }
    case ColliderGeometry::Kind::MESH: {
        if (!g.mesh || !g.mesh->IsValid() || g.mesh->TriangleCount() == 0) return false;
        const Mesh& mesh = *g.mesh;
        out.vertices.reserve(mesh.vertices.size() * 3);
        for (const glm::vec3& v : mesh.vertices) {
            const glm::vec3 p = v * g.meshScale;
            out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
        }
        // The hull copies its points, so unlike the triangle tree it does not depend on
        // out.vertices afterwards.
        if (!exactMesh || g.convex) {
            auto hull = std::make_unique<btConvexHullShape>(out.vertices.data(), static_cast<int>(mesh.vertices.size()),
                                                             static_cast<int>(3 * sizeof(btScalar)));
            hull->optimizeConvexHull();
            out.shape = std::move(hull);
            return true;
        }
        // Negative for an odd number of mirrored axes: (-1, 1, 1) turns faces inside out, (-1, -1,
        // 1) is only a rotation. Swapping two corners restores the winding.
        const bool mirrored = g.meshScale.x * g.meshScale.y * g.meshScale.z < 0.0f;
        out.indices.reserve(mesh.triangles.size());
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const int a = int(mesh.triangles[t]), b = int(mesh.triangles[t + 1]), c = int(mesh.triangles[t + 2]);
            if (mirrored) out.indices.insert(out.indices.end(), {a, c, b});
            else out.indices.insert(out.indices.end(), {a, b, c});
        }
        // Takes raw pointers, so both vectors must be complete by now; a later push_back could
        // move their storage.
        out.triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(out.indices.size() / 3), out.indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh.vertices.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
        return true;
    }
    }
    return false;
}

} // namespace engine::detail
