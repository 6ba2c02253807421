/*
 * Runs a battle from loading to its result. EnterStage resets the state and starts a chain of load
 * steps that fills the slots with tops and ends in the start sequence. While isGameplay is on,
 * Update drives the tops, casts and charge bars, and the server's values come in through their own
 * methods. DoWaveEnd swaps in the next enemy, and EndBattle plays the end sequence. The routines
 * take the manager as a Ref and test it with Alive after a wait before they use it again, since it
 * may be destroyed meanwhile.
 */
#include "battle/GameplayManager.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "battle/HostedStep.h"
#include "battle/MainCamera.h"
#include "battle/SkillManager.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "battle/Vovozuv.h"
#include "control/GameManager.h"
#include "data/B_Trail.h"
#include "data/DataViewManager.h"
#include "data/N_Battle.h"
#include "data/N_Item.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "data/UserData.h"
#include "data/UserDataManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Ticks.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GUtil.h"
#include "foundation/Trail.h"
#include "foundation/N_Constants.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "platform/PlatformScript.h"
#include "services/AudioManager.h"
#include "services/FloatingTextManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/battle/SkillButton.h"
#include "ui/battle/TorqaStatUI.h"
#include "ui/battle/UIShadowBattle.h"
#include "ui/battle/UiGameplay.h"
#include "ui/battle/UiPause.h"
#include "ui/battle/UiWinLosePopUp.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"
#include "ui/torqa/UISelectTrail.h"
#include "ui/torqa/UISelectVovozuv.h"
#include "ui/torqa/UiWorkshopMenu.h"

using engine::Ref;

/// What the load chain's first steps choose and the later ones read.
struct GameplayManager::LoadState {
    // LoadGameplayPlayer fills both records and stops the chain unless both exist, which is why
    // LoadGameplayEnemy can read the enemy's id without a test.
    std::shared_ptr<P_Torqa> player;
    std::shared_ptr<P_Torqa> enemy;
    /// The chain cannot go on (a record or a top is missing).
    bool stopped = false;
};

