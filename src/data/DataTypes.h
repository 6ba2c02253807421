#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the component types of the game data: the table holder and the label manager.
void RegisterDataTypes(engine::TypeRegistry& types);
