#include "ui/meta/MetaUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/meta/UiPlayerInfo.h"
#include "ui/meta/UiSocialMenu.h"

void RegisterMetaUiTypes(engine::TypeRegistry& types) {
    types.Register<UiPlayerInfo>("UiPlayerInfo");
    types.Register<UiSocialMenu>("UiSocialMenu");
}
