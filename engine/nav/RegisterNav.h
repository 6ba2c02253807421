#pragma once

namespace engine {
class TypeRegistry;
/// Registers the navigation components under their template names.
void RegisterNavTypes(TypeRegistry& types);
} // namespace engine
