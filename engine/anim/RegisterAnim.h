#pragma once

namespace engine {
class TypeRegistry;
/// Registers the animation components under their template names.
void RegisterAnimTypes(TypeRegistry& types);
} // namespace engine
