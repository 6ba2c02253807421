/*
 * Marks a menu object by giving it a child named BADGE_NAME. That child is the only record kept:
 * HasNotification finds it by name, and SetNotification asks it first to avoid a second badge.
 */
#include "control/NotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void NotificationBadge::OnDisable() {
    // Destroying an object can disable it too, so a badge already on its way out is left alone.
    if (removeOnDisable && !GetGameObject().IsDestroyed()) engine::Destroy(GetGameObject());
}

bool NotificationManager::HasNotification(engine::Ref<engine::GameObject> parent) {
    if (!parent) return false;
    const engine::Ref<engine::Transform> badge = parent->GetTransform().Find(BADGE_NAME);
    // A destroyed badge still found under its parent counts as gone.
    return badge && !badge->GetGameObject().IsDestroyed();
}

void NotificationManager::SetNotification(engine::Ref<engine::GameObject> parent, DisableBy disableBy,
                                          [[maybe_unused]] float timerSet,
                                          [[maybe_unused]] engine::Ref<engine::Button> setButton,
                                          [[maybe_unused]] engine::Ref<engine::Toggle> setToggle) {
    if (!parent || HasNotification(parent)) return;
    const engine::Ref<engine::GameObject> badge = engine::GameObject::Create(BADGE_NAME, engine::Ref<engine::Transform>(parent->GetTransform()));
    badge->AddComponent<NotificationBadge>()->removeOnDisable = disableBy == DisableBy::ByOnDisable;
}
