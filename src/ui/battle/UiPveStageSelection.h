#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/N_Item.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/GameEnums.h"

/// The PvE stage-selection screen. This part holds what the player state and the screen manager
/// use: the ids of the won stages (one place per entry of the player state's list, "" where a
/// stage was not won), the kind of stages shown, its opening and closing, the battle popup that
/// the popups' closing pass closes, and the logout. The stage rows join it with the stage
/// selection's own work.
class UiPveStageSelection : public engine::Component {
public:
    std::optional<std::vector<std::string>> unlockedStage;
    StageType stageType = StageType::ArcadeMode;
    engine::OptRef<engine::GameObject> battlePopUp;
    /// The rank of the stage chosen for battle; the battle music follows it.
    int selectedState = 0;
    /// The drop lists the server sent, by stage id.
    std::map<std::string, std::vector<N_Item>> stageDrops;

    /// Rebuilds `unlockedStage` from the player state's won stages; nothing before there are any.
    void SyncUnlockedStages();
    void Show(StageType type, bool isDefault);
    void Hide();
    bool IsShown() const;
    StageType GetStageType() const { return stageType; }
    void ClearStageList() {}
    bool IsBattlePopUpOpen() const { return battlePopUp && battlePopUp->ActiveInHierarchy(); }
    void CloseBattlePopUp() {
        if (battlePopUp) battlePopUp->SetActive(false);
    }
    void LogOut() {
        unlockedStage.reset();
        stageDrops.clear();
    }
    /// The drops of stage `stageId` as the server listed them; a missing list keeps none.
    void SetRewardsNItems(std::string stageId, std::shared_ptr<const N_Items> items);
};
ENGINE_FIELDS(UiPveStageSelection, battlePopUp)
ENGINE_METHODS(UiPveStageSelection, Hide, CloseBattlePopUp)
