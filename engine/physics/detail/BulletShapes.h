#pragma once
// Bullet shapes built from collider geometry. Private to the physics folder.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"

namespace engine::detail {

/// A Bullet shape with the triangle data it points into (kept alive with it).
struct BulletShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::vector<btScalar> vertices;
    std::vector<int> indices;
};

/// The shape of `geometry` without its centre offset. A mesh becomes exact triangles when
/// `exactMesh` is set and it is not marked convex, otherwise its convex hull. False (no shape)
/// for an empty or invalid mesh.
bool BuildBulletShape(const ColliderGeometry& geometry, bool exactMesh, BulletShape& out);

} // namespace engine::detail
