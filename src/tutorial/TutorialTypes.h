#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the tutorial's components by name, for templates.
void RegisterTutorialTypes(engine::TypeRegistry& types);
