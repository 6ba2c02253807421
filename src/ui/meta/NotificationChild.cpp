/*
 * Ends a badge's life by the rule given to SetDisable. Click and change come through listeners,
 * hiding and time through OnDisable and OnEnable, and the paths meet in DestroySelf.
 */
#include "ui/meta/NotificationChild.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

void NotificationChild::SetDisable(NotificationManager::DisableBy disableSet, float timerSet,
                                   engine::Ref<engine::Button> setButton, engine::Ref<engine::Toggle> setToggle) {
    disableBy = disableSet;
    timer = timerSet;
    buttonSet = setButton;
    toggleSet = setToggle;
    // Listening depends on which references are given, not on disableBy, so a ByTime badge with a
    // button goes at whichever comes first.
    if (buttonSet) buttonSet->onClick.Add(*this, &NotificationChild::DisableByClick);
    if (toggleSet) toggleSet->onValueChanged.Add(*this, &NotificationChild::DisableByToggle);
}

void NotificationChild::DisableByClick() {
    if (!buttonSet) return;
    // The button can outlive the badge, so the listener is taken off before the badge is
    // destroyed.
    buttonSet->onClick.Remove(*this, &NotificationChild::DisableByClick);
    DestroySelf();
}

void NotificationChild::DisableByToggle(bool) {
    if (!toggleSet) return;
    toggleSet->onValueChanged.Remove(*this, &NotificationChild::DisableByToggle);
    DestroySelf();
}

void NotificationChild::OnEnable() {
    if (disableBy != NotificationManager::DisableBy::ByTime) return;
    if (timer <= 0) {
        DestroySelf();
        return;
    }
    StartRoutine(DestroyAfter(timer));
}

void NotificationChild::OnDisable() {
    if (disableBy == NotificationManager::DisableBy::ByOnDisable) DestroySelf();
}

engine::Routine NotificationChild::DestroyAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The routine ends when the badge is hidden, so reaching here means it stayed shown.
    DestroySelf();
}

void NotificationChild::DestroySelf() {
    // More than one path can reach this, so an object already destroyed is left alone.
    if (!GetGameObject().IsDestroyed()) engine::Destroy(GetGameObject());
}
