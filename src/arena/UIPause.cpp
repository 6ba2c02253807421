/*
 * Freezes the match when the popup is shown and leaves the unfreezing to ChangeMenu, which both
 * answers reach through GoTo and which sets the time scale back to 1 before it switches screens.
 */
#include "arena/UIPause.h"

#include "arena/ArenaScreen.h"
#include "arena/GameManager_Rondix.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/Time.h"
#include "foundation/SceneSingleton.h"

namespace arena {

void UIPause::OnShown() {
    engine::Time::SetTimeScale(0.0f);
}

void UIPause::Yes() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_NO);
    UIManager_Rondix::GoTo(UIManager_Rondix::MENU_STATE::GAMEPLAY);
}

void UIPause::No() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
    if (game) game->CleanArena();
    UIManager_Rondix::GoTo(UIManager_Rondix::MENU_STATE::HOME);
    if (game) game->isGameplay = false;
}

} // namespace arena
