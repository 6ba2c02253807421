#include "battle/Vovozuv.h"

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "data/DataViewManager.h"
#include "data/P_Skill.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"

void Vovozuv::SetData(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                      std::string detailId) {
    this->actor = actor;
    this->target = target;
    this->index = index;
    this->detailId = std::move(detailId);
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    bVovozuv = views ? views->GetVovozuvDetailByID(this->detailId) : std::nullopt;
    pSkill = views && bVovozuv ? views->GetPSkillById(bVovozuv->SkillID()) : nullptr;
    if (pSkill) pSkill->isReady = true;
    if (bVovozuv) level = bVovozuv->Level();
}

void Vovozuv::UseSkill() {
    if (!pSkill || !pSkill->isReady) return;
    pSkill->isReady = false;
    const engine::Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (bVovozuv && gameplay && gameplay->onGameplaySkill)
        gameplay->onGameplaySkill(index, bVovozuv->SkillID(), Enums::SKILL_COMMAND::CAST_AND_CALCULATE);
    const engine::Ref<Torqa> player = gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : engine::Ref<Torqa>();
    if (!player || index != player->TorqaIndexInServer()) return;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    if (const engine::Ref<UiGameplay> hud = screens ? screens->GetGameplayUI() : engine::Ref<UiGameplay>())
        if (const engine::Ref<SkillButton> button = hud->GetSkillButtonById(pSkill->id)) button->UseSkill();
}

void Vovozuv::SkillReady() {
    if (pSkill) pSkill->isReady = true;
}
