#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the game controller and the start-up by name, for templates.
void RegisterControlTypes(engine::TypeRegistry& types);
