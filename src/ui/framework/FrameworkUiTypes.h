#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the screen manager and the frame's screens (header, home, title) by name, for
/// templates.
void RegisterFrameworkUiTypes(engine::TypeRegistry& types);
