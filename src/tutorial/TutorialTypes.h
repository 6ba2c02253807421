#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the tutorial's component types for templates.
void RegisterTutorialTypes(engine::TypeRegistry& types);
