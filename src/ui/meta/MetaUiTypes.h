#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the player and social screens by name, for templates.
void RegisterMetaUiTypes(engine::TypeRegistry& types);
