#include "foundation/devtools/DevTools.h"

#include "engine/core/TypeRegistry.h"
#include "foundation/devtools/SetGameResolution.h"

void RegisterDevToolTypes([[maybe_unused]] engine::TypeRegistry& types) {
#if VEXMAR_DEV_TOOLS
    types.Register<SetGameResolution>("SetGameResolution");
#endif
}
