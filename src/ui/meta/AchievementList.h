#pragma once
#include <string>

#include "data/B_Achievement.h"
#include "engine/core/AssetName.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine
class ItemList;
class UiAchievement;

/// One row of the achievement screen: name, description, reward cells, progress over target and
/// its claim button.
class AchievementList : public engine::Component {
public:
    /// The type of an achievement; it picks the word that leads the progress text.
    enum class TYPE {
        NONE = 0, DAILY_LOGIN = 1, CLEAR_BOSS_STAGE = 2, CLEAR_NORMAL_STAGE = 3, ACQUIRE_TORQA_KILO = 4,
        ACQUIRE_TORQA_MEGA = 5, ACQUIRE_TORQA_GIGA = 6, REACH_BRONZE_TIER = 7, REACH_SILVER_TIER = 8,
        REACH_GOLD_TIER = 9, ACQUIRE_TORQA = 10, DEFEAT_ENEMIES_PVP = 11, DEFEAT_ENEMIES_PVE = 12
    };
    /// The label key that leads the progress text of `type`; none for NONE and unknown types.
    static const char* ProgressLabel(int type);

    B_Achievement achievement;
    std::string id;
    std::string name;
    int type = 0;
    int quantity = 0;
    int counter = 0;
    std::string description;
    std::string rewards;
    std::string rewardQuantity;
    TYPE achievementType = TYPE::NONE;
    bool isInited = false;
    bool isClaimed = false;
    engine::OptRef<engine::Text> lblAchievementName;
    engine::OptRef<engine::Text> lblAchievementDesc;
    engine::OptRef<engine::Text> lblAchievementCounter;
    engine::OptRef<ItemList> reward;
    engine::TemplateName itemListPrefab = "Vexmar/Prefabs/UI/WorkshopItemCell";
    engine::OptRef<engine::RectTransform> rewardsContainer;
    engine::OptRef<engine::GameObject> claimButton;
    engine::OptRef<engine::GameObject> claimedButton;
    engine::OptRef<engine::GameObject> notReadyClaimed;
    engine::OptRef<UiAchievement> uiAchievement;

    /// Re-reads the counter each time a filled row is enabled.
    void OnEnable() override;
    /// Fills the row once; a filled row is left as it is.
    void SetData(const B_Achievement& record, engine::Ref<UiAchievement> screen);
    void UpdateCounter();
    void CheckReadyClaimed();
    /// Builds the progress text for `typeId`; only while the row is active.
    void SetState(int typeId);
    void SetClaimed();
    bool CheckCanClaim() const;
    const std::string& GetId() const { return id; }
    /// The claim button: one claim at a time, the answer goes to `OnClaimed`.
    void ClaimAchievement();
    void OnClaimed(bool isSuccess);
    void OnClaimedSucces();
    void OnClaimedFailed();
    /// The row's go button; see `UiAchievement::ClickGo`.
    void ClickGo(int goType);

private:
    engine::Routine WriteCounterLater(std::string text);
};
ENGINE_FIELDS(AchievementList, lblAchievementName, lblAchievementDesc, lblAchievementCounter, itemListPrefab,
              rewardsContainer, claimButton, claimedButton, notReadyClaimed, uiAchievement)
ENGINE_METHODS(AchievementList, ClaimAchievement, ClickGo)
