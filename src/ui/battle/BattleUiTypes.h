#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the battle screens (the stage selection, its stage list, the in-battle screen with
/// its stat bars and skill buttons, the pause and result pop-ups, the top's shadow) by name, for
/// templates.
void RegisterBattleUiTypes(engine::TypeRegistry& types);