namespace {

using TextType = FloatingTextManager::TextType;
// The constructor takes w first, so (1, 0, 0, 0) is the identity.
constexpr glm::quat NO_ROTATION(1.0f, 0.0f, 0.0f, 0.0f);
// 64 bits wide, because an int would overflow after about two seconds counted in nanoseconds.
constexpr std::int64_t NANOS_PER_SECOND = 1'000'000'000;

// A Ref can be set and still point to a destroyed object, so both tests are needed, null first. A
// ref that was good before a wait has to pass this again after it.
template <class T>
bool Alive(const Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

// Stricter than Alive: a top can exist while its object is switched off. Play code such as Update
// and UseSkill asks for this one.
bool ActiveTop(const Ref<Torqa>& top) { return Alive(top) && top->GetGameObject().ActiveInHierarchy(); }

Ref<UIManager> Screens() { return UIManager::Instance(); }

// Like View and BattleCamera, this gives an empty Ref without a UIManager, so one test at the
// caller covers both a missing manager and a missing screen.
Ref<UiGameplay> Hud() {
    const Ref<UIManager> screens = Screens();
    return screens ? screens->GetGameplayUI() : Ref<UiGameplay>();
}

Ref<Torqa3DView> View() {
    const Ref<UIManager> screens = Screens();
    return screens ? screens->GetTorqa3dView() : Ref<Torqa3DView>();
}

Ref<MainCamera> BattleCamera() {
    const Ref<UIManager> screens = Screens();
    return screens ? screens->GetMainCamera() : Ref<MainCamera>();
}

Ref<engine::Component> Controller() { return GameManager::Instance(); }

/// The HP numbers of both bars read "-".
void HideBothHp() {
    if (const Ref<UiGameplay> hud = Hud())
        for (const bool isPlayer : {true, false})
            if (const Ref<TorqaStatUI> stat = hud->GetStatsUI(isPlayer)) stat->HideHp();
}

/// Whole values without a fraction ("50"), others as the shortest decimal.
std::string DecimalText(float value) {
    // Infinity equals its own trunc, so it is ruled out first, and the bound keeps the cast within
    // range. 50.0 gives "50", while 3e9 is over the bound and falls through to "3e+09".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 2e9f)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    // Six significant digits without trailing zeros: 12.5 stays "12.5" and 1234.567 becomes
    // "1234.57".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

/// The trail level of a trail id; 1 when the tables lack it.
int TrailLevel(const std::string& id) {
    // A missing DataViewManager counts like a missing entry and gives level 1 too.
    const Ref<DataViewManager> views = DataViewManager::Instance();
    const std::optional<B_TrailDetail> detail = views ? views->GetTrailDetail(id) : std::nullopt;
    return detail ? detail->Level() : 1;
}

/// The effect ids of every skill of the records.
std::vector<std::string> SkillVfxOf(std::initializer_list<const P_Torqa*> records) {
    // Null records and null skills are skipped, so a caller may pass a missing enemy. Duplicates
    // stay: two skills that share an effect id put it in the list twice.
    std::vector<std::string> ids;
    for (const P_Torqa* record : records)
        if (record)
            for (const std::shared_ptr<P_Skill>& skill : record->GetPSkills())
                if (skill) ids.insert(ids.end(), skill->skillVfx.begin(), skill->skillVfx.end());
    return ids;
}

/// Sets the game speed, and puts it back to 1 when it goes out of scope: also when the routine
/// that holds it is stopped before its end.
class GameSpeed {
public:
    explicit GameSpeed(float speed) { engine::Time::SetTimeScale(speed); }
    // Goes back to 1 and not to the speed from before, so two of these do not nest: the end of the
    // inner one would also end the outer one's slow-down.
    ~GameSpeed() { engine::Time::SetTimeScale(1.0f); }
    // A copy would put the speed back when it goes, while the first holder still needs its own
    // speed.
    GameSpeed(const GameSpeed&) = delete;
    GameSpeed& operator=(const GameSpeed&) = delete;
};

} // namespace

void GameplayManager::Awake() {
    engine::DontDestroyOnLoad(GetGameObject());
    // A manager made bare by `Instance` (as the app's start-up makes it) gets the parts its
    // template gives it; without the skill manager no skill result would apply.
    if (!Alive(skillManager)) {
        const Ref<engine::GameObject> part = engine::GameObject::Create("SkillManager");
        part->GetTransform().SetParent(Ref<engine::Transform>(GetTransform()), false);
        skillManager = part->AddComponent<SkillManager>();
    }
}

// False without a GameManager, so callers then take the path of normal play.
bool GameplayManager::InTutorial() {
    const Ref<GameManager> controller = GameManager::Instance();
    return controller && controller->isTutorial;
}

// ---- lookups

Ref<Torqa> GameplayManager::GetTorqaById(int index) const {
    // The server's index is -1 for the player's top and currEnemyIndex for the enemy in play.
    // Destroyed tops are passed over, so a slot that still holds one gives no match.
    for (const engine::OptRef<Torqa>& top : torqas)
        if (Alive(top) && top->TorqaIndexInServer() == index) return top;
    return {};
}

Ref<Torqa> GameplayManager::GetTorqaByType(TorqaType type) const {
    // Finds an enemy of whichever wave, as it does not look at currEnemyIndex. With more than one
    // match the lowest slot wins.
    for (const engine::OptRef<Torqa>& top : torqas)
        if (Alive(top) && top->Type() == type) return top;
    return {};
}

void GameplayManager::SetGameplayType(StageType mode) {
    // Other stage types leave battleType as it was, so this method does not set SHADOW_BATTLE.
    if (mode == StageType::ArcadeMode) battleType = Enums::BATTLE_TYPE::NORMAL_MODE;
    else if (mode == StageType::GauntletMode) battleType = Enums::BATTLE_TYPE::GAUNTLET_MODE;
}

// ---- entering a stage and the load chain

void GameplayManager::EnterStage(std::string stageId, int duration, const std::vector<N_Item>& rewards,
                                 const std::vector<std::string>& enemyIds, engine::Action<> onGameLoaded,
                                 engine::Action<Enums::BATTLE_COMMAND, int> onGameplayAction) {
    (void)rewards;
    if (const Ref<Torqa3DView> view = View()) {
        // An end sequence that was stopped halfway can leave the effect switched on.
        if (const Ref<engine::GameObject> death = view->GetDeathFx(); Alive(death)) death->SetActive(false);
        // The countdown of an earlier battle may have left the arena at stage 1 or 2.
        view->SetDestroyedArenaFx(0);
    }
    // The countdown switches this display on at 5 seconds, so a new battle has to start with it
    // off.
    if (const Ref<UiGameplay> hud = Hud()) hud->SetTimerDisplay(false);
    spPlayer = spEnemy = FULL_CHARGE;
    // Waves count from 1 and loadedEnemies from 0, so the list is read at currEnemyIndex - 1: wave
    // 1 is entry 0.
    currEnemyIndex = 1;
    if (!stageId.empty()) GameManager::SendAnalyticEvent("stage_start", "Stage", stageId);
    this->onGameLoaded = onGameLoaded;
    this->onGameplayAction = onGameplayAction;
    const Ref<DataViewManager> views = DataViewManager::Instance();
    // Keeps the length of enemyIds, with null for an empty id or when the views are missing, so
    // that a wave number keeps pointing to its own enemy. With the ids A, empty and C, wave 3 must
    // still find C in entry 2; a packed list would lose it.
    loadedEnemies.assign(enemyIds.size(), nullptr);
    for (std::size_t i = 0; i < enemyIds.size(); ++i)
        if (!enemyIds[i].empty() && views) loadedEnemies[i] = views->GetTorqaByID(enemyIds[i]);
    // One second less than the stage's duration: 60 gives 59, which LoadGameplayTrail puts on the
    // label before play. The tutorial runs no countdown and leaves the value as it was.
    if (!InTutorial()) timerGameplay = duration - 1;
    if (const Ref<UiGameplay> hud = Hud()) hud->RefreshSpinValue();
    // A new battle may end once again.
    endSequenceStarted = false;
    // A heal text from a wave change that did not reach its end must not show up in this battle.
    pendingWaveHeal.clear();
    // Started last, because the steps read currEnemyIndex and loadedEnemies and one of them calls
    // onGameLoaded.
    StartRoutine(LoadGameplay(Ref<GameplayManager>(this)));
}

// The way out when a record or the next wave's enemy is missing: LoadGameplayPlayer and
// DoWaveTorqaBeginEnemy both end here.
void GameplayManager::GoHome() {
    if (const Ref<UIManager> screens = Screens()) {
        screens->SetState(UIManager::ViewState::Home, true);
        // The game-loaded callback, which hides the loading screen, never comes on this path.
        screens->HideLoading();
    }
}

engine::Routine GameplayManager::LoadGameplay(Ref<GameplayManager> self) {
    // One flag serves the whole chain, as it is read right after the wait it was passed to. Both
    // it and the load state are shared pointers, so they stay valid for a step on another object
    // even if this routine goes first.
    const auto finished = std::make_shared<bool>(false);
    const auto load = std::make_shared<LoadState>();
    // Each step runs on the game controller's object; a step that cannot finish ends the chain.
    co_await AwaitHosted(Controller(), LoadGameplayPlayer(self, load), finished);
    // Just the first step sets stopped, so it is tested here alone. A top that is missing later
    // does not end the chain: the steps that need it look it up and test it themselves.
    if (!*finished || load->stopped || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplayEnemy(self, load), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplaySetUI(self, load), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplaySetVfx(self, load), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplayTrail(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplayTorqaTarget(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplayGameLoaded(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplaySetBattleType(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplayFacedTorqa(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Controller(), LoadGameplayStartLabel(self), finished);
    if (!*finished || !Alive(self)) co_return;
    // Hosted on the manager itself, unlike the steps before it. It comes last, so a chain that
    // ended early takes no items from the player.
    co_await AwaitHosted(self, AugmentedUsed(self), finished);
}

engine::Routine GameplayManager::LoadGameplayPlayer(Ref<GameplayManager> self, std::shared_ptr<LoadState> load) {
    // A player's top that is still in the scene is activated again instead of being made a second
    // time.
    const Ref<Torqa> existingPlayer = self->GetTorqaByType(TorqaType::Player);
    const Ref<GameManager> controller = GameManager::Instance();
    const Ref<UserDataManager> user = UserDataManager::Instance();
    // The tutorial's pick counts only with a filled id; otherwise the equipped top is used, in the
    // tutorial as well.
    if (InTutorial() && controller && Alive(controller->tutorialManager) && controller->tutorialManager->pTorqaSelected &&
        !controller->tutorialManager->pTorqaSelected->id.empty())
        load->player = controller->tutorialManager->pTorqaSelected;
    else if (user)
        load->player = user->TorqaEquipped();
    if (self->loadedEnemies.empty()) {
        // The return ends just this step; the flag is what ends the chain.
        load->stopped = true;
        self->GoHome();
        co_return;
    }
    // A wave number outside the list is a missing record.
    const int wave = self->currEnemyIndex - 1;
    if (wave >= 0 && static_cast<std::size_t>(wave) < self->loadedEnemies.size())
        load->enemy = self->loadedEnemies[static_cast<std::size_t>(wave)];
    if (const Ref<Torqa3DView> view = View()) view->SetTargetDistance(TARGET_DISTANCE);
    // Tested before InstantiateTorqa, so a missing enemy record does not lead to a new player's
    // top with nobody to fight.
    if (!load->player || !load->enemy) {
        load->stopped = true;
        self->GoHome();
        co_return;
    }
    // The player has to be in its slot before LoadGameplayEnemy runs, because InstantiateTorqa
    // activates an enemy only when it finds a player's top.
    co_await InstantiateTorqa(self, load->player->id, existingPlayer, TorqaType::Player, self->playerStartArea,
                              engine::Action<Ref<Torqa>>(*self, &GameplayManager::PutPlayerInSlot));
}

engine::Routine GameplayManager::LoadGameplayEnemy(Ref<GameplayManager> self, std::shared_ptr<LoadState> load) {
    // The lookup by currEnemyIndex finds this wave's enemy if it is still alive, and
    // InstantiateTorqa then uses that one again.
    co_await InstantiateTorqa(self, load->enemy->id, self->GetTorqaById(self->currEnemyIndex), TorqaType::Enemy,
                              self->enemyStartArea, engine::Action<Ref<Torqa>>(*self, &GameplayManager::PutEnemyInSlot));
}

engine::Routine GameplayManager::LoadGameplaySetUI(Ref<GameplayManager> self, std::shared_ptr<LoadState> load) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    const Ref<UIManager> screens = Screens();
    if (!screens) co_return;
    if (const Ref<UiPause> pause = screens->GetUIPause()) pause->Init();
    screens->SetState(UIManager::ViewState::Gameplay, true);
    const Ref<UiGameplay> hud = screens->GetGameplayUI();
    if (!hud) co_return;
    if (hud->battleLogFrame) hud->battleLogFrame->SetActive(false);
    hud->SetData(load->player, load->enemy);
    const Ref<UISelectVovozuv> companions = screens->GetSelectVovozuv();
    // Button 3 belongs to the vovozuv, as in DriveSkillJoysticks, where slots 0 to 2 are the top's
    // own skills. The size test covers a HUD with fewer buttons.
    if (companions && !companions->GetVovozuvID().empty() && hud->skillButtons.size() > 3 && hud->skillButtons[3])
        hud->skillButtons[3]->ActivateSkill();
    if (hud->arrowJoystick) {
        engine::Transform& arrow = *hud->arrowJoystick;
        // A single step towards no rotation, with the same factor as in Update.
        arrow.localRotation = glm::slerp(arrow.localRotation, NO_ROTATION, std::min(1.0f, engine::Time::DeltaTime() * 10.0f));
    }
}

engine::Routine GameplayManager::LoadGameplaySetVfx(Ref<GameplayManager> self, std::shared_ptr<LoadState> load) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    std::vector<std::string> ids = SkillVfxOf({load->player.get(), load->enemy.get()});
    for (const engine::OptRef<Torqa>& top : self->torqas)
        if (Alive(top)) top->SetFullChargePower();
    // The chain waits here for the skill sounds of both tops, so loading them falls before the
    // battle and not into it.
    if (const Ref<AudioManager> audio = AudioManager::Instance()) co_await audio->_LoadSkillSfx(std::move(ids));
}

engine::Routine GameplayManager::LoadGameplayTrail(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    const Ref<SpawnManager> spawner = SpawnManager::Instance();
    const Ref<UIManager> screens = Screens();
    // A top that is used again may still have its trail; only one without a live trail gets a new
    // one. The enemy below follows the same rule.
    if (const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player); player && !Alive(player->trail)) {
        int level = 1;
        self->playerTrailName = PLAYER_TRAIL;
        const Ref<UISelectTrail> trails = screens ? screens->GetSelectTrail() : Ref<UISelectTrail>();
        if (trails && !trails->GetTrailID().empty()) {
            // Two ids are in use: the header id names the trail to spawn, and the full id is the
            // key for its level.
            self->playerTrailName = trails->GetTrailHeaderID();
            level = TrailLevel(trails->GetTrailID());
        }
        // The header id can be empty although a trail id is set; the default name then comes back,
        // with the level already found.
        if (self->playerTrailName.empty()) self->playerTrailName = PLAYER_TRAIL;
        if (spawner)
            spawner->InstatiateTrail(Ref<engine::Transform>(player->GetTransform()), player->TorqaIndexInServer(),
                                     self->playerTrailName, level);
    }
    if (const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex); enemy && !Alive(enemy->trail)) {
        int level = 1;
        // An empty name gets the default at level 1. A name that is set serves as the key for the
        // level too, unlike the player's two ids.
        if (self->enemyTrailName.empty()) self->enemyTrailName = ENEMY_TRAIL;
        else level = TrailLevel(self->enemyTrailName);
        if (spawner)
            spawner->InstatiateTrail(Ref<engine::Transform>(enemy->GetTransform()), enemy->TorqaIndexInServer(),
                                     self->enemyTrailName, level);
    }
    if (const Ref<UiGameplay> hud = Hud(); hud && hud->lblTimerGameplay)
        hud->lblTimerGameplay->SetText(InTutorial() ? std::string() : std::to_string(self->timerGameplay));
}

engine::Routine GameplayManager::LoadGameplayTorqaTarget(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    if (const Ref<Torqa3DView> view = View()) self->targetTorqaPosition = view->GetTargetTorqaPosition();
    const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player);
    // Made only when none is alive, and kept switched off: ShowClashLoop and HideClashLoop toggle
    // this one object, and Update moves it along with the player.
    if (!Alive(self->playerFxClashLoop) && player) {
        if (const std::shared_ptr<const engine::Template> tpl = SpawnManager::LoadIfExists(FX_CLASH_LOOP)) {
            const Ref<engine::GameObject> loop =
                SpawnManager::InstantiateLegacy(tpl, player->GetTransform().GetPosition(), NO_ROTATION, false);
            if (loop) {
                loop->SetActive(false);
                self->playerFxClashLoop = loop;
            }
        }
    }
    const Ref<Torqa> enemy = self->GetTorqaByType(TorqaType::Enemy);
    for (const engine::OptRef<Torqa>& top : self->torqas) {
        if (!Alive(top)) continue;
        // A missing opponent gives an empty target, so no live top keeps one from an earlier
        // battle.
        if (top->Type() == TorqaType::Player) top->target = enemy ? enemy->GameObjectRef() : Ref<engine::GameObject>();
        else top->target = player ? player->GameObjectRef() : Ref<engine::GameObject>();
    }
}

engine::Routine GameplayManager::LoadGameplayGameLoaded(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    // Called once tops, sounds, trails and targets are set, so the loading screen covers that
    // work.
    if (self->onGameLoaded) self->onGameLoaded();
    self->DoRefreshUI(false);
}

engine::Routine GameplayManager::LoadGameplaySetBattleType(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    if (InTutorial()) {
        const Ref<GameManager> controller = GameManager::Instance();
        if (controller && Alive(controller->tutorialManager)) controller->tutorialManager->StartTutorialBattle();
    }
    const Ref<UiGameplay> hud = Hud();
    if (!hud) co_return;
    // Of the two bars, -1 names the player's and 1 the enemy's.
    if (const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player))
        hud->UpdateHealthText(-1, static_cast<int>(player->Health()));
    if (const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex)) {
        if (self->battleType == Enums::BATTLE_TYPE::NORMAL_MODE || self->battleType == Enums::BATTLE_TYPE::GAUNTLET_MODE)
            hud->UpdateHealthText(1, static_cast<int>(enemy->Health()));
        else if (self->battleType == Enums::BATTLE_TYPE::SHADOW_BATTLE)
            hud->UpdateHealthText(1, static_cast<int>(enemy->Health() * SHADOW_HEALTH_FACTOR));
    }
    hud->UpdateChargeUI(static_cast<int>(FULL_CHARGE), FULL_CHARGE);
}

