#include "control/NotificationManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "foundation/Orvex.h"
#include "ui/meta/NotificationChild.h"

bool NotificationManager::HasNotification(engine::Ref<engine::GameObject> parent) {
    if (!parent) return false;
    const engine::Transform& t = parent->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        const engine::GameObject& child = t.GetChild(i)->GetGameObject();
        if (!child.IsDestroyed() && child.GetComponent<NotificationChild>()) return true;
    }
    return false;
}

void NotificationManager::SetNotification(engine::Ref<engine::GameObject> parent, DisableBy disableBy, float timerSet,
                                          engine::Ref<engine::Button> setButton, engine::Ref<engine::Toggle> setToggle) {
    if (!parent || parent->GetTransform().ChildCount() > 0) return;
    const engine::Ref<NotificationManager> manager = Instance();
    if (!manager) return;
    manager->queueNotifications.push_back({parent, disableBy, timerSet, setButton, setToggle});
}

void NotificationManager::Update() {
    if (queueNotifications.empty()) return;
    const Placement next = queueNotifications.front();
    queueNotifications.pop_front();
    StartRoutine(Place(next.parent, next.disableBy, next.timer, next.button, next.toggle));
}

engine::Routine NotificationManager::Place(engine::Ref<engine::GameObject> parent, DisableBy disableBy, float timerSet,
                                           engine::Ref<engine::Button> setButton, engine::Ref<engine::Toggle> setToggle) {
    co_await engine::WaitForFixedUpdate();
    // The parent may have gone, or another placement of the same frame may have put its badge.
    if (!parent || parent->IsDestroyed() || parent->GetTransform().ChildCount() > 0) co_return;
    const std::shared_ptr<const engine::Template> badgeTemplate = engine::Resources::Load(notificationPreab.Str());
    if (!badgeTemplate) co_return;
    const engine::Ref<engine::GameObject> badge =
        engine::Instantiate(badgeTemplate, engine::Ref<engine::Transform>(parent->GetTransform()));
    if (!badge) co_return;
    badge->name = BADGE_NAME;
    const engine::Ref<NotificationChild> child = badge->GetComponent<NotificationChild>();
    if (!child) {
        Orvex::LogError("[NotificationManager] The badge template '" + notificationPreab.Str() + "' has no NotificationChild.");
        engine::Destroy(*badge);
        co_return;
    }
    child->SetDisable(disableBy, timerSet, setButton, setToggle);
}
