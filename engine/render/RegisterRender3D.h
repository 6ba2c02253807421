#pragma once

namespace engine {
class TypeRegistry;
/// Registers the 3D drawing components under their template names.
void RegisterRender3DTypes(TypeRegistry& types);
} // namespace engine
