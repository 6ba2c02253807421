/*
 * Resolves the mesh to use: one set by code wins, otherwise the named shape is built on demand and
 * cached.
 */
#include "engine/geometry/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/MeshShapes.h"

namespace engine {

std::shared_ptr<const Mesh> MeshFilter::GetMesh() const {
    if (custom) return custom;
    if (mesh.empty()) return nullptr;
    // Only a successful build is reused; an unknown name is looked up again on each call.
    if (built && builtName == mesh) return built;
    built = BuildPrimitiveMesh(mesh);
    builtName = mesh;
    if (!built && !warned) {
        warned = true;
        LogWarning(DebugName() + ": no built-in mesh named \"" + mesh + "\"");
    }
    return built;
}

} // namespace engine
