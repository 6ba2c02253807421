#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class GameObject;
class Image;
} // namespace engine

namespace arena {

/// The short banner of the arena's screens: a daily quest or an achievement to claim, or a new
/// skin. Shown for 3 s in front of every other screen.
class InGameNotification : public engine::Component {
public:
    enum class STATE { DAILY_QUEST = 0, ACHIEVEMENT = 1, NEW_SKIN = 2 };
    static constexpr float SHOW_SECONDS = 3.0f;

    STATE state = STATE::DAILY_QUEST;
    engine::Ref<engine::GameObject> notifDailyQuest;
    engine::Ref<engine::GameObject> notifAchievement;
    engine::Ref<engine::GameObject> notifNewSkin;
    /// Plays "NotifShow".
    engine::OptRef<engine::Animator> anim;
    engine::OptRef<engine::Image> iconNotifAchievement;

    /// Starts the banner on the screen manager: the panel of `state` shows at once and the banner
    /// hides 3 s later. A banner started meanwhile changes the panel; the first one's end hides it.
    void ShowNotification(STATE state);
    /// The banner's steps; started by `ShowNotification`.
    engine::Routine ShowBanner(STATE state);
};
ENGINE_ENUM(InGameNotification::STATE, DAILY_QUEST, ACHIEVEMENT, NEW_SKIN)
ENGINE_FIELDS(InGameNotification, state, notifDailyQuest, notifAchievement, notifNewSkin, anim, iconNotifAchievement)

} // namespace arena
