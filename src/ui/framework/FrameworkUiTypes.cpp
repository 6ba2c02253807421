#include "ui/framework/FrameworkUiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiHeader.h"
#include "ui/framework/UiHome.h"
#include "ui/framework/UiSettingsPopup.h"
#include "ui/framework/UiTitleScreen.h"

void RegisterFrameworkUiTypes(engine::TypeRegistry& types) {
    types.Register<UIManager>("UIManager");
    types.Register<UiHeader>("UiHeader");
    types.Register<UiHome>("UiHome");
    types.Register<UiTitleScreen>("UiTitleScreen");
    types.Register<UiSettingsPopup>("UiSettingsPopup");
}
