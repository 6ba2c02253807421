/*
 * Binds each developer component class to the name the type registry knows it by. The
 * registrations are compiled only with developer tools on; otherwise the function is still there
 * to call but has an empty body, which is why its parameter is marked as possibly unused.
 */
#include "devtools/DevToolTypes.h"

#include "devtools/AnimationObjectManager.h"
#include "devtools/DebugButtonItem.h"
#include "devtools/DebugOverlay.h"
#include "devtools/SetGameResolution.h"
#include "devtools/Shrink.h"
#include "devtools/Test.h"
#include "devtools/TestDeltaTime.h"
#include "devtools/TestInit.h"
#include "devtools/TestLag.h"
#include "devtools/TestScript.h"
#include "engine/core/TypeRegistry.h"

void RegisterDevToolTypes([[maybe_unused]] engine::TypeRegistry& types) {
#if VEXMAR_DEV_TOOLS
    types.Register<SetGameResolution>("SetGameResolution");
    types.Register<DebugOverlay>("DebugOverlay");
    types.Register<DebugButtonItem>("DebugButtonItem");
    types.Register<Shrink>("Shrink");
    // Registered without its namespace, unlike the class name in code.
    types.Register<Anim::ScaleSequence>("ScaleSequence");
    types.Register<TestDeltaTime>("TestDeltaTime");
    types.Register<TestScript>("TestScript");
    types.Register<TestInit>("TestInit");
    types.Register<TestLag>("TestLag");
    types.Register<Test>("Test");
#endif
}
