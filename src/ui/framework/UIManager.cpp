/*
 * Sets up the screen manager's render targets and handles its frame step. The UI system's back key
 * only raises a flag, which Update consumes on its next run before it advances the popup guard.
 */
#include "ui/framework/UIManager.h"

#include "engine/core/Engine.h"
#include "engine/device/Input.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/framework/ScreenWaits.h"
#include "ui/framework/UiMessagePopup.h"

namespace {

std::shared_ptr<engine::RenderTexture> RenderTarget(glm::vec2 size) {
    return std::make_shared<engine::RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
}

} // namespace

void UIManager::Awake() {
    // Targets are appended in the order of the sizes, so both lists share their indexes.
    for (const glm::vec2 size : torqaRenderTextureSizes) torqaRenderTexture.push_back(RenderTarget(size));
    for (const glm::vec2 size : arenaRenderTextureSizes) arenaRenderTexture.push_back(RenderTarget(size));
    // The screen system's back key already gave way to a text field being edited.
    if (engine::UiSystem* screens = engine::UiSystem::Current())
        screens->onBackKey.Add(*this, &UIManager::OnBackKey);
}

void UIManager::Update() {
    const bool pressed = backPressed;
    // Cleared even while the back key is locked, so a press made during the lock is dropped rather
    // than acted on later.
    backPressed = false;
    if (canClickBackButtonDevice) {
        engine::Engine* engine = engine::Engine::Current();
        const bool axis = engine && engine->GetInput().GetAxis("Back Button") == 1.0f;
        if (pressed || axis) {
            Back();
            return;
        }
    }
    // Counts frames, not seconds: from 0 it takes 50 updates to reach the limit, and the next one
    // allows popups. A frame that handles back does not count.
    if (timerCanShowPopup < POPUP_GUARD_FRAMES) timerCanShowPopup += 1;
    else canShowPopup = true;
}

// The texts are taken by value because the routine outlives the call that starts it.
engine::Routine UIManager::WriteMessageAgain(engine::Ref<UiMessagePopup> popup, std::string yes, std::string title,
                                             std::string message) {
    co_await ScreenStep();
    // Tested after the wait, as the popup may be gone by then.
    if (!popup) co_return;
    popup->lblYes->SetText(yes);
    popup->lblMessageTitle->SetText(title);
    const bool hasTitle = popup->frameHaveTitle->ActiveSelf();
    (hasTitle ? popup->lblMessageHaveTitle : popup->lblMessageDontHaveTitle)->SetText(message);
}
