#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the component types of this folder's screens for templates.
void RegisterBattleUiTypes(engine::TypeRegistry& types);
