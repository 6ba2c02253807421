#pragma once

namespace engine {
class TypeRegistry;
/// Registers the mesh components under their template names.
void RegisterGeometryTypes(TypeRegistry& types);
} // namespace engine
