#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Mesh;

/// The mesh an object shows (with a `MeshRenderer`) and, without a mesh of its own, the mesh a
/// `MeshCollider` uses: a built-in shape by name ("box", "top", ... see MeshShapes.h) or one set
/// by code.
class MeshFilter : public Component {
public:
    std::string mesh;

    /// The mesh set by code, else the built-in shape named by `mesh`; null when neither exists
    /// (an unknown name is reported once).
    std::shared_ptr<const Mesh> GetMesh() const;
    /// A mesh made by code; null goes back to the named shape.
    void SetMesh(std::shared_ptr<const Mesh> value) { custom = std::move(value); }

private:
    std::shared_ptr<const Mesh> custom;
    mutable std::string builtName;
    mutable std::shared_ptr<const Mesh> built;
    mutable bool warned = false;
};
ENGINE_FIELDS(MeshFilter, mesh)

} // namespace engine