engine::Routine GameplayManager::LoadGameplayFacedTorqa(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    const Ref<Torqa3DView> view = View();
    const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex);
    if (!view || !player || !enemy || !Alive(self->skillManager)) co_return;
    // Reads the position that LoadGameplayTorqaTarget stored, so this step has to come after that
    // one.
    self->skillManager->SetTorqa(player, enemy, self->targetTorqaPosition);
    view->ShowTorqaIndicator(player, enemy);
}

engine::Routine GameplayManager::LoadGameplayStartLabel(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    // Normal play goes through the whole start sequence. The tutorial skips it, so the joystick
    // has to be enabled here.
    if (!InTutorial()) {
        const auto finished = std::make_shared<bool>(false);
        // Nothing after this wait touches self, so neither the flag nor Alive is tested.
        co_await AwaitHosted(Screens(), HideStartLabelAndBegin(self, false), finished);
    } else {
        if (const Ref<UiGameplay> hud = Hud()) hud->SetEnableJoystick(true);
        const Ref<GameManager> controller = GameManager::Instance();
        if (controller && Alive(controller->tutorialManager)) controller->tutorialManager->StartTutorialBattle();
    }
    HideBothHp();
}

// Takes one item off for each workshop slot that holds a chip, so two slots with the same id take
// two.
engine::Routine GameplayManager::AugmentedUsed(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    const Ref<UIManager> screens = Screens();
    if (!Alive(self) || !screens || !screens->GetWorkshop()) co_return;
    for (int slot = 0; slot < static_cast<int>(UiWorkshopMenu::CHIP_SLOTS); ++slot) {
        // Fetched anew for each slot, as the waits in this loop give the workshop time to go away.
        const Ref<UiWorkshopMenu> workshop = screens->GetWorkshop();
        if (!workshop) co_return;
        const std::string id = workshop->GetAugmentedIdList(slot);
        if (id.empty() || id == UiWorkshopMenu::EMPTY_SLOT || id == UiWorkshopMenu::LOCKED_SLOT) continue;
        co_await engine::WaitForFixedUpdate();
        if (const Ref<UiWorkshopMenu> still = screens->GetWorkshop()) still->SubstractItem(id, 1);
        co_await engine::WaitForFixedUpdate();
    }
}

