/*
 * Plays the feedback of the pressed button and then either quits the application or has the screen
 * manager switch to home.
 */
#include "arena/UILeave.h"

#include "arena/ArenaScreen.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/Application.h"

namespace arena {

void UILeave::Yes() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    engine::Application::Quit();
}

void UILeave::No() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_NO);
    UIManager_Rondix::GoTo(UIManager_Rondix::MENU_STATE::HOME);
}

} // namespace arena
