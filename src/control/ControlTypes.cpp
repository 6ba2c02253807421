#include "control/ControlTypes.h"

#include "control/GameManager.h"
#include "control/Initializer.h"
#include "engine/core/TypeRegistry.h"

void RegisterControlTypes(engine::TypeRegistry& types) {
    types.Register<Initializer>("Initializer");
    types.Register<GameManager>("GameManager");
}
