#pragma once
#include <memory>
#include <string>
#include <vector>

#include "arena/B_Reward_Rondix.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace arena {

class ListAchievement;

/// The rewards screen's achievements: each claimable once its counter reaches the target and
/// claimed for ever once claimed; claimed rows stand last.
class AchievementUI : public engine::Component {
public:
    std::vector<std::shared_ptr<B_Achievement_Rondix>> achievements;
    std::vector<engine::Ref<ListAchievement>> achievementList;
    engine::TemplateName achievementRowTemplate;
    engine::OptRef<engine::Transform> parentList;
    std::vector<bool> isCanClaim;
    std::vector<bool> isClaimed;

    void RefreshAchievement(const std::vector<std::shared_ptr<B_Achievement_Rondix>>& rows);
    /// Records the claim of achievement `id` and pays it.
    void UnlockAchievement(const std::string& id, bool isGem, int quantity);
    /// The counter an achievement of `type` compares; 0 for an unknown type.
    static int GetComparasionData(int type);
};
ENGINE_FIELDS(AchievementUI, achievementRowTemplate, parentList)

} // namespace arena