// Readies a top for play: uses `existing` if it is alive, else loads the template and places the
// new top at `start`, then activates it, puts it under the controller's root and hands it to the
// callback. A top that is used again is not moved to `start`. A top that cannot be made calls back
// with an empty Ref, while the returns during play or for an unknown id do not call back at all.
engine::Routine GameplayManager::InstantiateTorqa(Ref<GameplayManager> self, std::string torqaId, Ref<Torqa> existing,
                                                  TorqaType type, glm::vec3 start,
                                                  engine::Action<Ref<Torqa>> callback) {
    // No top is made during play, so DoWaveEnd has to switch isGameplay off before the next wave
    // asks for its enemy.
    if (self->isGameplay) co_return;
    const Ref<DataViewManager> views = DataViewManager::Instance();
    if (torqaId.empty() || !views || !views->GetTorqaByIDRef(torqaId)) co_return;
    Ref<Torqa> top = Alive(existing) ? existing : Ref<Torqa>();
    if (!top) {
        const std::string path = TORQA_PATH + torqaId;
        std::shared_ptr<const engine::Template> tpl;
        // Asked first, so a missing template ends in the empty callback below instead of a load
        // that fails.
        if (engine::Engine::Current()->GetResources().Exists(path)) {
            const auto load = std::make_shared<GUtil::AssetLoad>();
            co_await GUtil::LoadAssetAsync(path, load);
            if (!Alive(self)) co_return;
            // The request only tells whether loading worked; the template itself comes from this
            // second call.
            if (load->rr && load->rr->Succeeded()) tpl = engine::Resources::Load(path);
        }
        if (const Ref<engine::GameObject> made = tpl ? engine::Instantiate(tpl) : Ref<engine::GameObject>()) {
            made->GetTransform().SetPosition(start);
            made->GetTransform().SetRotation(NO_ROTATION);
            made->name = std::string("Torqa") + (type == TorqaType::Player ? "Player" : type == TorqaType::Enemy ? "Enemy" : "None");
            top = made->GetComponent<Torqa>();
        }
    }
    if (!top) {
        callback(Ref<Torqa>());
        co_return;
    }
    // Stays null when the user's list has no entry with this id, and Activate is then called with
    // null.
    const TorqaState* state = nullptr;
    const Ref<UserDataManager> user = UserDataManager::Instance();
    if (user)
        for (const TorqaState& entry : user->TorqasState())
            if (entry.torqa && entry.torqa->id == torqaId) {
                state = &entry;
                break;
            }
    if (type == TorqaType::Player) {
        top->SetSpeedMultiplier(nullptr);
        top->Activate(torqaId, state, TorqaType::Player, -1, {});
        // Only the player's top reports a clash between tops, so one clash is not reported from
        // both sides.
        top->SetPlayerToEnemyOnCollideCallback(engine::Action<>(*self, &GameplayManager::OnPlayerToEnemyCollide));
    } else if (type == TorqaType::Enemy) {
        if (const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player)) {
            // The enemy alone gets the manager's statMultiplier; the player's top was given none.
            top->SetSpeedMultiplier(&self->statMultiplier);
            // The number passed counts from 0: wave 2 passes 1. The player's top passes -1 in its
            // place.
            top->Activate(torqaId, state, TorqaType::Enemy, self->currEnemyIndex - 1, player->GameObjectRef());
        }
    }
    engine::Transform& t = top->GetTransform();
    // A new parent can change the local scale, so it is saved here and put back after SetParent.
    const glm::vec3 scale = t.localScale;
    if (const Ref<GameManager> controller = GameManager::Instance())
        t.SetParent(Ref<engine::Transform>(controller->GetRootObject()->GetTransform()), true);
    t.localScale = scale;
    // Both sides report walls; the index passed along tells OnCollideWithWall whose top it was.
    top->SetOnCollideWithWallCallback(engine::Action<int>(*self, &GameplayManager::OnCollideWithWall));
    callback(top);
}

// ---- the start sequence and play

engine::Routine GameplayManager::HideStartLabelAndBegin(Ref<GameplayManager> self, bool force) {
    (void)force;
    if (const Ref<PlatformScript> platform = PlatformScript::Instance()) platform->HideBanner();
    // Read once before the waits, so the whole sequence keeps to one path even if the flag changes
    // meanwhile.
    const bool tutorial = InTutorial();
    if (!tutorial) {
        if (const Ref<MainCamera> camera = BattleCamera()) camera->GetGameObject().SetActive(true);
        // Returns once the camera's move has started, not when it is done, so the wait further
        // down runs alongside the move.
        co_await SetCamera(self);
        if (!Alive(self)) co_return;
    }
    // The numbers read "-" during the intro, until real values are written.
    HideBothHp();
    const bool gauntlet = self->battleType == Enums::BATTLE_TYPE::GAUNTLET_MODE;
    const bool laterWave = gauntlet && self->currEnemyIndex > 1;
    const Ref<UiGameplay> hud = Hud();
    if (!tutorial && hud) {
        if (gauntlet) hud->ShowSignGauntlet(self->currEnemyIndex);
        else if (self->battleType == Enums::BATTLE_TYPE::NORMAL_MODE || self->battleType == Enums::BATTLE_TYPE::SHADOW_BATTLE)
            hud->ShowSignBatlleStart();
    }
    if (hud) hud->SetEnableJoystick(true);
    // The wait leaves time for the camera intro. Later gauntlet waves have no intro and go
    // straight on.
    if (!tutorial && !laterWave) {
        co_await engine::WaitForSeconds(START_WAIT_SECONDS);
        if (!Alive(self)) co_return;
    }
    if (const Ref<Torqa3DView> view = View()) view->HideTorqaIndicator();
    // Awaited, unlike DoRefreshUI, so the refresh is over before play begins.
    co_await RefreshUI(false);
    if (!Alive(self)) co_return;
    self->isPaused = false;
    for (const engine::OptRef<Torqa>& top : self->torqas)
        if (Alive(top)) top->SetAlive(true);
    if (const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex); ActiveTop(enemy))
        self->SetHpById(1, static_cast<int>(enemy->Health()));
    // A later wave belongs to a battle that is already running, so it starts play itself. The
    // first one asks the controller to begin the battle.
    if (laterWave) self->BeginGameplay();
    else if (const Ref<GameManager> controller = GameManager::Instance())
        controller->BeginBattle();
}

void GameplayManager::BeginGameplay() {
    // Otherwise FollowHighlight would turn the camera to the old top the next time play stops.
    isHighLightTorqa = false;
    isGameplay = true;
    // A countdown from an earlier wave may still run, and two at once would both write
    // timerGameplay and the label.
    engine::StopRoutine(timerHandle);
    // Counts on from timerGameplay, which a wave change does not reset, so a later wave gets the
    // time the earlier one left.
    timerHandle = StartRoutine(countDownTimerGameplay(Ref<GameplayManager>(this)));
    EnableVovozuvOnGameplay();
    if (const Ref<Torqa> player = GetTorqaByType(TorqaType::Player))
        if (const Ref<GameManager> controller = GameManager::Instance())
            for (const Enums::STAT_MODIFIER stat :
                 {Enums::STAT_MODIFIER::CHARGE_RATE, Enums::STAT_MODIFIER::HP, Enums::STAT_MODIFIER::B_HP})
                controller->GetStatTorqa(player->TorqaIndexInServer(), stat);
    // Woken last, when isGameplay already lets UseSkill through.
    if (const Ref<Torqa> enemy = GetTorqaByType(TorqaType::Enemy)) enemy->ActivateTorqaAI();
}

void GameplayManager::EnableVovozuvOnGameplay() {
    const Ref<Torqa> player = GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = GetTorqaByType(TorqaType::Enemy);
    const Ref<SpawnManager> spawner = SpawnManager::Instance();
    const Ref<UIManager> screens = Screens();
    if (!player || !enemy || !spawner || !screens) return;
    const Ref<engine::Transform> playerAt(player->GetTransform());
    const Ref<engine::Transform> enemyAt(enemy->GetTransform());
    const Ref<UISelectVovozuv> companions = screens->GetSelectVovozuv();
    // This method runs again at each later gauntlet wave, and the Alive test keeps the player from
    // getting a second vovozuv.
    if (companions && !companions->GetVovozuvID().empty() && !Alive(player->vovozuv))
        spawner->InstatiateVovozuv(playerAt, enemyAt, -1, companions->GetVovozuvID());
    // Only the opponent of a shadow battle can bring a vovozuv of its own.
    if (battleType != Enums::BATTLE_TYPE::SHADOW_BATTLE) return;
    const Ref<UIShadowBattle> lobby = screens->GetShadowBattleUI();
    const std::shared_ptr<const N_GCTEquipped> opponent = lobby ? lobby->GetGCTEnemy() : nullptr;
    // The two places are swapped against the player's call, and 1 stands for the enemy's side.
    if (opponent && !opponent->GetVovozuvID().empty())
        spawner->InstatiateVovozuv(enemyAt, playerAt, 1, opponent->GetVovozuvID());
}

// ---- ending a battle

void GameplayManager::EndBattle(bool win, bool useFx) {
    // One end sequence per battle: the quit's reset and a later END answer, or two END answers,
    // must not play it (and open a result popup) twice.
    if (endSequenceStarted) return;
    // Set before the routine starts, so a second call in the same frame is turned away as well.
    endSequenceStarted = true;
    StartRoutine(DestroyFx(Ref<GameplayManager>(this), win, useFx));
}

void GameplayManager::Win() {
    EndBattle(true, true);
    isGameplay = false;
    HideClashLoop();
}

