#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/SceneSingleton.h"

/// The "new" badge under a menu button; with `removeOnDisable` it goes as soon as the button is
/// hidden.
class NotificationBadge : public engine::Component {
public:
    bool removeOnDisable = false;
    void OnDisable() override;
};

/// The main game's notices: the "new" badges on menu buttons (and the energy-full reminder, which
/// game control schedules). One scene-wide object that the start-up makes.
class NotificationManager : public SceneSingleton<NotificationManager> {
public:
    enum class DisableBy : int { None = 0, ByOnDisable = 2 };
    /// The badge object's name under its parent.
    static constexpr const char* BADGE_NAME = "NewBadge";

    /// Puts a "new" badge under `parent` once: a second call while one is there changes nothing.
    /// `timer` is kept for the callers that pass one; no badge here times out.
    static void SetNotification(engine::Ref<engine::GameObject> parent, DisableBy disableBy, float timer);
    /// Whether `parent` carries a badge.
    static bool HasNotification(engine::Ref<engine::GameObject> parent);
};
