#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class Button;
class Toggle;
} // namespace engine

/// The "new" badge under a menu button; with `removeOnDisable` it goes as soon as the button is
/// hidden.
class NotificationBadge : public engine::Component {
public:
    bool removeOnDisable = false;
    void OnDisable() override;
};

/// The main game's "new" badges on buttons, tabs, rows and home entries, and the key prefixes of
/// the seen flags that other screens store. One scene-wide object that the start-up makes.
class NotificationManager : public SceneSingleton<NotificationManager> {
public:
    /// When a badge goes away: never by itself, after a time, when it is hidden, on a click of a
    /// button, on a change of a toggle.
    enum class DisableBy : int { None = 0, ByTime = 1, ByOnDisable = 2, ByClick = 3, ByToggle = 4 };

    /// Prefixes of the stored-settings keys of the workshop's, the Torqa list's and the two shop
    /// tabs' seen flags.
    static constexpr const char* WORKSHOP = "WORKSHOP";
    static constexpr const char* TORQAPEDIA = "TORQAPEDIA";
    static constexpr const char* SHOP_RECOMMEND = "SHOPRECOMMEND";
    static constexpr const char* SHOP_ELITE = "SHOPELITE";
    /// The badge object's name under its parent.
    static constexpr const char* BADGE_NAME = "NewBadge";

    /// Puts a badge under `parent` unless it already has a child object. `timerSet` is the life
    /// of a ByTime badge in seconds; `setButton` (ByClick) and `setToggle` (ByToggle) are the
    /// controls whose click or change removes it. Null parent: nothing.
    static void SetNotification(engine::Ref<engine::GameObject> parent, DisableBy disableBy, float timerSet,
                                engine::Ref<engine::Button> setButton = {}, engine::Ref<engine::Toggle> setToggle = {});
    /// Whether `parent` carries a badge.
    static bool HasNotification(engine::Ref<engine::GameObject> parent);
};