void GameplayManager::Lose() {
    // The label reads 0 on a loss whatever time is left, as the countdown need not have got there.
    if (const Ref<UiGameplay> hud = Hud(); hud && hud->lblTimerGameplay) hud->lblTimerGameplay->SetText("0");
    EndBattle(false, true);
    isGameplay = false;
    HideClashLoop();
}

void GameplayManager::ResetGame(bool win, bool useFx) {
    EndBattle(win, useFx);
    isGameplay = false;
    // The countdown tests timerGameplay right after its wait, before it works the value out anew,
    // so 0 ends it at its next step.
    timerGameplay = 0;
}

// Stops both tops, shows the death effect at the loser, removes the loser, and after a pause shows
// the result and removes the winner. Without useFx both tops just go, and neither effect nor popup
// appears.
engine::Routine GameplayManager::DestroyFx(Ref<GameplayManager> self, bool win, bool useFx) {
    if (const Ref<UiGameplay> hud = Hud()) hud->Hide();
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    // Half speed until the sequence ends, however it ends.
    const GameSpeed slow(END_GAME_SPEED);
    const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex);
    for (const Ref<Torqa>& top : {player, enemy})
        if (top) top->StopTorqa();
    if (!useFx) {
        if (player) engine::Destroy(player->GameObjectRef());
        if (enemy) engine::Destroy(enemy->GameObjectRef());
        co_return;
    }
    const Ref<Torqa> loser = win ? enemy : player;
    // An index is kept instead of a Ref, so the winner can be looked up again after the long wait,
    // when it may be gone. A win gives -1, a loss in wave 2 gives 2.
    const int winnerIndex = win ? -1 : self->currEnemyIndex;
    const Ref<Torqa3DView> view = View();
    const Ref<engine::GameObject> death = view ? view->GetDeathFx() : Ref<engine::GameObject>();
    // Moved while still switched off and shown a physics step later, so that it does not flash up
    // at its old place.
    if (Alive(death) && Alive(loser)) death->GetTransform().SetPosition(loser->GetTransform().GetPosition());
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    if (Alive(death)) death->SetActive(true);
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    if (Alive(loser)) {
        self->HighLightTorqa(winnerIndex);
        engine::Destroy(loser->GameObjectRef());
    }
    co_await engine::WaitForSeconds(END_WAIT_SECONDS);
    if (!Alive(self)) co_return;
    // Full speed is back before the popup shows; the reset by `slow` at the end then changes
    // nothing.
    engine::Time::SetTimeScale(1.0f);
    if (Alive(death)) death->SetActive(false);
    const Ref<Torqa> winner = self->GetTorqaById(winnerIndex);
    // Aims the camera again at the place where the winner stands after the wait.
    if (winner) self->HighLightTorqa(winnerIndex);
    if (const Ref<UIManager> screens = Screens()) screens->ShowPopup(win ? UIManager::Popup::Win : UIManager::Popup::Lose);
    if (winner) engine::Destroy(winner->GameObjectRef());
}

void GameplayManager::SetFinalData(const N_BattleInformation& information, bool isWin) {
    (void)isWin;
    const Ref<UIManager> screens = Screens();
    if (const Ref<UiWinLosePopUp> popup = screens ? screens->GetWinLosePopUp() : Ref<UiWinLosePopUp>())
        popup->SetFinalData(information.BattleTime(), static_cast<float>(information.HighestDamage()),
                            static_cast<float>(information.DamageDealt()), static_cast<float>(information.DamageTaken()),
                            static_cast<float>(information.HealthLeft()));
}

void GameplayManager::UpdateRewardWinPopUp(const std::vector<N_Item>* items) {
    // Null leaves the popup's rewards as they are, while an empty list is passed on.
    if (!items) return;
    if (const Ref<UIManager> screens = Screens()) screens->SetRewardWinPopUp(*items);
}

void GameplayManager::HighLightTorqa(int index) {
    const Ref<Torqa> top = GetTorqaById(index);
    if (!top) return;
    isHighLightTorqa = true;
    // The tween only moves the camera, to an offset from where the top stands now. Turning it
    // towards the top is left to FollowHighlight, which Update calls while play is off.
    if (const Ref<MainCamera> camera = BattleCamera())
        engine::Tweens::Move(Ref<engine::Transform>(camera->GetTransform()),
                             top->GetTransform().GetPosition() + HIGHLIGHT_OFFSET, HIGHLIGHT_SECONDS);
    highlightTorqa = Ref<engine::Transform>(top->GetTransform());
}

void GameplayManager::FollowHighlight() {
    // The highlighted top can be destroyed at any moment of the end sequence; the camera then
    // keeps its last direction.
    if (!isHighLightTorqa || !Alive(highlightTorqa)) return;
    if (const Ref<MainCamera> camera = BattleCamera()) camera->GetTransform().LookAt(highlightTorqa->GetPosition());
}

// ---- the camera intro

void GameplayManager::SetCameraBattle() {
    const Ref<GameManager> controller = GameManager::Instance();
    // The routine runs on the controller's object, which has to be active for that.
    if (controller && controller->GetGameObject().ActiveInHierarchy())
        controller->StartRoutine(SetCamera(Ref<GameplayManager>(this)));
}

engine::Routine GameplayManager::SetCamera(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    // Later gauntlet waves keep the camera where the first wave left it.
    if (self->battleType == Enums::BATTLE_TYPE::GAUNTLET_MODE && self->currEnemyIndex > 1) co_return;
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self) || !BattleCamera() || !View()) co_return;
    co_await engine::WaitForFixedUpdate();
    const Ref<MainCamera> camera = BattleCamera();
    if (!Alive(self) || !camera) co_return;
    // Switched off outside the tutorial, so the camera's own script does not work against the
    // tweens below. reloadDistanceCamera switches it on again.
    camera->SetEnabled(InTutorial());
    if (camera->cam) camera->cam->fieldOfView = MainCamera::FIELD_OF_VIEW;
    engine::Transform& eye = camera->GetTransform();
    eye.localPosition = INTRO_POSITION;
    eye.SetLocalEulerAngles(INTRO_ROTATION);
    camera->GetGameObject().SetActive(true);
    co_await engine::WaitForFixedUpdate();
    // The camera was fetched before this wait, so it needs its own Alive test besides the
    // manager's.
    if (!Alive(self) || !Alive(camera)) co_return;
    if (const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player))
        camera->SetPlayer(Ref<engine::Transform>(player->GetTransform()));
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self) || !Alive(camera)) co_return;
    const Ref<engine::Transform> eyeRef(camera->GetTransform());
    // The end of the move, not of the turn, gives the camera back to its script.
    engine::Tweens::MoveLocal(eyeRef, camera->GetStartPosition(), INTRO_MOVE_SECONDS)
        .OnComplete(engine::Action<>(*self, &GameplayManager::reloadDistanceCamera));
    engine::Tweens::RotateLocal(eyeRef, camera->GetStartRotation(), INTRO_TURN_SECONDS);
}

void GameplayManager::reloadDistanceCamera() {
    if (const Ref<MainCamera> camera = BattleCamera()) {
        camera->RePosition();
        camera->SetEnabled(true);
    }
}

// ---- the frame of play

void GameplayManager::Update() {
    if (!isGameplay) {
        FollowHighlight();
        return;
    }
    // The tops are updated before their charge is read below, so the bars show this frame's
    // values. The lookups come after it as well, since an update may end a top.
    for (const engine::OptRef<Torqa>& top : torqas)
        if (ActiveTop(top)) top->UpdateGame();
    const Ref<Torqa> player = GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = GetTorqaById(currEnemyIndex);
    if (!player || !enemy) return;
    const Ref<UiGameplay> hud = Hud();
    if (!hud || !player->PTorqa()) return;
    spPlayer = player->ChargePercentage();
    spEnemy = enemy->ChargePercentage();
    // The arrow, the joysticks and the casts need both tops active. The charge bars further down
    // are also updated when one is switched off.
    if (ActiveTop(player) && ActiveTop(enemy)) {
        if (Alive(playerFxClashLoop)) playerFxClashLoop->GetTransform().SetPosition(player->GetTransform().GetPosition());
        const float h = player->GetMoveHorizontal();
        const float v = player->GetMoveVertical();
        // A stick at rest keeps the arrow where it was; the angle of two zeros would turn it
        // upright.
        if (hud->arrowJoystick && (h != 0.0f || v != 0.0f)) {
            engine::Transform& arrow = *hud->arrowJoystick;
            // Stick up (h 0, v 1) gives 0, and full right (h 1, v 0) gives atan2(-1, 0) = -90
            // degrees, a clockwise turn about z.
            const glm::quat towards = glm::angleAxis(std::atan2(-h, v), glm::vec3(0.0f, 0.0f, 1.0f));
            // Each frame covers a part of the remaining turn: a fifth at 0.02 s. The cap at 1
            // keeps a frame longer than 0.1 s from turning past the goal.
            arrow.localRotation = glm::slerp(arrow.localRotation, towards, std::min(1.0f, engine::Time::DeltaTime() * 10.0f));
        }
        isLeftJoystickTouch = hud->IsJoystickDragging();
        DriveSkillJoysticks(*player);
        if (!BattleCamera()) return;
    }
    hud->UpdateChargeUI(player->TorqaIndexInServer(), spPlayer);
    hud->UpdateChargeUI(currEnemyIndex, spEnemy);
}

