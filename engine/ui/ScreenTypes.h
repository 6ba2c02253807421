#pragma once

namespace engine {
class TypeRegistry;
/// Registers the screen controls, layout, animator and particle components by their
/// template names ("Image", "Button", ...). The engine's standard systems call it at start.
void RegisterScreenTypes(TypeRegistry& types);
} // namespace engine
