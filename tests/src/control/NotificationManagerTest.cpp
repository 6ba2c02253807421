/*
 * Drives NotificationManager through its static calls in a small canvas scene and watches badges
 * being queued, placed and removed. A placement waits in a queue, becomes a child of its parent
 * after a frame and a physics step, and later goes by the rule it was given. Holder supplies
 * parents without children, because a parent that has a child queues nothing, and Settle moves the
 * engine far enough for a queued placement to be carried out. The badges must be in place before a
 * click, a toggle, hiding or time can be tried on them.
 */
#include "control/NotificationManager.h"

#include <gtest/gtest.h>

#include "control/AppScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/meta/NotificationChild.h"

namespace {

using engine::Ref;
using DisableBy = NotificationManager::DisableBy;

/// Badge parents on a canvas, with the game's types and the badge template.
class NotificationManagerTest : public engine::testing::EngineTest {
protected:
    // The types are registered with the running engine, so this waits for the start hook, and it
    // comes before any badge is made.
    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        canvas = engine::RectTransform::CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    // Makes a childless object under the canvas. Adding a child to it would stop SetNotification
    // from queueing a badge there.
    Ref<engine::GameObject> Holder(const std::string& name) {
        return engine::RectTransform::CreateObject(name, Ref<engine::Transform>(canvas->GetTransform()));
    }
    /// Long enough for a placement's frame and its physics step.
    void Settle() {
        // Frames come before the physics step, since a placement finishes in the step after its
        // frame. The tests allow one such round per queued placement.
        StepFrames(2);
        StepFixed(1);
    }

