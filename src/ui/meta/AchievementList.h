#pragma once
#include <string>

#include "data/B_Achievement.h"
#include "ui/meta/ProgressRow.h"

class ItemList;
class UiAchievement;

/// One row of the achievement screen: name, description, reward cells, progress over target and
/// its claim button.
class AchievementList : public ProgressRow {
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
    std::string description;
    std::string rewards;
    std::string rewardQuantity;
    TYPE achievementType = TYPE::NONE;
    engine::OptRef<engine::Text> lblAchievementName;
    engine::OptRef<engine::Text> lblAchievementDesc;
    engine::OptRef<engine::Text> lblAchievementCounter;
    engine::OptRef<ItemList> reward;
    engine::OptRef<UiAchievement> uiAchievement;

    /// Re-reads the counter each time a filled row is enabled.
    void OnEnable() override;
    /// Fills the row once; a filled row is left as it is.
    void SetData(const B_Achievement& record, engine::Ref<UiAchievement> screen);
    void UpdateCounter();
    void CheckReadyClaimed();
    /// Builds the progress text for `typeId`; only while the row is active.
    void SetState(int typeId);
    /// The claim button: one claim at a time, the answer goes to `OnClaimed`.
    void ClaimAchievement();
    void OnClaimed(bool isSuccess);
    void OnClaimedSucces();
    void OnClaimedFailed();
    /// The row's go button; see `UiAchievement::ClickGo`.
    void ClickGo(int goType);
};
ENGINE_FIELDS_INHERIT(AchievementList, ProgressRow, lblAchievementName, lblAchievementDesc, lblAchievementCounter,
                      uiAchievement)
ENGINE_METHODS(AchievementList, ClaimAchievement, ClickGo)
