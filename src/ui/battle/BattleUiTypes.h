#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the battle screens (the stage selection) by name, for templates.
void RegisterBattleUiTypes(engine::TypeRegistry& types);
