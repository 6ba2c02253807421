#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the battle screens (the stage selection, its stage list, the in-battle screen) by
/// name, for templates.
void RegisterBattleUiTypes(engine::TypeRegistry& types);
