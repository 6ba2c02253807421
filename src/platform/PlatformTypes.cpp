#include "platform/PlatformTypes.h"

#include "engine/core/TypeRegistry.h"
#include "platform/PlatformScript.h"
#include "platform/UISelectLoginMode.h"
#include "platform/UiLogin.h"

void RegisterPlatformTypes(engine::TypeRegistry& types) {
    types.Register<PlatformScript>("PlatformScript");
    types.Register<UiLogin>("UiLogin");
    types.Register<UISelectLoginMode>("UISelectLoginMode");
}
