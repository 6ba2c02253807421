#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Joystick;
class RectTransform;
class Text;
}

/// One skill slot of the battle HUD: the skill's icon, its cool-down text, the ring that turns
/// once a use, and the drag control through which the player casts it. This part holds what the
/// battle drives: used, ready again and the cool-down count.
class SkillButton : public engine::Component {
public:
    std::string skillId;
    engine::OptRef<engine::Image> skillIcon;
    engine::OptRef<engine::Text> skillCoolDown;
    engine::OptRef<engine::RectTransform> frontSkill;
    /// The drag control the battle reads every frame.
    engine::OptRef<engine::Joystick> skillJoystick;

    void SetData(std::string id) { skillId = std::move(id); }
    const std::string& GetSkillId() const { return skillId; }
    /// The used look: grey icon, drag control off, cool-down text on, the ring turning 359
    /// degrees in 0.5 s.
    void UseSkill();
    /// Usable again: white icon, cool-down text off, drag control on.
    void ActivateSkill();
    /// Counts `cooldown` tenths of a second down on the cool-down text, one physics step at a
    /// time ("0.0"), on the screen manager's object; it stops when the text was emptied or the
    /// battle is no longer in play.
    void AnimateCooldown(int cooldown);
    /// Empties the cool-down text, which also ends a running count at its next step.
    void ResetCooldown();
    void EnableSkillJoystick(bool on);

private:
    static engine::Routine _AnimateCoolDown(engine::Ref<SkillButton> button, int cooldown);
};
ENGINE_FIELDS(SkillButton, skillId, skillIcon, skillCoolDown, frontSkill, skillJoystick)
