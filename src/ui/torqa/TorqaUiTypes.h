#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the Torqa screens' components (the 3D view, the workshop menu, the Vovozuv and trail
/// choosers) by name, for templates.
void RegisterTorqaUiTypes(engine::TypeRegistry& types);
