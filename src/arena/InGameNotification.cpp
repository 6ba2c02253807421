/*
 * Shows one of three notice panels on a shared banner and hides the banner after a fixed real-time
 * wait. ShowNotification only chooses which object runs the routine; ShowBanner does the work and
 * records the shown state.
 */
#include "arena/InGameNotification.h"

#include "arena/UIManager_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Animator.h"

namespace arena {

void InGameNotification::ShowNotification(STATE shown) {
    // On the screen manager, so the 3 s (real time: screens ignore the time scale) end even if
    // the banner's own object goes inactive.
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance()) ui->StartRoutine(ShowBanner(shown), "banner");
    else StartRoutine(ShowBanner(shown), "banner");
}

engine::Routine InGameNotification::ShowBanner(STATE shown) {
    const engine::Ref<InGameNotification> self(this);
    self->state = shown;
    // All panels go off first, so a banner started while another is up never shows two. The three
    // panels must be set, whereas the animator may be missing.
    self->notifDailyQuest->SetActive(false);
    self->notifAchievement->SetActive(false);
    self->notifNewSkin->SetActive(false);
    engine::GameObject& banner = self->GetGameObject();
    banner.SetActive(true);
    if (self->anim) self->anim->Play("NotifShow");
    switch (shown) {
        case STATE::DAILY_QUEST: self->notifDailyQuest->SetActive(true); break;
        case STATE::ACHIEVEMENT: self->notifAchievement->SetActive(true); break;
        case STATE::NEW_SKIN: self->notifNewSkin->SetActive(true); break;
    }
    banner.GetTransform().SetAsLastSibling();
    co_await engine::WaitForSecondsRealtime(SHOW_SECONDS);
    // The routine can run on the screen manager, so the banner may be gone when the wait ends.
    if (self) self->GetGameObject().SetActive(false);
}

} // namespace arena
