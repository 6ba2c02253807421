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

class ListDailyQuest;

/// The rewards screen's quests of the day: the quests of today's day of the month, each
/// claimable once its daily counter reaches the target and claimed for the rest of the day.
/// When the day changes while the arena runs the list follows the new day's quests.
class DailyQuestUI : public engine::Component {
public:
    std::vector<std::shared_ptr<B_DailyQuest>> quest;
    std::vector<engine::Ref<ListDailyQuest>> dailyQuestList;
    engine::TemplateName dailyQuestRowTemplate;
    engine::OptRef<engine::Transform> parentList;
    std::vector<bool> isCanClaim;
    std::vector<bool> isClaimed;

    void RefreshDailyQuest(const std::vector<std::shared_ptr<B_DailyQuest>>& rows);
    /// Records today's claim of quest `id` and pays it.
    void UnlockDailyQuest(const std::string& id, bool isGem, int quantity);
    /// The daily counter a quest of `type` compares; 0 for an unknown type.
    static int GetComparasionData(int type);

private:
    std::vector<std::shared_ptr<B_DailyQuest>> lastRows;
};
ENGINE_FIELDS(DailyQuestUI, dailyQuestRowTemplate, parentList)

} // namespace arena
