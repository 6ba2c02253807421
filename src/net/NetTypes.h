#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the game-server client, its request builder and the server selection's components
/// (and, in debug builds, the developer connect panel) by name, for templates.
void RegisterNetTypes(engine::TypeRegistry& types);
