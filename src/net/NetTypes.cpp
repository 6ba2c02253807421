#include "net/NetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "net/ServerSelect.h"
#include "net/ServerSelectBtn.h"
#include "net/SetIp.h"

void RegisterNetTypes(engine::TypeRegistry& types) {
    types.Register<ServerSelect>("ServerSelect");
    types.Register<ServerSelectBtn>("ServerSelectBtn");
#if VEXMAR_DEV_TOOLS
    types.Register<SetIp>("SetIp");
#endif
}
