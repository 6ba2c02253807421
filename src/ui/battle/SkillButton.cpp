/*
 * Moves a skill button between locked, ready and cooling down by changing its icon, label and
 * joystick together. UseSkill darkens the icon and disables the joystick, and ActivateSkill undoes
 * both. The number runs separately: AnimateCooldown only writes the label, so its end does not
 * make the button usable again.
 */
#include "ui/battle/SkillButton.h"

#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/battle/BattleScreenHelpers.h"
#include "ui/framework/UIManager.h"


void SkillButton::SetData(std::string id) {
    skillId = std::move(id);
    // A locked button stores the id but keeps its lock picture. SetUnlock(true) does not load the
    // skill's sprite, so unlocking has to come before SetData for it to appear.
    if (isUnlock) battlescreens::SetSprite(skillIcon, skillId);
}

void SkillButton::SetUnlock(bool set) {
    if (skillIcon) skillIcon->color = engine::Color::White();
    if (skillCoolDown) skillCoolDown->GetGameObject().SetActive(false);
    isUnlock = set;
    if (lockIconSkill) lockIconSkill->SetActive(!set);
    EnableSkillJoystick(set);
    if (!set) battlescreens::SetSprite(skillIcon, LOCKED_SPRITE);
}

void SkillButton::UseSkill() {
    if (skillIcon) skillIcon->color = engine::Color::FromBytes(50, 50, 50, 255);
    EnableSkillJoystick(false);
    if (skillCoolDown) skillCoolDown->GetGameObject().SetActive(true);
    if (frontSkill) {
        // The turn below stops one degree short of a full circle; without this reset each use
        // would start from where the last one ended.
        frontSkill->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        engine::Tweens::RotateAround(engine::Ref<engine::Transform>(frontSkill), {0.0f, 0.0f, 1.0f}, 359.0f, 0.5f);
    }
}

void SkillButton::ActivateSkill() {
    if (skillIcon) skillIcon->color = engine::Color::White();
    if (skillCoolDown) skillCoolDown->GetGameObject().SetActive(false);
    EnableSkillJoystick(true);
}

void SkillButton::AnimateCooldown(int cooldown) {
    const engine::Ref<UIManager> screens = UIManager::Instance();
    // The screen manager runs the routine, not this component, so without a manager no countdown
    // starts.
    if (screens) screens->StartRoutine(_AnimateCoolDown(engine::Ref<SkillButton>(this), cooldown));
}

void SkillButton::ResetCooldown() {
    // Empty text is also the stop signal: a running countdown sees it after its next physics step
    // and ends.
    if (skillCoolDown) skillCoolDown->SetText("");
}

void SkillButton::EnableSkillJoystick(bool on) {
    if (skillJoystick) skillJoystick->SetEnabled(on);
}

// The cooldown counts tenths of a second: 25 becomes 2,500,000,000 nanoseconds and first reads
// 2.5.
engine::Routine SkillButton::_AnimateCoolDown(engine::Ref<SkillButton> button, int cooldown) {
    // Whole nanoseconds, so a count of whole physics steps ends exactly on its last step.
    std::int64_t left = static_cast<std::int64_t>(cooldown) * 100'000'000;
    while (left > 0) {
        if (!button || button->IsDestroyed() || !button->skillCoolDown) co_return;
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(left) / 1e9);
        button->skillCoolDown->SetText(text);
        co_await engine::WaitForFixedUpdate();
        if (!button || button->IsDestroyed() || !button->skillCoolDown) co_return;
        // Tested before the loop writes again, since the next number would overwrite the cleared
        // label and hide the reset.
        if (button->skillCoolDown->text.empty()) co_return;
        left -= engine::Time::FIXED_STEP_NANOS;
    }
    if (button && !button->IsDestroyed() && button->skillCoolDown) button->skillCoolDown->SetText("");
}
