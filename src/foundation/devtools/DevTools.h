#pragma once
// Developer tools live only in debug builds; release builds compile none of them.
#ifndef NDEBUG
#define VEXMAR_DEV_TOOLS 1
#else
#define VEXMAR_DEV_TOOLS 0
#endif

namespace engine {
class TypeRegistry;
}

/// Registers the developer components; does nothing in a release build.
void RegisterDevToolTypes(engine::TypeRegistry& types);
