#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Joystick;
class RectTransform;
class Text;
}

/// One skill slot of the battle HUD: the skill's icon, a lock mark, its cool-down text, the ring
/// that turns once a use, and the drag control through which the player casts it. The battle
/// drives it from the player's casts and the server's answers.
class SkillButton : public engine::Component {
public:
    /// The icon of a slot the top cannot use.
    static constexpr const char* LOCKED_SPRITE = "circle_mega";

    std::string skillId;
    /// Whether the slot is usable for the current top.
    bool isUnlock = false;
    engine::OptRef<engine::Image> skillIcon;
    engine::OptRef<engine::GameObject> lockIconSkill;
    engine::OptRef<engine::Text> skillCoolDown;
    engine::OptRef<engine::RectTransform> frontSkill;
    /// The drag control the battle reads every frame.
    engine::OptRef<engine::Joystick> skillJoystick;

    /// The skill id; an unlocked slot also shows the skill's icon (a locked one keeps its lock icon).
    void SetData(std::string id);
    /// White icon, cool-down text hidden; unlocked: lock mark off and drag control on; locked:
    /// lock mark on, drag control off and the lock icon.
    void SetUnlock(bool set);
    const std::string& GetSkillId() const { return skillId; }
    /// The used look: grey icon, drag control off, cool-down text on, the ring turning 359
    /// degrees in 0.5 s.
    void UseSkill();
    /// Usable again: white icon, cool-down text off, drag control on.
    void ActivateSkill();
    /// Counts `cooldown` tenths of a second down on the cool-down text, one physics step at a
    /// time ("0.0"), on the screen manager's object, so it runs on after the battle; it ends with
    /// the text empty, or early when the text was emptied. The slot stays grey until
    /// `ActivateSkill`.
    void AnimateCooldown(int cooldown);
    /// Empties the cool-down text, which also ends a running count at its next step.
    void ResetCooldown();
    void EnableSkillJoystick(bool on);

private:
    static engine::Routine _AnimateCoolDown(engine::Ref<SkillButton> button, int cooldown);
};
ENGINE_FIELDS(SkillButton, skillId, isUnlock, skillIcon, lockIconSkill, skillCoolDown, frontSkill, skillJoystick)