    Ref<engine::GameObject> canvas;
};

TEST_F(NotificationManagerTest, APlacementMakesOneBadgeAPhysicsStepAfterItsFrame) {
    const Ref<engine::GameObject> parent = Holder("Mailbox");
    NotificationManager::SetNotification(parent, DisableBy::ByOnDisable, 0);
    NotificationManager::SetNotification(parent, DisableBy::ByOnDisable, 0);   // same frame: both queued
    const Ref<NotificationManager> manager = NotificationManager::Instance();
    // Both are accepted because the parent has no child yet; a placement still in the queue
    // doesn't block another for the same parent.
    EXPECT_EQ(manager->QueuedCount(), 2u);
    EXPECT_FALSE(NotificationManager::HasNotification(parent));
    Settle();
    // A second round for the second placement, which must find the first badge and add nothing.
    StepFrames(2);
    StepFixed(1);
    EXPECT_TRUE(NotificationManager::HasNotification(parent));
    EXPECT_EQ(parent->GetTransform().ChildCount(), 1) << "the second placement finds the first badge";
    EXPECT_EQ(manager->QueuedCount(), 0u);

    // A parent with any child queues nothing; a parent gone before its turn gets nothing.
    NotificationManager::SetNotification(parent, DisableBy::None, 0);
    EXPECT_EQ(manager->QueuedCount(), 0u);
    const Ref<engine::GameObject> gone = Holder("Gone");
    NotificationManager::SetNotification(gone, DisableBy::None, 0);
    NotificationManager::SetNotification({}, DisableBy::None, 0);
    // Just the placement for "Gone" counts; the one with an empty parent was never queued.
    EXPECT_EQ(manager->QueuedCount(), 1u);
    // Destroyed while its placement is still waiting, so the queue must drop the entry when its
    // turn comes.
    engine::Destroy(*gone);
    Settle();
    EXPECT_EQ(manager->QueuedCount(), 0u);
    // Counted over the whole scene: the one badge left is the Mailbox's, so neither the gone nor
    // the empty parent produced a stray one.
    EXPECT_EQ(engine::FindObjectsOfType<NotificationChild>().size(), 1u);
}

// Places six badges with five rules side by side, then triggers the rules in turn and checks which
// badges go and which stay. The two click badges show that a press reaches its own badge alone.
TEST_F(NotificationManagerTest, EachBadgeGoesByItsOwnRule) {
    const Ref<engine::GameObject> clickParent = Holder("Tab");
    const Ref<engine::Button> button = clickParent->AddComponent<engine::Button>();
    const Ref<engine::GameObject> otherParent = Holder("OtherTab");
    const Ref<engine::Button> otherButton = otherParent->AddComponent<engine::Button>();
    const Ref<engine::GameObject> toggleParent = Holder("Blueprints");
    const Ref<engine::Toggle> toggle = toggleParent->AddComponent<engine::Toggle>();
    const Ref<engine::GameObject> hideParent = Holder("Inbox");
    const Ref<engine::GameObject> timeParent = Holder("Timed");
    const Ref<engine::GameObject> keptParent = Holder("Kept");
    // A starting count, so the checks hold even if a button comes with listeners of its own.
    const std::size_t listeners = button->onClick.Count();
    NotificationManager::SetNotification(clickParent, DisableBy::ByClick, 0, button);
    NotificationManager::SetNotification(otherParent, DisableBy::ByClick, 0, otherButton);
    NotificationManager::SetNotification(toggleParent, DisableBy::ByToggle, 0, {}, toggle);
    NotificationManager::SetNotification(hideParent, DisableBy::ByOnDisable, 0);
    NotificationManager::SetNotification(timeParent, DisableBy::ByTime, 1.5f);
    NotificationManager::SetNotification(keptParent, DisableBy::None, 0);
    // Six placements, six rounds.
    for (int i = 0; i < 6; ++i) Settle();
    for (const auto& p : {clickParent, otherParent, toggleParent, hideParent, timeParent, keptParent}) {
        SCOPED_TRACE(p->name);
        ASSERT_TRUE(NotificationManager::HasNotification(p));
    }
    EXPECT_EQ(button->onClick.Count(), listeners + 1);

    // A click removes its badge and its listener; later clicks touch no other badge.
    button->Press();
    // The checks on removed badges come after a frame, which gives the removal time to take
    // effect.
    StepFrames(1);
    EXPECT_FALSE(NotificationManager::HasNotification(clickParent));
    EXPECT_EQ(button->onClick.Count(), listeners);
    button->Press();
    StepFrames(1);
    EXPECT_TRUE(NotificationManager::HasNotification(otherParent));
    otherButton->Press();
    StepFrames(1);
    EXPECT_FALSE(NotificationManager::HasNotification(otherParent));

    // A toggle's change removes its badge whatever the new value.
    toggle->SetIsOn(!toggle->isOn);
    StepFrames(1);
    EXPECT_FALSE(NotificationManager::HasNotification(toggleParent));

    // Hidden: the ByOnDisable badge goes, the others stay.
    for (const auto& p : {hideParent, timeParent, keptParent}) p->SetActive(false);
    // A frame passes while the parents are hidden and another after they return, so both changes
    // are seen before the badges are checked.
    StepFrames(1);
    for (const auto& p : {hideParent, timeParent, keptParent}) p->SetActive(true);
    StepFrames(1);
    EXPECT_FALSE(NotificationManager::HasNotification(hideParent));
    EXPECT_TRUE(NotificationManager::HasNotification(keptParent));

    // The timed badge counts from the enabling after its mode was set, and only while shown.
    ASSERT_TRUE(NotificationManager::HasNotification(timeParent));
    // The limit is 1.5 seconds. 1.4 plus the frame stepped after the parents came back stays below
    // it, and the next 0.2 goes past it: 1.4 + 0.2 = 1.6.
    Step(1.4);
    EXPECT_TRUE(NotificationManager::HasNotification(timeParent));
    Step(0.2);
    EXPECT_FALSE(NotificationManager::HasNotification(timeParent));
    Step(5);
    // With DisableBy::None neither hiding nor more than six seconds of time removes the badge.
    EXPECT_TRUE(NotificationManager::HasNotification(keptParent));
}

} // namespace