// Update calls this after it has tested the HUD and the player's record, so both are used here
// without a test.
void GameplayManager::DriveSkillJoysticks(Torqa& player) {
    const Ref<UiGameplay> hud = Hud();
    const std::vector<std::shared_ptr<P_Skill>>& skills = player.PTorqa()->GetPSkills();
    // At most one cast a frame, in slot order; a slot the record does not fill casts nothing.
    for (std::size_t slot = 0; slot < 3; ++slot) {
        if (!hud->IsSkillJoystickActive(slot)) continue;
        // The return below stands outside this test, so an active joystick on an unfilled slot
        // also holds back the later slots and the vovozuv for this frame.
        if (slot < skills.size() && skills[slot]) UseSkill(player.TorqaIndexInServer(), skills[slot]->id);
        return;
    }
    if (hud->IsSkillJoystickActive(3) && Alive(player.vovozuv)) player.vovozuv->UseSkill();
}

void GameplayManager::UseSkill(int index, std::string skillId) {
    const Ref<Torqa> top = GetTorqaById(index);
    if (!ActiveTop(top) || isPaused || !isGameplay) return;
    const std::shared_ptr<P_Skill> skill = top->GetSkillByID(skillId);
    if (!skill || !skill->isReady) return;
    // Tested before isReady is cleared, so a blocked cast leaves the skill ready for when the
    // effect ends.
    if (top->CheckEffect(static_cast<int>(Enums::EFFECT_MODIFIER::DISABLE), static_cast<int>(Enums::STAT_MODIFIER::SKILL)))
        return;
    // Cleared at once, so the skill cannot be cast again until SkillReady sets it back.
    skill->isReady = false;
    // What the cast does is left to this handler; here just the flag and the button change.
    if (onGameplaySkill) onGameplaySkill(top->TorqaIndexInServer(), skillId, Enums::SKILL_COMMAND::CAST_AND_CALCULATE);
    // Only the player's casts mark a button as used, and the basic attack does not.
    if (skillId == N_Constants::BASIC_ATTACK || top->TorqaIndexInServer() != -1) return;
    if (const Ref<UiGameplay> hud = Hud())
        if (const Ref<SkillButton> button = hud->GetSkillButtonById(skillId)) button->UseSkill();
}

void GameplayManager::OnPlayerToEnemyCollide() {
    if (!isGameplay || !onGameplayAction) return;
    const Ref<Torqa> player = GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = GetTorqaById(currEnemyIndex);
    if (!player || !enemy) return;
    // The report carries the enemy's index, while the effect below shows at the player's top.
    onGameplayAction(Enums::BATTLE_COMMAND::COLLIDING_TORQA, enemy->TorqaIndexInServer());
    if (const Ref<GameManager> controller = GameManager::Instance(); controller && controller->GetGameObject().ActiveInHierarchy())
        controller->StartRoutine(ClashEffect(player, true));
}

void GameplayManager::OnCollideWithWall(int index) {
    if (!isGameplay) return;
    if (onGameplayAction) onGameplayAction(Enums::BATTLE_COMMAND::COLLIDING_OBSTACLE, index);
    const Ref<Torqa> player = GetTorqaByType(TorqaType::Player);
    // The report goes out for whatever index came in, but an effect needs a place: an index that
    // is neither the player's nor the current enemy's gets none.
    Ref<Torqa> at;
    if (player && index == player->TorqaIndexInServer()) at = player;
    else if (index == currEnemyIndex) at = GetTorqaById(currEnemyIndex);
    if (at) StartRoutine(ClashEffect(at, false));
}

engine::Routine GameplayManager::ClashEffect(Ref<Torqa> at, bool checkGhost) {
    // A missing effect skips the effect and the ghost check after it.
    if (!engine::Engine::Current()->GetResources().Exists(FX_CLASH_NORMAL)) co_return;
    const auto load = std::make_shared<GUtil::AssetLoad>();
    co_await GUtil::LoadAssetAsync(FX_CLASH_NORMAL, load);
    if (!Alive(at) || !load->rr || !load->rr->Succeeded()) co_return;
    // Placed where the top stands after the load, which may differ from where it was hit.
    const Ref<engine::GameObject> fx = SpawnManager::InstantiateLegacy(engine::Resources::Load(FX_CLASH_NORMAL),
                                                                       at->GetTransform().GetPosition(), NO_ROTATION, false);
    // Only a clash between tops asks for this check; a wall hit passes false.
    if (checkGhost && at->isGhost) {
        // This routine is not given the manager, so it looks it up when needed, after the load.
        const Ref<GameplayManager> self = GameplayManager::Instance();
        if (self && Alive(self->skillManager))
            self->skillManager->CheckSkillActive(static_cast<int>(Enums::EFFECT_MODIFIER::GHOST), -1);
    }
    co_await engine::WaitForSeconds(CLASH_FX_SECONDS);
    if (Alive(fx)) engine::Destroy(fx);
}

// The loop comes from LoadGameplayTorqaTarget. Before that step, or when its template is missing,
// there is nothing to switch.
void GameplayManager::HideClashLoop() {
    if (Alive(playerFxClashLoop)) playerFxClashLoop->SetActive(false);
}

void GameplayManager::ShowClashLoop() {
    if (Alive(playerFxClashLoop)) playerFxClashLoop->SetActive(true);
}

// ---- the server's values

void GameplayManager::UpdateHealthFromServer(int indexActor, int indexTarget, int health, int textType,
                                             bool useFloatingText, int mode, int damage) {
    const Ref<Torqa> actor = GetTorqaById(indexActor);
    Ref<Torqa> target = GetTorqaById(indexTarget);
    // A target index from 2 up that no live top carries falls back to the enemy's slot: 3 gives
    // torqas[1] when no top has index 3. The indices -1 and 1 get no such fallback.
    if (!target && indexTarget >= 2 && Alive(torqas[1])) target = torqas[1];
    if (actor) {
        // The two indices serve different ends: the damage number floats over the target, while
        // the health goes to the actor.
        if (useFloatingText && target) target->ShowFloating(std::to_string(damage), textType);
        actor->SetHealth(indexActor, health, mode);
    }
    DoRefreshUI(false);
}

void GameplayManager::UpdateChargePowerFromServer(int indexActor, int indexTarget, int chargePower) {
    (void)indexTarget;
    // A value that arrives after the end or between waves is dropped.
    if (!isGameplay) return;
    const Ref<Torqa> actor = GetTorqaById(indexActor);
    if (!actor) return;
    actor->chargePowerServer = static_cast<float>(chargePower);
    if (const Ref<UiGameplay> hud = Hud()) hud->UpdateChargeUI(indexActor, actor->ChargePercentage());
}

void GameplayManager::SetTorqaDataFromCollideTorqa(const N_BattleStages* record) {
    if (!record) return;
    // The steps are applied in the order of the record, so when an actor appears twice its last
    // values stay.
    for (const N_BattleStage& step : record->Collections()) {
        UpdateChargePowerFromServer(step.IndexActor(), 0, step.ChargePower());
        // The kind depends on the actor: -1, the player, gives DamageOut, and an enemy's index
        // gives DamageIn.
        const TextType kind = step.IndexActor() == -1 ? TextType::DamageOut : TextType::DamageIn;
        UpdateHealthFromServer(step.IndexActor(), step.IndexTarget(), step.HP(), static_cast<int>(kind), true, 0,
                               step.Damage());
    }
}

