/*
 * Enters the developer component classes in the type registry, one name per class. With
 * VEXMAR_DEV_TOOLS at 0 the list drops out and leaves an empty function that callers can still
 * call.
 */
#include "foundation/devtools/DevTools.h"

#include "engine/core/TypeRegistry.h"
#include "foundation/devtools/AnimationObjectManager.h"
#include "foundation/devtools/DebugButtonItem.h"
#include "foundation/devtools/DebugOverlay.h"
#include "foundation/devtools/SetGameResolution.h"
#include "foundation/devtools/Shrink.h"
#include "foundation/devtools/Test.h"
#include "foundation/devtools/TestDeltaTime.h"
#include "foundation/devtools/TestInit.h"
#include "foundation/devtools/TestLag.h"
#include "foundation/devtools/TestScript.h"

void RegisterDevToolTypes([[maybe_unused]] engine::TypeRegistry& types) {
#if VEXMAR_DEV_TOOLS
    types.Register<SetGameResolution>("SetGameResolution");
    types.Register<DebugOverlay>("DebugOverlay");
    types.Register<DebugButtonItem>("DebugButtonItem");
    types.Register<Shrink>("Shrink");
    // The name leaves out the namespace, so a lookup has to ask for "ScaleSequence", not
    // "Anim::ScaleSequence".
    types.Register<Anim::ScaleSequence>("ScaleSequence");
    types.Register<TestDeltaTime>("TestDeltaTime");
    types.Register<TestScript>("TestScript");
    types.Register<TestInit>("TestInit");
    types.Register<TestLag>("TestLag");
    types.Register<Test>("Test");
#endif
}
