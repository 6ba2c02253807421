/*
 * Returns a custom mesh first, else builds the named primitive and keeps it until the name
 * changes.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshShapes.h"

namespace engine {

std::shared_ptr<const Mesh> MeshFilter::GetMesh() const {
    if (custom) return custom;
    if (mesh.empty()) return nullptr;
    if (built && builtName == mesh) return built;
    built = BuildPrimitiveMesh(mesh);
    builtName = mesh;
    // A failed build is tried again on each call, but this component warns once.
    if (!built && !warned) {
        warned = true;
        LogWarning(DebugName() + ": no built-in mesh named \"" + mesh + "\"");
    }
    return built;
}

} // namespace engine
