#include "arena/UiUtil_Rondix.h"

#include "arena/DatabaseManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

void UiUtil_Rondix::SetupLabelRondix(engine::Text& label) {
    // Outside the arena scene (a template shown alone for review) there are no tables to ask;
    // the label keeps the text its template gives.
    const engine::Ref<DatabaseManager_Rondix> database = FindSingleton<DatabaseManager_Rondix>();
    if (!database) return;
    const std::string content = database->uis.GetContentByName(label.GetGameObject().name);
    if (!content.empty()) label.text = content;
}

} // namespace arena
