#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the battle's components (the game-play manager, the tops and their spawner) by
/// name, for templates.
void RegisterBattleTypes(engine::TypeRegistry& types);
