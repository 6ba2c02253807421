/*
 * Makes MeshFilter known to the given registry under the name "MeshFilter".
 */
#include "engine/geometry/RegisterGeometry.h"

#include "engine/core/TypeRegistry.h"
#include "engine/geometry/MeshFilter.h"

namespace engine {

void RegisterGeometryTypes(TypeRegistry& types) { types.Register<MeshFilter>("MeshFilter"); }

} // namespace engine
