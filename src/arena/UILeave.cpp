#include "arena/UILeave.h"

#include "arena/ArenaScreen.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

namespace arena {

void UILeave::Awake() {
    if (yesButton) yesButton->onClick.Add(*this, &UILeave::Yes);
    if (noButton) noButton->onClick.Add(*this, &UILeave::No);
}

void UILeave::Show() {
    if (GetGameObject().ActiveSelf()) return;
    StartOnController(*this, ShowSteps(), "leave");
}

engine::Routine UILeave::ShowSteps() {
    const engine::Ref<UILeave> self(this);
    PlayState(self->animator, "leavemenuShow");
    co_await engine::WaitForFixedUpdate();
    if (!self->GetGameObject().ActiveSelf()) self->GetGameObject().SetActive(true);
}

void UILeave::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    StartOnController(*this, HideSteps(), "leave");
}

engine::Routine UILeave::HideSteps() {
    const engine::Ref<UILeave> self(this);
    PlayState(self->animator, "leavemenuHide");
    co_await engine::WaitForSeconds(0.25);
    if (self->GetGameObject().ActiveSelf()) self->GetGameObject().SetActive(false);
    self->No();
}

void UILeave::Yes() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_YES);
    engine::Application::Quit();
}

void UILeave::No() {
    ButtonFeedback(AudioManager_Rondix::SFX_CLIP::BUTTON_NO);
    UIManager_Rondix::GoTo(UIManager_Rondix::MENU_STATE::HOME);
}

} // namespace arena
