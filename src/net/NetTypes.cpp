/*
 * Links network classes to their registry names; the SetIp entry depends on VEXMAR_DEV_TOOLS,
 * which an included header must define, since an undefined macro counts as 0.
 */
#include "net/NetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "net/ServerSelect.h"
#include "net/ServerSelectBtn.h"
#include "net/SetIp.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"

void RegisterNetTypes(engine::TypeRegistry& types) {
    types.Register<X_Client>("X_Client");
    types.Register<X_CommandManager>("X_CommandManager");
    types.Register<ServerSelect>("ServerSelect");
    types.Register<ServerSelectBtn>("ServerSelectBtn");
#if VEXMAR_DEV_TOOLS
    types.Register<SetIp>("SetIp");
#endif
}
