#pragma once
#include <string>
#include <vector>

#include "data/B_Mission.h"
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
class UiDailyMenu;

/// One daily mission of the daily menu: name, reward strip, progress over target and its claim
/// button.
class MissionList : public engine::Component {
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
    std::string id;
    std::string name;
    int type = 0;
    int quantity = 0;
    int counter = 0;
    std::vector<std::string> rewards;
    std::vector<std::string> rewardQuantity;
    TYPE missionType = TYPE::NONE;
    bool isInited = false;
    bool isClaimed = false;
    engine::OptRef<engine::Text> lblMissionName;
    engine::OptRef<engine::Text> lblMissionCounter;
    std::vector<engine::OptRef<ItemList>> reward;
    engine::TemplateName itemListPrefab = "Vexmar/Prefabs/UI/WorkshopItemCell";
    engine::OptRef<engine::RectTransform> rewardsContainer;
    engine::OptRef<engine::GameObject> claimButton;
    engine::OptRef<engine::GameObject> claimedButton;
    engine::OptRef<engine::GameObject> notReadyClaimed;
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
    void SetClaimed();
    bool CheckCanClaim() const;
    const std::string& GetId() const { return id; }
    /// The claim button: one claim at a time, the answer goes to `OnClaimed`.
    void ClaimMission();
    void OnClaimed(bool isSuccess);

private:
    engine::Routine WriteCounterLater(std::string text);
};
ENGINE_FIELDS(MissionList, lineDefault, lineX, lblMissionName, lblMissionCounter, itemListPrefab, rewardsContainer,
              claimButton, claimedButton, notReadyClaimed)
ENGINE_METHODS(MissionList, ClaimMission)
