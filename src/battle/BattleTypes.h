#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the battle's component types (tops, their parts, the managers) with the engine.
void RegisterBattleTypes(engine::TypeRegistry& types);
