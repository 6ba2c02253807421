#pragma once
#include "foundation/DevBuild.h"

namespace engine {
class TypeRegistry;
}

/// Registers the developer components; does nothing in a release build.
void RegisterDevToolTypes(engine::TypeRegistry& types);
