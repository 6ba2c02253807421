/*
 * Moves a companion after its owner and gates its skill through the `isReady` flag of `pSkill`.
 * SetData must come first: it supplies the owner that Update follows and the skill that UseSkill
 * casts. UseSkill clears the flag and SkillReady sets it again.
 */
#include "battle/Vovozuv.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "data/DataViewManager.h"
#include "data/P_Skill.h"
#include "engine/core/Time.h"
#include "engine/ui/Animator.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

void Vovozuv::SetData(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                      std::string detailId) {
    this->actor = actor;
    this->target = target;
    this->index = index;
    this->detailId = std::move(detailId);
    // The opponent's companion id comes from the server: a row the tables lack leaves the
    // companion without a skill.
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    // Reads the member, since the parameter of the same name has just been moved from.
    bVovozuv = views ? views->GetVovozuvDetailByID(this->detailId) : std::nullopt;
    pSkill = views && bVovozuv ? views->GetPSkillById(bVovozuv->SkillID()) : nullptr;
    if (pSkill) pSkill->isReady = true;
    if (bVovozuv) level = bVovozuv->Level();
    // Level 2 gives 4 seconds, level 3 gives 6.
    if (fxVovozuv && !fxVovozuv->IsDestroyed())
        fxVovozuv->startLifetime = level > 1 ? 2.0f * static_cast<float>(level) : 0.0f;
}

void Vovozuv::UseSkill() {
    if (!pSkill || !pSkill->isReady) return;
    // Cleared before the callback runs, so a second call made from inside it returns at once.
    pSkill->isReady = false;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (bVovozuv && gameplay && gameplay->onGameplaySkill)
        gameplay->onGameplaySkill(index, bVovozuv->SkillID(), Enums::SKILL_COMMAND::CAST_AND_CALCULATE);
    if (animatorTorqa && !animatorTorqa->IsDestroyed()) animatorTorqa->Play(CLIP_SKILL);
    const engine::Ref<Torqa> player = gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
    // Only the player's own companion has a HUD button, so a cast under another index ends here.
    if (!player || index != player->TorqaIndexInServer()) return;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (const engine::Ref<UiGameplay> hud = screens ? screens->GetGameplayUI() : engine::Ref<UiGameplay>())
        if (const engine::Ref<SkillButton> button = hud->GetSkillButtonById(pSkill->id)) button->UseSkill();
}

void Vovozuv::SkillReady() {
    if (pSkill) pSkill->isReady = true;
}

void Vovozuv::Update() {
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->IsGameplay() || !actor || actor->IsDestroyed()) return;
    engine::Transform& self = GetTransform();
    // The offset is added without the owner's rotation, so a turning owner does not swing the
    // companion around.
    const glm::vec3 place = actor->GetPosition() + FOLLOW_OFFSET;
    // An interpolation factor past 1 would overshoot the place.
    const float t = std::clamp(speed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    // At speed 1 and a 0.02 s frame, 2% of the gap closes: 1.0 becomes 0.98.
    self.SetPosition(self.GetPosition() + (place - self.GetPosition()) * t);
    // The owner's opponent changes with each gauntlet wave; the owner faces the current one.
    const engine::Ref<Torqa> owner = actor->GetGameObject().GetComponent<Torqa>();
    // Without a living opponent the companion still follows but keeps its last facing.
    if (!owner || !owner->target || owner->target->IsDestroyed()) return;
    const glm::vec3 to = owner->target->GetTransform().GetPosition();
    // Two coinciding positions give no direction to look in.
    if (glm::length(to - self.GetPosition()) > 1e-4f) self.LookAt(to);
}
