#pragma once
// The road into a battle in the running game against the devserver, clicked from home: the
// mode menus, the stage map with its rows and the first stage's popup up to the fight.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../control/LoginRoadFixture.h"
#include "battle/GameplayManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/battle/StageList.h"
#include "ui/battle/UiPveStageSelection.h"
#include "ui/framework/UIManager.h"

namespace battleroad {

class BattleRoadFixture : public logintest::LoginRoadFixture {
protected:
    static constexpr const char* CANVAS = "UIManager/Canvas/";
    using View = UIManager::ViewState;

    bool Shown(const char* menu) {
        const engine::Ref<engine::GameObject> go = Ui().Find(std::string(CANVAS) + menu);
        return go && go->ActiveInHierarchy();
    }

    bool Click(const std::string& path) { return Ui().Click(std::string(CANVAS) + path); }

    /// The path of `object` from its root, as the testing driver finds it.
    static std::string PathOf(const engine::GameObject& object) {
        std::string path = object.name;
        for (engine::Ref<engine::Transform> up = object.GetTransform().GetParent(); up; up = up->GetParent())
            path = up->GetGameObject().name + "/" + path;
        return path;
    }

    /// The rows of the map's open tab are built, filled and on screen.
    bool RowsBuilt(const UiPveStageSelection& stages) const {
        const auto found = stages.dictStageList.find(
            UiPveStageSelection::StageSelectionRank(static_cast<UiPveStageSelection::SelectRank>(stages.selectedState), stages.pveMode)
                .ToString());
        if (found == stages.dictStageList.end() || found->second.empty()) return false;
        for (const engine::Ref<StageList>& row : found->second)
            if (!row || !row->pStage || !row->GetGameObject().ActiveInHierarchy()) return false;
        return true;
    }

    const std::vector<engine::Ref<StageList>>& KiloRows(UiPveStageSelection& stages) const {
        return stages.dictStageList[UiPveStageSelection::StageSelectionRank(UiPveStageSelection::SelectRank::kilo,
                                                                            StageType::ArcadeMode)
                                        .ToString()];
    }

    /// Home → the mode menu → PvE → normal stages: the map open on its Kilo tab with its rows.
    void OpenStageMap() {
        ASSERT_TRUE(Click("Home/BottomButtons/Battle"));
        ASSERT_TRUE(StepUntil([&] { return Shown("SelectMode"); }, 200));
        Step(0.3);
        ASSERT_TRUE(Click("SelectMode/Pve"));
        ASSERT_TRUE(StepUntil([&] { return Shown("SelectPVEMode"); }, 200));
        Step(0.3);
        ASSERT_TRUE(Click("SelectPVEMode/Normal"));
        const engine::Ref<UiPveStageSelection> stages = ui->GetPveStageSelection();
        ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::BattleMode && RowsBuilt(*stages); }, 400));
    }

    /// A tap on the map's first Kilo row opens its battle popup.
    void OpenFirstStagePopup() {
        const engine::Ref<UiPveStageSelection> stages = ui->GetPveStageSelection();
        const std::vector<engine::Ref<StageList>>& rows = KiloRows(*stages);
        ASSERT_FALSE(rows.empty());
        ASSERT_TRUE(Ui().Click(rows.front()->GetGameObject()));
        StepFixed(6);
        Step(0.3);
        ASSERT_TRUE(stages->isBattlePopUpActive());
    }

    /// The popup's fight button (and the fight of the not-equipped notice, when it shows), until
    /// the battle is in play.
    void FightFromThePopup() {
        const engine::Ref<UiPveStageSelection> stages = ui->GetPveStageSelection();
        ASSERT_TRUE(Ui().Click(stages->battleButton->GameObjectRef()));
        StepFrames(2);
        if (stages->frameNotEquip->ActiveInHierarchy()) {
            ASSERT_TRUE(Ui().Click(stages->frameNotEquip->GetTransform().Find("Frame/Fight")->GetGameObject()));
        }
        ASSERT_TRUE(StepUntil([&] { return ui->GetCurrentState() == View::Gameplay; }, 400));
    }
};

} // namespace battleroad
