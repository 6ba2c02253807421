/*
 * Animates a login choice popup in and out and passes the choice to PlatformScript. Both choices
 * go through Hide, but they differ in timing: the guest login is sent at once, while the native
 * sign-in waits in CloseAfter until the popup has been deactivated.
 */
#include "platform/UISelectLoginMode.h"

#include "control/GameManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/GUtil.h"
#include "platform/PlatformScript.h"

namespace {
constexpr float SHOW_SECONDS = 0.2f;
constexpr double CLOSE_SECONDS = 0.2;
}

void UISelectLoginMode::Show() {
    GetGameObject().SetActive(true);
    const engine::Ref<engine::Transform> t(static_cast<engine::Transform&>(*frame));
    // The opening has two stages: the height grows from 0 to 1.1 in the first 0.2 s, then the
    // delayed tween below settles the frame from 1.1 to 1.0 by 0.4 s, just as the fade ends.
    engine::Tweens::Scale(t, {1.1f, 1.1f, 1.0f}, SHOW_SECONDS).From(glm::vec3{1.0f, 0.0f, 1.0f}).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(engine::Ref<engine::GameObject>(frame->GetGameObject()), 1.0f, 0.4f).From(0.0f).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(t, {1.0f, 1.0f, 1.0f}, SHOW_SECONDS)
        .From(glm::vec3{1.1f, 1.1f, 1.0f})
        .SetDelay(SHOW_SECONDS)
        .SetEase(engine::Ease::IN_QUAD);
    if (steamButton) steamButton->GetGameObject().SetActive(false);
    if (guestBtn) guestBtn->GetGameObject().SetActive(true);
}

void UISelectLoginMode::Hide(bool isUseRediziv) {
    const engine::Ref<engine::Transform> t(static_cast<engine::Transform&>(*frame));
    // Scale tweens still attached to the frame from Show would otherwise compete with the closing
    // ones.
    engine::Tweens::Kill(*frame);
    engine::Tweens::Scale(t, {1.1f, 1.1f, 1.0f}, 0.2f).From(glm::vec3{1.0f, 1.0f, 1.0f}).SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Scale(t, {0.3f, 0.3f, 0.3f}, 0.2f)
        .From(glm::vec3{1.1f, 1.1f, 1.0f})
        .SetDelay(0.1f)
        .SetEase(engine::Ease::IN_QUAD);
    engine::Tweens::Alpha(engine::Ref<engine::GameObject>(frame->GetGameObject()), 0.0f, 0.3f).From(1.0f).SetEase(engine::Ease::IN_QUAD);
    // The follow-up belongs to this routine, so hiding a popup that is already inactive neither
    // opens the sign-in nor sends the event.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(CloseAfter(isUseRediziv));
}

engine::Routine UISelectLoginMode::CloseAfter(bool isUseRediziv) {
    co_await engine::WaitForSeconds(CLOSE_SECONDS);
    GetGameObject().SetActive(false);
    // No wait follows the deactivation, so the rest runs in the same step although the object is
    // now inactive.
    if (!isUseRediziv) co_return;
    if (engine::Ref<PlatformScript> platform = PlatformScript::Instance()) platform->showLogin();
    GameManager::SendAnalyticEvent("AccountUsed", "isUseRediziv", true);
}

void UISelectLoginMode::UseGuest() {
    Hide(false);
    if (engine::Ref<PlatformScript> platform = PlatformScript::Instance())
        platform->authenticateUser(GUtil::GenerateGuestUniqueID(), "", "");
}
