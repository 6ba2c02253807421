#pragma once
#include "foundation/DevBuild.h"
#if VEXMAR_DEV_TOOLS
#include "engine/core/Component.h"

/// An empty component the developers place while trying things out.
class Test : public engine::Component {};
#endif
