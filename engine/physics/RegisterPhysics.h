#pragma once

namespace engine {
class TypeRegistry;
/// Registers the physics components under their template names.
void RegisterPhysicsTypes(TypeRegistry& types);
} // namespace engine
