#include "arena/UIPause.h"

#include "arena/ArenaScreen.h"
#include "arena/GameManager_Rondix.h"
#include "arena/UIManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "foundation/SceneSingleton.h"

namespace arena {

void UIPause::Awake() {
    if (yesButton) yesButton->onClick.Add(*this, &UIPause::Yes);
    if (noButton) noButton->onClick.Add(*this, &UIPause::No);
}

void UIPause::Show() {
    if (GetGameObject().ActiveSelf()) return;
    StartOnController(*this, ShowSteps(), "pause");
}

engine::Routine UIPause::ShowSteps() {
    const engine::Ref<UIPause> self(this);
    PlayState(self->animator, "leavemenuShow");
    co_await engine::WaitForFixedUpdate();
    if (self->GetGameObject().ActiveSelf()) co_return;
    self->GetGameObject().SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

void UIPause::Hide() {
    if (!GetGameObject().ActiveSelf()) return;
    StartOnController(*this, HideSteps(), "pause");
}

engine::Routine UIPause::HideSteps() {
    const engine::Ref<UIPause> self(this);
    PlayState(self->animator, "leavemenuHide");
    co_await engine::WaitForSeconds(0.25);
    if (self->GetGameObject().ActiveSelf()) self->GetGameObject().SetActive(false);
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
