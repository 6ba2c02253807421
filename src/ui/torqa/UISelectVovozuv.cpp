#include "ui/torqa/UISelectVovozuv.h"

#include "data/DataViewManager.h"
#include "data/P_Skill.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

void UISelectVovozuv::SetTorqaPreviewed() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>())
        view->SetVovozuvPreviewtActive(!equippedVovozuvId.empty());
}

std::shared_ptr<P_Skill> UISelectVovozuv::GetPSkill() const {
    if (equippedSkillId.empty()) return nullptr;
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    return views ? views->GetPSkillById(equippedSkillId) : nullptr;
}

void UISelectVovozuv::SetEquipped(std::string id) {
    equippedVovozuvId = std::move(id);
    equippedSkillId.clear();
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (!views || equippedVovozuvId.empty()) return;
    if (const std::optional<B_VovozuvDetail> detail = views->GetVovozuvDetailByID(equippedVovozuvId))
        equippedSkillId = detail->SkillID();
}
