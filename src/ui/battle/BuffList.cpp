/*
 * Runs one status icon from its first display to its removal. SetData fills in the sprite and
 * number and starts DestroyBuff, which rewrites the number every second and finally has the HUD
 * drop the icon before its object is destroyed.
 */
#include "ui/battle/BuffList.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

void BuffList::SetData(std::string spriteName, float duration, int topIndex) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    // Kept because the countdown hands it back to the HUD when the icon expires.
    index = topIndex;
    buffIconName = std::move(spriteName);
    battlescreens::SetSprite(icon, buffIconName);
    if (labelCoundown) labelCoundown->SetText(CountdownText(duration));
    StartRoutine(DestroyBuff(engine::Ref<BuffList>(this), duration));
}

std::string BuffList::CountdownText(float remaining) {
    // A fractional time would end on a negative second (2.5, 1.5, 0.5, -0.5): its last reading is 0.
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(std::max(0.0f, remaining)));
    return text;
}

engine::Routine BuffList::DestroyBuff(engine::Ref<BuffList> buff, float remaining) {
    for (;;) {
        if (!buff || !buff->GetGameObject().ActiveInHierarchy()) co_return;
        // Subtracted before the wait, so the label is right when the second has passed. A duration
        // of 2.5 reads 2.5, 1.5, 0.5, then 0, and the icon goes after three seconds.
        remaining -= 1.0f;
        co_await engine::WaitForSeconds(1.0f);
        // Only destruction is tested here, so an icon hidden during its last second is still
        // removed.
        if (!buff || buff->IsDestroyed()) co_return;
        if (buff->labelCoundown) buff->labelCoundown->SetText(CountdownText(remaining));
        if (remaining > 0.0f) continue;
        const engine::Ref<UIManager> screens = UIManager::Instance();
        if (const engine::Ref<UiGameplay> hud = screens ? screens->GetGameplayUI() : engine::Ref<UiGameplay>())
            hud->DestroyBuff(buff, buff->index);
        engine::Destroy(buff->GetGameObject());
        co_return;
    }
}