void GameplayManager::SetStatFromGetStat(int index, int statModifier, int value) {
    if (const Ref<Torqa> top = GetTorqaById(index)) top->SetStat(statModifier, value);
}

void GameplayManager::SetHpById(int index, int hp) {
    const Ref<Torqa> top = GetTorqaById(index);
    if (!top) return;
    if (const Ref<UiGameplay> hud = Hud()) hud->UpdateHealthText(index, hp);
    // Health and base both take hp, so this suits a top at full health. UpdateHealthFromServer
    // changes the health during a fight and does not set the base.
    top->SetHealth(index, hp, 0);
    top->SetBaseHP(static_cast<float>(hp));
    DoRefreshUI(false);
}

void GameplayManager::SkillReady(std::string skillId, int index) {
    const Ref<Torqa> top = GetTorqaById(index);
    if (!top) return;
    // Undoes what UseSkill did to isReady. The search does not stop at the first match, so each
    // skill with this id becomes ready.
    if (top->PTorqa())
        for (const std::shared_ptr<P_Skill>& skill : top->PTorqa()->GetPSkills())
            if (skill && skill->id == skillId) skill->isReady = true;
    // The id may belong to the vovozuv and not to the top, so both are searched.
    if (Alive(top->vovozuv) && top->vovozuv->GetPSkill() && top->vovozuv->GetPSkill()->id == skillId)
        top->vovozuv->SkillReady();
    // An enemy's skills become ready as well, but only the player has buttons to light up.
    if (!top->IsPlayer()) return;
    if (const Ref<UiGameplay> hud = Hud())
        if (const Ref<SkillButton> button = hud->GetSkillButtonById(skillId)) button->ActivateSkill();
}

void GameplayManager::AnimateSkillCooldown(std::string skillId, int duration, int indexActor) {
    const Ref<Torqa> player = GetTorqaByType(TorqaType::Player);
    const Ref<UiGameplay> hud = Hud();
    // The HUD's buttons show the player's skills, so an enemy's cooldown ends here.
    if (!player || indexActor != player->TorqaIndexInServer() || !hud) return;
    if (const Ref<SkillButton> button = hud->GetSkillButtonById(skillId)) button->AnimateCooldown(duration);
    if (skillId == N_Constants::BASIC_ATTACK) player->BasicAttackUsed();
}

void GameplayManager::UpdateMovementSpeed(int indexActor, int value, float duration, int mode, bool showText) {
    const Ref<Torqa> top = GetTorqaById(indexActor);
    if (!ActiveTop(top)) return;
    // The reversal gives back exactly what the change made (a slow-down larger than the speed
    // takes only what there was).
    const int change = top->SetMovementSpeed(value, mode, showText);
    // With a speed of 20, a slow-down of 30 takes 20, and 20 comes back later. A duration of 0 or
    // less starts no reversal, so the change stays.
    if (duration > 0.0f) StartRoutine(ReverseMovementSpeed(duration, indexActor, -change, true));
}

engine::Routine GameplayManager::ReverseMovementSpeed(float duration, int indexActor, int value, bool isModSpeed) {
    co_await WaitPhysicsTime(duration);
    co_await engine::WaitForFixedUpdate();
    // Manager and top are looked up only after the wait, as either may have gone meanwhile; then
    // there is nothing to give back.
    const Ref<GameplayManager> self = GameplayManager::Instance();
    const Ref<Torqa> top = self ? self->GetTorqaById(indexActor) : Ref<Torqa>();
    if (!top) co_return;
    // True gives back an exact amount, as UpdateMovementSpeed asks; false has the top refresh its
    // speed on its own.
    if (isModSpeed) top->ModSpeed(value);
    else top->RefreshSpeed();
    top->FreezeHeightAndRotation();
}

engine::Routine GameplayManager::RefreshUI(bool isForce) {
    co_await engine::WaitForFixedUpdate();
    const Ref<GameplayManager> self = GameplayManager::Instance();
    if (!self) co_return;
    const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex);
    const Ref<UiGameplay> hud = Hud();
    if (!player || !enemy || !hud) co_return;
    // A forced refresh writes the HP numbers too, while the plain one passes on just the
    // percentages.
    if (isForce) {
        hud->ForceUpdateHealthUI(player->HealthPercentage(), enemy->HealthPercentage());
        hud->UpdateHealthText(player->TorqaIndexInServer(), static_cast<int>(player->Health()));
        hud->UpdateHealthText(enemy->TorqaIndexInServer(), static_cast<int>(enemy->Health()));
    } else {
        hud->UpdateHealthUI(player->HealthPercentage(), enemy->HealthPercentage());
    }
}

void GameplayManager::DoRefreshUI(bool isForce) {
    // With the object switched off the refresh is dropped, not put off until later.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(RefreshUI(isForce));
}

// ---- the timer, pause and waves

engine::Routine GameplayManager::countDownTimerGameplay(Ref<GameplayManager> self) {
    // -1 means that nothing is noted. Time is taken off only when both the leaving and the return
    // are known.
    self->leftApp = self->resumeApp = -1;
    // Counted in engine time, so that 50 physics steps always make one second.
    std::int64_t left = static_cast<std::int64_t>(self->timerGameplay) * NANOS_PER_SECOND;
    co_await engine::WaitForFixedUpdate();
    while (Alive(self)) {
        const Ref<UiGameplay> hud = Hud();
        // Between waves isGameplay is off but the HUD can still be active, and the countdown then
        // runs on. It ends when both are off.
        if ((!self->isGameplay && !(hud && hud->isActive)) || InTutorial()) co_return;
        if (self->leftApp >= 0 && self->resumeApp >= 0) {
            // The division comes first and drops the rest, so 7.9 seconds away take 7 off.
            left -= (self->resumeApp - self->leftApp) / engine::Ticks::PER_SECOND * NANOS_PER_SECOND;
            self->leftApp = self->resumeApp = -1;
        }
        // While the app is away the frames may go on (a minimised window): the time away is
        // taken off in one piece on the return, so these steps do not count.
        if (self->leftApp < 0) left -= engine::Time::FIXED_STEP_NANOS;
        // The fraction is cut off: from 59 the first step leaves 58.98 seconds, and the label
        // reads 58.
        self->timerGameplay = static_cast<int>(left / NANOS_PER_SECOND);
        if (hud && hud->lblTimerGameplay) hud->lblTimerGameplay->SetText(std::to_string(self->timerGameplay));
        co_await engine::WaitForFixedUpdate();
        // Tested after the wait, so the last value stays on the label for a step. Reaching 0 ends
        // only the countdown; this routine does not end the battle.
        if (!Alive(self) || self->timerGameplay <= 0) co_return;
        const Ref<UiGameplay> shown = Hud();
        // The value stays the same for a whole second, so this call and the arena's below repeat
        // at each physics step of it, about 50 times.
        if (self->timerGameplay == 5 && shown) shown->SetTimerDisplay(true);
        if (const Ref<Torqa3DView> view = View()) {
            if (self->timerGameplay == 35) view->SetDestroyedArenaFx(1);
            if (self->timerGameplay == 20) view->SetDestroyedArenaFx(2);
        }
    }
}

void GameplayManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Leaving outside play is not noted and so costs no time.
        if (!isGameplay) return;
        leftApp = Torqa::NowTicks();
        if (const Ref<UiGameplay> hud = Hud()) hud->Pause();
    } else if (leftApp >= 0) {
        // A return is kept whenever the leaving was, also when play ended meanwhile, so the
        // timer never waits for it.
        resumeApp = Torqa::NowTicks();
    }
}

void GameplayManager::PauseOrResumeGame(bool pause) {
    // The flag is what holds back UseSkill; the agents do not read it here and have to be switched
    // off one by one.
    isPaused = pause;
    if (pause) {
        for (const engine::OptRef<Torqa>& top : torqas)
            if (Alive(top) && top->IsAgentActive()) {
                top->SetAgentEnabled(false);
                // A second pause in a row adds nothing, because the agents are off by then and
                // fail the test above.
                pausedAgents.push_back(top);
            }
        return;
    }
    // Only the agents the pause switched off: the player's top normally has its agent off.
    for (const Ref<Torqa>& top : pausedAgents)
        if (Alive(top) && !top->IsAgentActive()) top->SetAgentEnabled(true);
    pausedAgents.clear();
}

