/*
 * Runs whole battles on the shipped templates, with a scripted controller giving the answers a
 * server would give. `PrepareScene` puts the controller and the battle manager into the scene
 * before the base class looks the manager up and makes the view, then adds the HUD and popups.
 * Tests either go through `Enter` and wait with `RunUntil`, or use `StartWithStillEnemy` to skip
 * the entry and place two tops directly. `player` and `enemy` are snapshots of the battle's slots,
 * so they have to be taken again with `TakeTops` after a wave changes.
 */
#include "BattleFlowFixture.h"

#include <fstream>

#include <glm/geometric.hpp>
#include <sstream>

#include "battle/ArenaNavigation.h"
#include "battle/MainCamera.h"
#include "battle/SkillManager.h"
#include "battle/TorqaMachine.h"
#include "data/DataViewManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

namespace battletest {

namespace {

/// A template kept with the tests' data.
std::shared_ptr<const engine::Template> TestTemplate(const std::string& name) {
    std::ifstream in(std::string(VEXMAR_TEST_DATA_DIR) + "/battle/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return engine::TemplateLibrary::Current()->Parse(text.str(), name);
}

} // namespace

void BattleFlowFixture::PrepareScene() {
    MakeController();
    // Instantiated before the base step, which fetches `GameplayManager::Instance()` and hooks its
    // callback there.
    engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/Battle/GameplayManager"));
    BattleFixture::PrepareScene();
    const engine::Ref<UIManager> screens = UIManager::Instance();
    const engine::Ref<engine::GameObject> shownHud = engine::Instantiate(TestTemplate("BattleHud"), {}, false);
    ASSERT_TRUE(shownHud);
    hud = shownHud->GetComponent<UiGameplay>();
    screens->gameplay = hud;
    const engine::Ref<engine::GameObject> popups = engine::Instantiate(TestTemplate("BattlePopups"));
    ASSERT_TRUE(popups);
    pause = popups->GetComponentInChildren<UiPause>(true);
    result = popups->GetComponentInChildren<UiWinLosePopUp>(true);
    screens->pausePopup = pause;
    screens->winLosePopUp = result;
    // Possible only now, because the base step above made `view` through the override of
    // `MakeView`.
    camera = view->GetMainCamera();
    // Equips the same top that `StartBattle` uses by default, so both ways into a battle have the
    // same player.
    UserDataManager::Instance()->SetEquippedTorqa(DataViewManager::Instance()->GetTorqaByID(PLAYER_ID));
}

void BattleFlowFixture::MakeController() {
    // The battle finds the controller as the scene's one game manager.
    controller = engine::GameObject::Create("GameManager")->AddComponent<ScriptedController>();
}

void BattleFlowFixture::MakeView() {
    const engine::Ref<engine::GameObject> made = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/UI/Torqa3DView"));
    ASSERT_TRUE(made);
    view = made->GetComponent<Torqa3DView>();
    // Taking the view's first arena as `arena` keeps `StartBattle` from building a second one.
    arena = view->arena.front();
    ASSERT_TRUE(BakeArenaNavMesh());
}

void BattleFlowFixture::Enter(Enums::BATTLE_TYPE type, std::vector<std::string> enemyIds, int duration) {
    SetFrameLength(FRAME);
    // The type is in place before the controller enters the stage.
    gameplay->battleType = type;
    controller->Enter(type == Enums::BATTLE_TYPE::SHADOW_BATTLE ? "" : "SE001", duration, std::move(enemyIds));
}

bool BattleFlowFixture::RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = engine::Time::TimeSinceStart() + seconds;
    // `done` is tested before the clock, so a condition that already holds costs no frame, and one
    // that comes true on the last frame still counts. The limit is game time: 5 seconds at `FRAME`
    // are about 300 frames.
    while (!done()) {
        if (engine::Time::TimeSinceStart() > until) return false;
        StepFrames(1);
    }
    return true;
}

bool BattleFlowFixture::RunUntilInPlay(double seconds) {
    const bool inPlay = RunUntil([this] { return gameplay->IsGameplay(); }, seconds);
    // Taken even when the wait failed, so the members show what the slots hold at that moment.
    TakeTops();
    return inPlay;
}

void BattleFlowFixture::AimAtEnemy() {
    // Between waves a top can be missing or destroyed; the stick is then let go instead of keeping
    // its last direction.
    if (!player || !enemy || player->IsDestroyed() || enemy->IsDestroyed()) return Joystick(0, 0);
    glm::vec3 to = enemy->GetTransform().GetPosition() - player->GetTransform().GetPosition();
    to.y = 0;
    // Tops at the same spot give no direction, and normalizing a zero vector would divide by zero.
    if (glm::length(to) < 1e-3f) return Joystick(0, 0);
    to = glm::normalize(to);
    // World x goes to the horizontal axis and z to the vertical one. From (0, 0, -4) to (0, 0, 4)
    // the difference is (0, 0, 8), which becomes `Joystick(0, 1)`.
    Joystick(to.x, to.z);
}

bool BattleFlowFixture::DriveUntil(const std::function<bool()>& done, double seconds) {
    return RunUntil([&] {
        // Both are repeated before each frame, as the tops move and a new wave puts another enemy
        // into the slot. The stick keeps its last direction when this returns.
        TakeTops();
        AimAtEnemy();
        return done();
    }, seconds);
}

void BattleFlowFixture::TakeTops() {
    player = gameplay->GetTorqaByType(TorqaType::Player);
    enemy = gameplay->GetTorqaById(gameplay->GetCurrEnemyIndex());
}

void BattleFlowFixture::StartWithStillEnemy() {
    SetFrameLength(FRAME);
    StartBattle();
    enemy->torqaMachine->SetEnabled(false);
    skills = gameplay->GetSkillManager();
    ASSERT_TRUE(skills);
}

void BattleFlowFixture::HoldSkillJoystick(int slot, int finger, bool down) {
    // `at` throws for a slot the HUD does not have.
    const engine::Ref<engine::Joystick> control = hud->skillJoystick.at(static_cast<std::size_t>(slot));
    const engine::Rect rect = control->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
    // The control's rectangle is in screen coordinates while touches are injected in input
    // coordinates, hence the conversion. Letting go must use the same `finger` as the press.
    const glm::vec2 at = engine::UiSystem::InputFromScreen(rect.Center());
    GetEngine().GetInput().InjectTouch(finger, down ? engine::TouchPhase::BEGAN : engine::TouchPhase::ENDED, at);
}

} // namespace battletest
