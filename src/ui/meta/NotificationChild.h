#pragma once
#include "control/NotificationManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Toggle;
} // namespace engine

/// The "new" badge that `NotificationManager` puts under a button, tab, row or home entry. It
/// removes itself by the rule it was given: on a click of its button, a change of its toggle, when
/// it is hidden, after a time, or never.
class NotificationChild : public engine::Component {
public:
    NotificationManager::DisableBy disableBy = NotificationManager::DisableBy::None;
    /// Seconds a ByTime badge lives once enabled.
    float timer = 0;
    engine::OptRef<engine::Button> buttonSet;
    engine::OptRef<engine::Toggle> toggleSet;

    /// Stores the rule; with a button or a toggle, listens to its click or change.
    void SetDisable(NotificationManager::DisableBy disableSet, float timerSet, engine::Ref<engine::Button> setButton,
                    engine::Ref<engine::Toggle> setToggle);
    /// The stored button was clicked: stops listening and removes the badge. Without one, nothing.
    void DisableByClick();
    /// The stored toggle changed, to whatever value: stops listening and removes the badge.
    void DisableByToggle(bool set);

    /// A ByTime badge starts its time here (so a mode set after the first enabling counts from
    /// the next one).
    void OnEnable() override;
    /// A ByOnDisable badge goes when it is hidden.
    void OnDisable() override;

private:
    engine::Routine DestroyAfter(float seconds);
    void DestroySelf();
};
ENGINE_FIELDS(NotificationChild, disableBy, timer, buttonSet, toggleSet)