void GameplayManager::DoWaveEnd(int index) {
    if (index <= 0) return;
    const Ref<Torqa> player = GetTorqaByType(TorqaType::Player);
    // DoWaveBeginHealPlayer compares with this to find the heal: 40 now and 65 then make "25".
    tempHp = player ? player->Health() : 0.0f;
    // The index names the beaten enemy: 1 makes wave 2 the current one, and ChangeWave finds the
    // beaten top under currEnemyIndex - 1.
    currEnemyIndex = index + 1;
    isGameplay = false;
    if (!ActiveTop(player)) return;
    player->DestroyInList();
    StartRoutine(ChangeWave(Ref<GameplayManager>(this)));
}

engine::Routine GameplayManager::ChangeWave(Ref<GameplayManager> self) {
    const Ref<Torqa> beaten = self->GetTorqaById(self->currEnemyIndex - 1);
    if (!beaten) co_return;
    const Ref<Torqa3DView> view = View();
    const Ref<engine::GameObject> death = view ? view->GetDeathFx() : Ref<engine::GameObject>();
    if (Alive(death)) {
        // Needs the beaten top's place, so it comes before the slots are cleared.
        death->GetTransform().SetPosition(beaten->GetTransform().GetPosition());
        death->SetActive(true);
    }
    // The beaten enemy goes in any case, with or without the effect.
    for (std::size_t slot = 1; slot < self->torqas.size(); ++slot) {
        if (Alive(self->torqas[slot])) engine::Destroy(self->torqas[slot]->GameObjectRef());
        // Slot 0, the player's, is left out of the loop. The others are emptied at once, because
        // DoWaveBegin reads torqas[1] to learn whether a new enemy came.
        self->torqas[slot] = {};
    }
    self->HideClashLoop();
    if (Alive(death)) death->SetActive(false);
    co_await DoWaveBegin(self);
    // Without the next enemy the battle went home; it stays out of play.
    if (!Alive(self) || !self->GetTorqaById(self->currEnemyIndex)) co_return;
    self->isGameplay = true;
    self->isHighLightTorqa = false;
    // The heal number shows once the wave is in play: floating texts are dropped outside it.
    if (!self->pendingWaveHeal.empty()) {
        if (const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player))
            player->ShowFloating(self->pendingWaveHeal, static_cast<int>(TextType::Heal));
        self->pendingWaveHeal.clear();
    }
}

engine::Routine GameplayManager::DoWaveBegin(Ref<GameplayManager> self) {
    // Works like the load chain, for one new enemy and with the steps hosted on the UIManager. The
    // order matters: the enemy must exist before it is faced and given to the skill manager, and
    // the start sequence comes after all of that.
    const auto finished = std::make_shared<bool>(false);
    co_await AwaitHosted(Screens(), DoWaveBeginHealPlayer(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Screens(), DoWaveBeginCheckIsGauntler(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Screens(), DoWaveBeginSetTorqaPlayer(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Screens(), DoWaveTorqaBeginEnemy(self), finished);
    // An empty slot means that the enemy could not be made and the battle went home, so the start
    // sequence must not follow.
    if (!*finished || !Alive(self) || !Alive(self->torqas[1])) co_return;
    co_await AwaitHosted(Screens(), DoWaveBeginSetTorqaFaced(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Screens(), DoWaveBeginSetUI(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Screens(), DoWaveBeginSetSkill(self), finished);
    if (!*finished || !Alive(self)) co_return;
    co_await AwaitHosted(Screens(), HideStartLabelAndBegin(self, false), finished);
    if (!*finished || !Alive(self)) co_return;
    // Only the enemy is moved; the player's top keeps the place where it stands.
    self->ResetTorqaPosition(true);
}

engine::Routine GameplayManager::DoWaveBeginHealPlayer(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    // Stored as text for ChangeWave to show later. Unchanged health gives "0", which is shown as
    // well.
    if (const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player))
        self->pendingWaveHeal = DecimalText(player->Health() - self->tempHp);
}

engine::Routine GameplayManager::DoWaveBeginCheckIsGauntler(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self) || self->battleType != Enums::BATTLE_TYPE::GAUNTLET_MODE) co_return;
    // Sent without waiting for an answer; the chain goes on at once.
    if (const Ref<X_CommandManager> commands = X_Client::CommandManager())
        commands->DoBattleStage(Enums::BATTLE_COMMAND::GET_STAT, "", -1, "", Enums::SKILL_COMMAND::NONE,
                                Enums::STAT_MODIFIER::HP, "");
}

engine::Routine GameplayManager::DoWaveBeginSetTorqaPlayer(Ref<GameplayManager> self) {
    (void)self;
    co_await engine::WaitForFixedUpdate();
}

engine::Routine GameplayManager::DoWaveTorqaBeginEnemy(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    const int wave = self->currEnemyIndex - 1;
    // A wave number from the server outside the list is a missing record.
    const std::shared_ptr<P_Torqa> record =
        wave >= 0 && static_cast<std::size_t>(wave) < self->loadedEnemies.size() ? self->loadedEnemies[static_cast<std::size_t>(wave)]
                                                                                   : nullptr;
    if (record)
        co_await InstantiateTorqa(self, record->id, self->GetTorqaById(self->currEnemyIndex), TorqaType::Enemy,
                                  self->enemyStartArea, engine::Action<Ref<Torqa>>(*self, &GameplayManager::PutEnemyInSlot));
    if (!Alive(self)) co_return;
    self->spEnemy = FULL_CHARGE;
    // Covers a missing record and a failed load alike: ChangeWave emptied the slot, so a live top
    // in it is the new enemy.
    if (!Alive(self->torqas[1])) {
        self->GoHome();
        co_return;
    }
    if (const Ref<UiGameplay> hud = Hud()) hud->SetEnemyData(record);
    std::vector<std::string> ids = SkillVfxOf({record.get()});
    if (const Ref<AudioManager> audio = AudioManager::Instance()) co_await audio->_LoadSkillSfx(std::move(ids));
}

engine::Routine GameplayManager::DoWaveBeginSetTorqaFaced(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    // Renewed for this wave, because DoWaveBeginSetSkill passes it on to the skill manager.
    if (const Ref<Torqa3DView> view = View()) self->targetTorqaPosition = view->GetTargetTorqaPosition();
    // The player's top faces the new enemy, so its knock-back pushes away from it.
    const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex);
    // The new enemy was given the player when InstantiateTorqa activated it, so just this side is
    // left to set.
    if (player && enemy) player->target = enemy->GameObjectRef();
}

engine::Routine GameplayManager::DoWaveBeginSetUI(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    co_await RefreshUI(false);
    if (!Alive(self)) co_return;
    const bool battle = self->battleType == Enums::BATTLE_TYPE::NORMAL_MODE ||
                        self->battleType == Enums::BATTLE_TYPE::GAUNTLET_MODE ||
                        self->battleType == Enums::BATTLE_TYPE::SHADOW_BATTLE;
    const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex);
    // The plain refresh above passes only percentages, so the new enemy's number is written here.
    if (const Ref<UiGameplay> hud = Hud(); hud && battle && enemy) hud->UpdateHealthText(1, static_cast<int>(enemy->Health()));
}

engine::Routine GameplayManager::DoWaveBeginSetSkill(Ref<GameplayManager> self) {
    co_await engine::WaitForFixedUpdate();
    if (!Alive(self)) co_return;
    const Ref<Torqa> player = self->GetTorqaByType(TorqaType::Player);
    const Ref<Torqa> enemy = self->GetTorqaById(self->currEnemyIndex);
    // Until this call the skill manager was last given the beaten enemy.
    if (Alive(self->skillManager)) self->skillManager->SetTorqa(player, enemy, self->targetTorqaPosition);
    if (player) player->GetGameObject().SetActive(true);
}

void GameplayManager::ResetTorqaPosition(bool justEnemy) {
    for (const engine::OptRef<Torqa>& top : torqas) {
        if (!Alive(top)) continue;
        // Whatever is not the player's counts as an enemy here. With justEnemy the player's top is
        // not moved.
        if (top->Type() != TorqaType::Player) top->GetTransform().SetPosition(enemyStartArea);
        else if (!justEnemy) top->GetTransform().SetPosition(playerStartArea);
    }
}
