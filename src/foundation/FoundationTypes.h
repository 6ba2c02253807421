#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the small scene components of the foundation with the engine.
void RegisterFoundationTypes(engine::TypeRegistry& types);
