#pragma once
// Every screen made over tables of a small stage map: Kilo arcade stages SE010 (open from the
// start), SE011 (after SE010) and SE012 (after SE011), the tutorial stage SE999, Mega arcade stages
// SE020 and SE021, the elite stage SE110 of SE010, and a Kilo gauntlet SE030 of five enemies. The
// enemies are GD004 (Kilo, one skill), GD002 (Mega, two) and GD003 (Giga, three). The player is past
// the tutorial with 49 Bit and 5 energy, owns nothing and has won nothing; the home view is open.
#include <memory>
#include <string>

#include "../../data/TestTables.h"
#include "../framework/ScreenManagerFixture.h"
#include "data/DataManager.h"
#include "data/DataViewManager.h"
#include "data/N_Daily.h"
#include "data/P_Stage.h"
#include "data/P_User.h"
#include "data/UserDataManager.h"
#include "ui/battle/StageList.h"
#include "ui/battle/UiPveStageSelection.h"

namespace battleselecttest {

class BattleSelectTest : public screentest::ScreenManagerTest {
protected:
    void SetUp() override {
        ScreenManagerTest::SetUp();
        DatabaseTables tables = testtables::MakeTables();
        testtables::Parse(tables, "B_StageTypes", R"({"c":[{"id":1,"n":"Arcade"},{"id":2,"n":"Gauntlet"},
            {"id":3,"n":"Elite Arcade"},{"id":4,"n":"Elite Gauntlet"}]})");
        testtables::Parse(tables, "B_TorqaDetails", R"({"c":[{"id":"GD001","h":"GH001","rk":1,"hp":1200,"atk":90,"s":""},
            {"id":"GD002","h":"GH001","rk":2,"hp":1600,"atk":120,"s":"SH001,SH002"},
            {"id":"GD003","h":"GH002","rk":3,"hp":2000,"atk":150,"s":"SH001,SH002,SH043"},
            {"id":"GD004","h":"GH002","rk":1,"hp":1300,"atk":95,"s":"SH001"}]})");
        testtables::Parse(tables, "B_Stages", R"({"c":[
            {"id":"SE010","n":"Kilo one","rk":1,"t":1,"w":1,"eids":"GD004","ct":5,"u":"-1"},
            {"id":"SE011","n":"Kilo two","rk":1,"t":1,"w":1,"eids":"GD003","ct":5,"u":"SE010"},
            {"id":"SE012","n":"Kilo three","rk":1,"t":1,"w":1,"eids":"GD004","ct":6,"u":"SE011"},
            {"id":"SE999","n":"Tutorial","rk":1,"t":1,"w":1,"eids":"GD004","ct":0,"u":"-1"},
            {"id":"SE020","n":"Mega one","rk":2,"t":1,"w":1,"eids":"GD002","ct":8,"u":"-1"},
            {"id":"SE021","n":"Mega two","rk":2,"t":1,"w":1,"eids":"GD002","ct":8,"u":"SE020"},
            {"id":"SE110","n":"Kilo one elite","rk":1,"t":3,"w":1,"eids":"GD003","ct":7,"u":"SE010;-1"},
            {"id":"SE030","n":"Kilo gauntlet","rk":1,"t":2,"w":5,"eids":"GD004;GD002;GD003;GD002;GD003","ct":5,"u":"-1"}]})");
        testtables::Parse(tables, "B_StageDropHeaders", R"({"c":[{"id":1,"sid":"SE010","min":1,"max":2},
            {"id":2,"sid":"SE110","min":1,"max":1}]})");
        tables.BuildPreparedArrays();
        testtables::Install(std::move(tables));
        UseLabels(R"({"n":"lbl_stage_rank_locked","co":"Own a {0} Torqa to open these stages."},
            {"n":"lbl_not_equip_potion","co":"No potion"},{"n":"lbl_not_equip_aug","co":"No chip"},
            {"n":"lbl_not_equip_potion_aug","co":"No potion and no chip"},{"n":"lbl_energy_used","co":"-{0} energy"},
            {"n":"lbl_update_version","co":"Update the game"},{"n":"lbl_not_enough_bit","co":"Not enough Bits."},
            {"n":"lbl_get_more_bit","co":"Get more Bits"},{"n":"lbl_yes","co":"Yes"},{"n":"lbl_no","co":"No"})");
        user = SignIn(49, 10, 5);
        OpenHome();
        stages = ui->GetPveStageSelection();
    }

    static std::shared_ptr<P_Stage> Stage(const std::string& id) { return DataManager::Instance()->GetStageById(id); }

    /// Records the stage results as the server would send them (a win count each).
    void Won(std::initializer_list<std::pair<const char*, int>> results) {
        N_TrStages all;
        for (const auto& [id, wins] : results) {
            N_TrStage row;
            row.SetStageID(id);
            row.SetWin(wins);
            all.c.push_back(row);
        }
        user->SyncUnlockedStages(&all);
    }

    /// Opens the map of `type` and steps until its rows are built.
    void OpenMap(StageType type = StageType::ArcadeMode) {
        const int before = stages->rowsGeneration;
        ui->ShowPveStageSelectionMode(static_cast<int>(type), true);
        ASSERT_TRUE(StepUntil([&] { return stages->rowsGeneration != before && RowsBuilt(); }, 200));
    }

    /// The rows the current run builds are all made and filled (two physics steps a row).
    bool RowsBuilt() {
        const std::string key = KeyOf(static_cast<UiPveStageSelection::SelectRank>(stages->selectedState), stages->pveMode);
        const auto found = stages->dictStageList.find(key);
        const size_t count = DataViewManager::Instance()->GetStages(static_cast<int>(stages->pveMode), stages->selectedState + 1).size();
        return found != stages->dictStageList.end() && found->second.size() == count && found->second.back() &&
               found->second.back()->GetGameObject().ActiveInHierarchy() && found->second.back()->pStage;
    }

    static std::string KeyOf(UiPveStageSelection::SelectRank rank, StageType type) {
        return UiPveStageSelection::StageSelectionRank(rank, type).ToString();
    }

    std::vector<engine::Ref<StageList>>& Rows(UiPveStageSelection::SelectRank rank, StageType type = StageType::ArcadeMode) {
        return stages->dictStageList[KeyOf(rank, type)];
    }

    engine::Ref<UserDataManager> user;
    engine::Ref<UiPveStageSelection> stages;
};

} // namespace battleselecttest
