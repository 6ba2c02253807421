#include "ui/torqa/TorqaUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/torqa/Torqa3DView.h"

void RegisterTorqaUiTypes(engine::TypeRegistry& types) {
    types.Register<Torqa3DView>("Torqa3DView");
}
