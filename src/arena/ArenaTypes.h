#pragma once

namespace engine {
class TypeRegistry;
}

namespace arena {

/// Registers every component type of the arena that its scene and templates name.
void RegisterArenaTypes(engine::TypeRegistry& types);

} // namespace arena
