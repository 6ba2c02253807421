/*
 * Ties four component classes to the fixed names by which the type registry knows them; changing a
 * string here changes the name that lookups must use.
 */
#include "engine/render/RegisterRender3D.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PointerDrag3D.h"

namespace engine {

void RegisterRender3DTypes(TypeRegistry& types) {
    types.Register<Camera>("Camera");
    types.Register<MeshRenderer>("MeshRenderer");
    types.Register<Light>("Light");
    types.Register<PointerDrag3D>("PointerDrag3D");
}

} // namespace engine
