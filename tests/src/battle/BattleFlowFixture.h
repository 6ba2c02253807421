#pragma once
// A whole battle on the app's own templates: the battle manager's object, the shipped 3D view
// with its arenas and camera, a HUD and the two battle popups standing in for the battle screens
// (tests/data/battle), and the scripted controller in place of the game controller.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "ScriptedController.h"

class MainCamera;
class SkillManager;
class UiGameplay;
class UiPause;
class UiWinLosePopUp;

namespace battletest {

class BattleFlowFixture : public BattleFixture {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    /// The gauntlet's second and third enemies.
    static constexpr const char* SECOND_ENEMY = "GD007";
    static constexpr const char* THIRD_ENEMY = "GD010";

    void PrepareScene() override;
    /// The scene's game controller: the scripted one (`controller`), unless a suite makes its own.
    virtual void MakeController();
    /// The shipped 3D view, its arena's navigation mesh baked.
    void MakeView() override;

    /// Enters a stage of that type against `enemyIds` (one wave each).
    void Enter(Enums::BATTLE_TYPE type, std::vector<std::string> enemyIds, int duration = 90);
    /// Frames of `FRAME` until `done` holds; false when `seconds` of game time passed first.
    bool RunUntil(const std::function<bool()>& done, double seconds);
    /// Runs until the battle is in play (the BEGIN answer came); false when it did not come.
    bool RunUntilInPlay(double seconds = 12.0);
    /// Points the joystick from the player's top at the enemy's.
    void AimAtEnemy();
    /// Drives the player into the enemy until `done` holds; false after `seconds`.
    bool DriveUntil(const std::function<bool()>& done, double seconds);
    /// The tops now in the battle's slots (`player`, `enemy`).
    void TakeTops();
    /// Starts the battle with frames of `FRAME` and the enemy's behaviour off, so it stands still
    /// and casts nothing unless a test lets it; `skills` is then the battle's skill manager.
    void StartWithStillEnemy();
    /// Replaces the table row `id` with a copy that `edit` changed (the tables share read-only
    /// records).
    template <class Row, class Edit>
    static void EditRow(std::vector<std::shared_ptr<const Row>>& table, const std::string& id, Edit edit) {
        for (auto& row : table)
            if (row && row->id == id) {
                auto changed = std::make_shared<Row>(*row);
                edit(*changed);
                row = std::move(changed);
            }
    }
    /// A touch held on the drag control of skill slot `slot` (finger `finger`), or let go.
    void HoldSkillJoystick(int slot, int finger, bool down);

    engine::Ref<ScriptedController> controller;
    engine::Ref<UiGameplay> hud;
    engine::Ref<UiPause> pause;
    engine::Ref<UiWinLosePopUp> result;
    engine::Ref<MainCamera> camera;
    engine::Ref<SkillManager> skills;
};

} // namespace battletest
