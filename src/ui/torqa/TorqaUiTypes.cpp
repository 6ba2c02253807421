#include "ui/torqa/TorqaUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "ui/torqa/UiWorkshopMenu.h"

void RegisterTorqaUiTypes(engine::TypeRegistry& types) {
    types.Register<Torqa3DView>("Torqa3DView");
    types.Register<UiWorkshopMenu>("UiWorkshopMenu");
    types.Register<UISelectVovozuv>("UISelectVovozuv");
    types.Register<UISelectTrail>("UISelectTrail");
}
