#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the Torqa screens' components (the 3D view) by name, for templates.
void RegisterTorqaUiTypes(engine::TypeRegistry& types);
