#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the account platform's component types and its screens with the engine.
void RegisterPlatformTypes(engine::TypeRegistry& types);
