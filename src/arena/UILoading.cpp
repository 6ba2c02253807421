/*
 * Drives the loading screen: enabling it empties the bar and starts the text cycle, and an error
 * message sets a flag that blocks further writes by that cycle.
 */
#include "arena/UILoading.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace arena {

void UILoading::OnEnable() {
    if (fillBar) fillBar->fillAmount = 0.0f;
    StartRoutine(AnimateText(), "loading");
}

void UILoading::AddFillAmount(float value) {
    if (!fillBar) return;
    // The sum may pass full: 0.95 plus 0.1 gives 1.05, which the next line cuts back to 1.0.
    if (fillBar->fillAmount < 1.0f) fillBar->fillAmount += value;
    if (fillBar->fillAmount >= 1.0f) fillBar->fillAmount = 1.0f;
}

void UILoading::ShowError(const std::string& text) {
    showingError = true;
    if (labelLoading) labelLoading->text = text;
}

void UILoading::WriteText(const char* text) {
    // The cycle keeps looping after an error, so the flag is what stops it from overwriting the
    // message.
    if (!showingError && labelLoading && GetGameObject().ActiveInHierarchy()) labelLoading->text = text;
}

engine::Routine UILoading::AnimateText() {
    const engine::Ref<UILoading> self(this);
    // The routine ends with the screen's object, so each pass starts only while it is shown.
    for (;;) {
        self->WriteText("LOADING");
        co_await engine::WaitForSeconds(0.2);
        self->WriteText("LOADING.");
        co_await engine::WaitForSeconds(0.2);
        self->WriteText("LOADING..");
        co_await engine::WaitForSeconds(0.2);
        self->WriteText("LOADING...");
        co_await engine::WaitForSeconds(0.2);
        self->WriteText("LOADING...");
    }
}

} // namespace arena
