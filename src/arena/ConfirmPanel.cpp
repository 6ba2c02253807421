/*
 * Runs a popup's show and hide moves as routines on the screen controller. Show and Hide return
 * early when the panel is already in the wanted state, and the routines check again after their
 * wait because that state can change meanwhile. The hooks come last, so a subclass sees the final
 * state.
 */
#include "arena/ConfirmPanel.h"

#include "arena/ArenaScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"

namespace arena {

void ConfirmPanel::Awake() {
    if (yesButton) yesButton->onClick.Add(*this, &ConfirmPanel::Yes);
    if (noButton) noButton->onClick.Add(*this, &ConfirmPanel::No);
}

void ConfirmPanel::Show() {
    if (GetGameObject().ActiveSelf()) return;
    StartOnController(*this, ShowSteps(), routineKey);
}

engine::Routine ConfirmPanel::ShowSteps() {
    const engine::Ref<ConfirmPanel> self(this);
    PlayState(self->animator, "leavemenuShow");
    co_await engine::WaitForFixedUpdate();
    if (self->GetGameObject().ActiveSelf()) co_return;
    self->GetGameObject().SetActive(true);
    self->OnShown();
}

void ConfirmPanel::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    StartOnController(*this, HideSteps(), routineKey);
}

engine::Routine ConfirmPanel::HideSteps() {
    const engine::Ref<ConfirmPanel> self(this);
    PlayState(self->animator, "leavemenuHide");
    co_await engine::WaitForSeconds(0.25);
    if (self->GetGameObject().ActiveSelf()) self->GetGameObject().SetActive(false);
    // Called even if something else hid the panel during the wait.
    self->OnHidden();
}

} // namespace arena
