#include "arena/UIAutoText.h"

#include "arena/GameManager_Rondix.h"
#include "arena/UiUtil_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

void UIAutoText::Start() {
    // The step runs on the arena's controller, so it ends even when the label is hidden at once;
    // a screen shown outside the arena runs it itself instead of starting an arena.
    const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
    if (game && game->GetGameObject().ActiveInHierarchy()) game->StartRoutine(SetupLabel(), "label");
    else StartRoutine(SetupLabel(), "label");
}

engine::Routine UIAutoText::SetupLabel() {
    const engine::Ref<UIAutoText> self(this);
    if (const engine::Ref<engine::Text> label = self->GetGameObject().GetComponent<engine::Text>())
        UiUtil_Rondix::SetupLabelRondix(*label);
    co_await engine::WaitForFixedUpdate();
}

} // namespace arena
