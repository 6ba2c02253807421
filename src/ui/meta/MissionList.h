#pragma once
#include <string>
#include <vector>

#include "data/B_Mission.h"
#include "ui/meta/ProgressRow.h"

class ItemList;
class UiDailyMenu;

/// One daily mission of the daily menu: name, reward strip, progress over target and its claim
/// button.
class MissionList : public ProgressRow {
public:
    /// The type of a mission; it picks the word that leads the progress text.
    enum class TYPE {
        NONE = 0, WIN_AGAINST_PLAYER = 1, SPEND_ENERGY = 2, CLEAR_NORMAL_MODE = 3, PARTICIPATE_IN_PVP = 4,
        CLEAR_BOSS_MODE = 5, COLLECT_BITS = 6, COLLECT_PARTS = 7, WIN_SHADOW_BATTLE = 8,
        PARTICIPATE_SHADOW_BATTLE = 9, COLLECT_BATTLE_TOKEN = 10
    };
    /// The label key that leads the progress text of `type`; none for NONE and unknown types.
    static const char* ProgressLabel(int type);

    engine::OptRef<engine::GameObject> lineDefault;
    engine::OptRef<engine::GameObject> lineX;
    std::vector<std::string> rewards;
    std::vector<std::string> rewardQuantity;
    TYPE missionType = TYPE::NONE;
    engine::OptRef<engine::Text> lblMissionName;
    engine::OptRef<engine::Text> lblMissionCounter;
    std::vector<engine::OptRef<ItemList>> reward;
    engine::OptRef<UiDailyMenu> uiDailyMenu;

    /// Re-reads the counter each time a filled row is enabled.
    void OnEnable() override;
    /// Fills the row in deferred steps, one reward cell a physics step; nothing without a row or
    /// a menu.
    static engine::Routine SetData(engine::Ref<MissionList> row, B_Mission mission, engine::Ref<UiDailyMenu> menu);
    void UpdateCounter();
    /// Builds the progress text for `typeId`; only while the row is active.
    void SetState(int typeId);
    void CheckReadyClaimed();
    /// The claim button: one claim at a time, the answer goes to `OnClaimed`.
    void ClaimMission();
    void OnClaimed(bool isSuccess);
};
ENGINE_FIELDS_INHERIT(MissionList, ProgressRow, lineDefault, lineX, lblMissionName, lblMissionCounter)
ENGINE_METHODS(MissionList, ClaimMission)
