/*
 * Runs a spinning top through a battle. Activate loads the record and readies body, agent and
 * cracks for the top's side; UpdateGame then works once per frame on input, charge, spin, cracks
 * and facing, and FixedUpdate applies the player's drive force one frame later. Speed changes meet
 * in SetSpeed, which tests the effect list for a stun and passes the result to the agent, so code
 * that adds or ends a stun has to refresh the speed afterwards. Trigger callbacks turn contacts
 * into reports, sound and knock-back, throttled by two timers that UpdateGame advances. Routines
 * that wait run on other objects and test the top again when they resume.
 */
#include "battle/Torqa.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/GameplayManager.h"
#include "battle/MainCamera.h"
#include "battle/SkillManager.h"
#include "battle/SpawnManager.h"
#include "battle/TorqaMachine.h"
#include "battle/TorqaModel.h"
#include "battle/Vovozuv.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/P_StageMultiplier.h"
#include "data/P_Torqa.h"
#include "data/UserData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/io/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/N_Constants.h"
#include "foundation/Trail.h"
#include "net/X_Client.h"
#include "platform/VibrateController.h"
#include "services/AudioManager.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UiSettingsPopup.h"

using engine::Ref;
using engine::RigidbodyConstraints;

namespace {

// A reference can be set while its object is already destroyed, so both conditions are tested
// before each use.
template <class T>
bool Alive(const Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

bool InPlay() {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    return gameplay && gameplay->IsGameplay();
}

// Empty while there is no UI manager, so callers test the result.
Ref<UiGameplay> Hud() {
    const Ref<UIManager> screens = UIManager::Instance();
    return screens ? screens->GetGameplayUI() : Ref<UiGameplay>();
}

/// The word a floating text of `kind` shows.
std::string WordOf(FloatingTextManager::TextType kind) {
    const Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    return texts ? texts->Word(kind) : std::string();
}

// This pair, a DISABLE effect whose value is MSPD, is what SetSpeed treats as a stun.
constexpr int DISABLE = static_cast<int>(Enums::EFFECT_MODIFIER::DISABLE);
constexpr int MSPD = static_cast<int>(Enums::STAT_MODIFIER::MSPD);

} // namespace

// ---- set-up and display

void Torqa::Activate(std::string torqaId, const TorqaState* state, TorqaType type, int index,
                     Ref<engine::GameObject> enemyTarget) {
    const Ref<DataViewManager> views = DataViewManager::Instance();
    ptorqa = views ? views->GetTorqaByID(torqaId) : nullptr;
    // Copied, so the top does not depend on how long the caller keeps its state object.
    torqaState = state ? std::make_shared<const TorqaState>(*state) : nullptr;
    if (ptorqa) {
        baseDamage = static_cast<float>(ptorqa->attack);
        baseHealth = health = static_cast<float>(ptorqa->hp);
        armor = static_cast<float>(ptorqa->armor);
    }
    moveHorizontal = moveVertical = 0.0f;
    ARSpeedMultiplier = playerARSpeedMultiplier = 1.0f;
    torqaType = type;
    const float recordSpeed = ptorqa ? static_cast<float>(ptorqa->movementSpeed) : 0.0f;
    if (type == TorqaType::Player) {
        // While isAi is false this also makes the body non-kinematic, which the player needs
        // because forces drive it.
        SetAgentEnabled(false);
        torqaIndexInServer = index;
        SetSpeed(recordSpeed);
        endBasicAttack = 0.3f;
        basicAttackCoolDown = 5.0f;
        if (Alive(rigidBody)) rigidBody->constraints = rigidBody->constraints | RigidbodyConstraints::FREEZE_POSITION_Y;
    } else if (type == TorqaType::Enemy) {
        SetSpeed(recordSpeed);
        if (agent) agent->angularSpeed *= speedMultiplier;
        isCanSetDestination = true;
        // Set before ActivateTorqaAI: with isAi on, SetAgentEnabled leaves the body's kinematic
        // flag alone, so the value chosen below stays.
        isAi = true;
        endBasicAttack = 0.3f;
        // The shift keeps 0 free: the enemy at index 0 becomes 1, the player is -1, and
        // ShowFloating ignores a top whose index is still 0.
        torqaIndexInServer = index + 1;
        basicAttackCoolDown = 5.0f;
        if (Alive(rigidBody)) {
            rigidBody->collisionDetectionMode = engine::CollisionDetectionMode::CONTINUOUS_SPECULATIVE;
            rigidBody->constraints = rigidBody->constraints | RigidbodyConstraints::FREEZE_POSITION_Y;
            // The agent carries an enemy, so its body must not answer to forces; KnockBackSteps
            // lifts this for the length of a push.
            rigidBody->isKinematic = true;
        }
        ActivateTorqaAI();
    }
    target = enemyTarget;
    // Runs after the side and isAi are set, because the SetSpeed call inside it treats an enemy's
    // agent differently.
    Init();
    // A top reused for a later wave keeps the behaviour, obstacle and cracks it already has.
    if (type == TorqaType::Enemy) {
        if (!Alive(torqaMachine)) torqaMachine = GetGameObject().AddComponent<TorqaMachine>();
    } else {
        SetAgentEnabled(false);
        if (!Alive(obs)) {
            obs = GetGameObject().AddComponent<engine::NavMeshObstacle>();
            obs->size = glm::vec3(0.2f);
        }
    }
    MakeCracks();
}

void Torqa::Init() {
    if (ptorqa) {
        // Written directly because SetSpeed keeps the old base for a value of 0. A record speed of
        // 0 therefore really resets the base, and slow-downs left from an earlier use are dropped.
        baseMovementSpeed = std::max(0.0f, std::trunc(static_cast<float>(ptorqa->movementSpeed)));
        SetSpeed(baseMovementSpeed);
        if (Alive(rigidBody)) rigidBody->mass = std::max(static_cast<float>(ptorqa->weight), MIN_MASS);
    }
    chargePowerServer = maxChargePowerServer;
}

void Torqa::ActivateTorqaAI() {
    if (torqaType != TorqaType::Enemy) return;
    // The order matters: switching the agent on warps it to the top's current position, so the
    // height has to be 0 before that.
    SetAgentEnabled(false);
    GetTransform().localPosition.y = 0.0f;
    SetAgentEnabled(true);
}

void Torqa::SetSpeedMultiplier(const std::vector<P_StageMultiplier>* multipliers) {
    // Only stored here. It reaches the movement at the next SetSpeed and the agent's turning speed
    // in Activate, so it has to be set before Activate to count for both.
    speedMultiplier = 1.0f;
    if (!multipliers) return;
    for (const P_StageMultiplier& entry : *multipliers) {
        const auto stat = static_cast<Enums::STAT_MODIFIER>(entry.nsm.GetStatModifier());
        if (stat == Enums::STAT_MODIFIER::NONE || stat == Enums::STAT_MODIFIER::MSPD ||
            stat == Enums::STAT_MODIFIER::B_MSPD)
            speedMultiplier = entry.nsm.Value();
    }
}

void Torqa::SetVovozuv(Ref<Vovozuv> value) {
    // Null is ignored, so a failed creation does not wipe the companion already recorded.
    if (value) vovozuv = value;
}

void Torqa::SetTrail(Ref<Trail> value) {
    if (value) trail = value;
}

void Torqa::SetFullChargePower() {
    // Changes the model's spin value only; chargePowerServer stays as it is, and the next
    // UpdateGame outside loading sets the spin from the charge again.
    if (Alive(model)) model->rotTime = 20.0f;
}

void Torqa::SetAsDisplay() {
    SetAgentEnabled(false);
    if (Alive(rigidBody)) engine::Destroy(rigidBody);
    // Cleared so that GetRigibody hands out an empty reference rather than one to a destroyed
    // body.
    rigidBody = {};
    for (const Ref<engine::Collider>& collider : GetGameObject().GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    if (Alive(battleFx)) battleFx->SetActive(false);
    if (Alive(model)) model->rotTime = 3.0f;
}

void Torqa::StopTorqa() {
    // An agent off the mesh cannot be told to stop; the behaviour and the body still stop.
    if (Alive(agent) && agent->IsEnabled() && agent->IsOnNavMesh()) {
        agent->SetStopped(false);
        SetAgentEnabled(false);
    }
    if (Alive(torqaMachine)) torqaMachine->SetEnabled(false);
    // Replaces the whole mask, while the other places here only add bits. A later SetSpeed
    // therefore does not release the body.
    if (Alive(rigidBody)) rigidBody->constraints = RigidbodyConstraints::FREEZE_ALL;
}

void Torqa::DestroyInList() {
    for (const Ref<engine::GameObject>& fx : onSelfFXs)
        if (Alive(fx)) engine::Destroy(fx);
    onSelfFXs.clear();
}

// ---- values and stats

float Torqa::HealthPercentage() const { return baseHealth > 0.0f ? health / baseHealth : 0.0f; }

void Torqa::SetHealth(int index, int value, int mode) {
    switch (mode) {
    case 0: health = static_cast<float>(value); break;
    case 1: {
        // A heal never goes above the full health and never lowers a health the server put
        // above it.
        float sum = health + static_cast<float>(value);
        // With a full health of 100, healing 80 by 30 gives 110, cut to 80 by the inner min and
        // raised to 100 by the max. A health of 120 healed by 10 gives 130 and stays at 120.
        if (sum >= baseHealth) sum = std::max(baseHealth, std::min(sum, health));
        health = sum;
        break;
    }
    case 2:
        health -= std::fabs(static_cast<float>(value));
        // The negated test also turns a NaN into 0, which `health <= 0` would let through.
        if (!(health > 0.0f)) health = 0.0f;
        break;
    default: break;
    }
    // Shows the value with its fraction cut off, so 0.5 left reads as 0.
    if (const Ref<UiGameplay> hud = Hud()) hud->UpdateHealthText(index, static_cast<int>(health));
}

void Torqa::SetStat(int statModifier, int value) {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    switch (static_cast<Enums::STAT_MODIFIER>(statModifier)) {
    case Enums::STAT_MODIFIER::HP:
        // Sets the value as given, without the cap that a heal in SetHealth applies.
        if (ptorqa) health = static_cast<float>(value);
        if (gameplay) gameplay->DoRefreshUI(true);
        break;
    case Enums::STAT_MODIFIER::B_HP:
        if (ptorqa) baseHealth = static_cast<float>(value);
        if (gameplay) gameplay->DoRefreshUI(true);
        break;
    case Enums::STAT_MODIFIER::CHARGE_RATE:
        // UpdateGame reads the rate from the record each frame, so the new one counts from its
        // next run.
        if (ptorqa) ptorqa->chargeRate = value;
        break;
    default: break;
    }
}

void Torqa::ShowFloating(std::string label, int textType) {
    if (!InPlay() || IsDestroyed() || torqaIndexInServer == 0) return;
    if (const Ref<FloatingTextManager> texts = FloatingTextManager::Instance())
        texts->CreateFloatingText(torqaIndexInServer, std::move(label), static_cast<FloatingTextManager::TextType>(textType));
}

std::shared_ptr<P_Skill> Torqa::GetSkillByID(const std::string& id) const {
    return ptorqa ? ptorqa->GetSKillByID(id) : nullptr;
}

// ---- speed

void Torqa::SetSpeed(float value) {
    // The base is kept without the multiplier, so setting the speed from the base again does not
    // compound it: with a multiplier of 1.5, a value of 10 stores 10 and moves at 15, however
    // often it is repeated.
    if (value > 0.0f) baseMovementSpeed = std::trunc(value);
    const bool agentOn = isAi && IsAgentActive();
    // The base was already updated above, so a speed change during a stun is not lost: it shows at
    // the first SetSpeed after the stun has run out.
    if (CheckEffect(DISABLE, MSPD)) {
        movementSpeed = 0.0f;
        if (agentOn) agent->SetStopped(true);
        SetAgentSpeed(0.0f);
        SetAgentAcceleration(0.0f);
    } else {
        if (agentOn) agent->SetStopped(false);
        movementSpeed = std::max(0.0f, speedMultiplier * value);
        SetAgentSpeed(movementSpeed);
        SetAgentAcceleration(movementSpeed);
    }
    FreezeHeightAndRotation();
}

int Torqa::ModSpeed(int value) {
    if (IsDestroyed()) return 0;
    const float before = baseMovementSpeed;
    const float wanted = before + static_cast<float>(value);
    if (wanted > 0.0f) {
        SetSpeed(wanted);
    } else {
        // The speed setter keeps the base for a value of 0 or less; a slow-down that large
        // stops the top and takes the whole base, so that its reversal gives it back exactly.
        baseMovementSpeed = 0.0f;
        SetSpeed(0.0f);
    }
    // Returns what was really taken, not what was asked. From a base of 5, a change of -8 stops at
    // 0 and returns -5; giving back 5 restores the base exactly, where giving back 8 would leave
    // the top too fast.
    return static_cast<int>(baseMovementSpeed - before);
}

void Torqa::RefreshSpeed() {
    // Needed after a stun begins or runs out, since the effect list is looked at only when the
    // speed is set.
    if (!IsDestroyed()) SetSpeed(baseMovementSpeed);
}

void Torqa::ResetSpeed() {
    if (IsDestroyed() || !GetGameObject().ActiveInHierarchy() || !ptorqa) return;
    SetSpeed(baseMovementSpeed);
    FreezeHeightAndRotation();
}

int Torqa::SetMovementSpeed(int value, int mode, bool useFloatingText) {
    if (IsDestroyed() || !GetGameObject().ActiveInHierarchy()) return 0;
    using TextType = FloatingTextManager::TextType;
    TextType kind = TextType::None;
    int change = 0;
    switch (mode) {
    // Modes 1 and 2 both add `value` with its sign and differ only in the floating word, so a
    // slow-down by 3 must be passed as -3.
    case 1:
        change = ModSpeed(value);
        kind = TextType::SpeedUp;
        break;
    case 2:
        change = ModSpeed(value);
        kind = TextType::SpeedDown;
        break;
    case 0:
        // Does not create a stun: the effect must already be in the list for the refresh to stop
        // the top.
        RefreshSpeed();
        if (value == 0) kind = TextType::Stun;
        break;
    default: return 0;
    }
    if (useFloatingText && kind != TextType::None) ShowFloating(WordOf(kind), static_cast<int>(kind));
    return change;
}

void Torqa::FreezeHeightAndRotation() {
    if (Alive(rigidBody))
        rigidBody->constraints =
            rigidBody->constraints | RigidbodyConstraints::FREEZE_POSITION_Y | RigidbodyConstraints::FREEZE_ROTATION;
}

void Torqa::RestoreContactVolume() {
    if (!Alive(colliderTorqa)) return;
    colliderTorqa->radius = CAPSULE_RADIUS;
    colliderTorqa->height = CAPSULE_HEIGHT;
    colliderTorqa->center = CAPSULE_CENTER;
}

// ---- effects

std::int64_t Torqa::NowTicks() { return static_cast<std::int64_t>(std::llround(engine::Time::UnscaledTime() * 1e7)); }

void Torqa::AddEffect(const N_Effect* effect) {
    // A stamp of 0 means not yet applied. The stamp goes on the copy, so the caller's effect stays
    // at 0 and can be applied again later.
    if (!effect || effect->executedOn != 0) return;
    N_Effect stamped = *effect;
    stamped.executedOn = NowTicks();
    // The speed is not touched here; a stun takes hold at the next SetSpeed or RefreshSpeed.
    effects.push_back(std::move(stamped));
}

bool Torqa::CheckEffect(int effectModifier, int value) {
    const std::int64_t now = NowTicks();
    std::vector<std::size_t> ranOut;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const N_Effect& effect = effects[i];
        // Ticks back to seconds: 25,000,000 ticks are 2.5 s. The end is inclusive, so an effect of
        // 2.5 s has run out at exactly that age, and one of 0 s at once.
        const double age = static_cast<double>(now - effect.executedOn) / 1e7;
        if (age >= effect.Duration()) {
            ranOut.push_back(i);
            continue;
        }
        // Effects marked so far stay until a call walks the whole list.
        if (static_cast<int>(effect.EffectModifier()) == effectModifier && effect.Value() == value) return true;
    }
    // Erased from the back so that the remaining indices stay valid: with 1 and 3 marked, erasing
    // 1 first would move the effect at 3 to 2.
    for (auto it = ranOut.rbegin(); it != ranOut.rend(); ++it)
        effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(*it));
    return false;
}

// ---- skills and contacts

void Torqa::BasicAttack() { UseSkill(N_Constants::BASIC_ATTACK); }

void Torqa::UseSkill(std::string skillId) {
    // Only passes the request on with this top's index; no state of the top changes here.
    if (const Ref<GameplayManager> gameplay = GameplayManager::Instance())
        gameplay->UseSkill(torqaIndexInServer, std::move(skillId));
}

void Torqa::BasicAttackUsed() {
    if (IsPlayer()) {
        const Ref<UIManager> screens = UIManager::Instance();
        const Ref<UiGameplay> hud = screens ? screens->GetGameplayUI() : Ref<UiGameplay>();
        if (hud) {
            const std::shared_ptr<P_Skill> skill = GetSkillByID(N_Constants::BASIC_ATTACK);
            // Runs on the UI manager, so the countdown is not tied to the life of this top.
            // Without a skill record it counts from 0.
            screens->StartRoutine(UiGameplay::CollDownBasicAttack(hud, skill ? skill->cooldown : 0));
            if (hud->basicAttackButton) hud->basicAttackButton->interactable = false;
            if (hud->basicAttackIcon) hud->basicAttackIcon->color = engine::Color::FromBytes(50, 50, 50, 255);
            if (hud->frontBasicAttack) {
                // Starts the turn from the rest position, even if an earlier tween left the image
                // part-way round.
                hud->frontBasicAttack->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
                engine::Tweens::RotateAround(Ref<engine::Transform>(hud->frontBasicAttack), {0.0f, 0.0f, 1.0f}, 359.0f,
                                             0.5f);
            }
        }
    }
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay) return;
    if (const Ref<SkillManager> skills = gameplay->GetSkillManager()) skills->CastFxBasicAttack(torqaIndexInServer);
    gameplay->SkillReady(N_Constants::BASIC_ATTACK, torqaIndexInServer);
}

// Static with a counted reference instead of a member: the routine may outlast the top, and a bare
// `this` would then dangle after the wait.
engine::Routine Torqa::EndBasicAttack(Ref<Torqa> top, float seconds) {
    if (!InPlay() || !Alive(top) || !top->GetGameObject().ActiveInHierarchy()) co_return;
    top->HoldAgentForSkillMovement(seconds);
    co_await engine::WaitForSeconds(seconds);
    // Tested again because the battle may have ended or the top may have gone during the wait.
    // Leaving here needs no clean-up of the hold, which lapses by its own time.
    if (!InPlay() || !Alive(top) || !top->GetGameObject().ActiveInHierarchy()) co_return;
    top->skillMovementEnd = -1.0;
    // Hands the player's top back to the drive force: with the agent off, its body stops being
    // kinematic.
    if (top->IsPlayer()) top->SetAgentEnabled(false);
    top->SetSpeed(top->baseMovementSpeed);
}

void Torqa::HoldAgentForSkillMovement(float seconds) {
    skillMovementEnd = engine::Time::TimeSinceStart() + std::max(0.0f, seconds);
}

// The idle value of -1 lies before any game time, so it reads as no movement.
bool Torqa::InSkillMovement() const { return engine::Time::TimeSinceStart() < skillMovementEnd; }

void Torqa::KnockBack(engine::Collider& other) {
    const Ref<GameManager> controller = GameManager::Instance();
    // Started on the controller rather than on the top, so the steps that restore the agent and
    // the body do not depend on the top running its own routines.
    if (controller) controller->StartRoutine(KnockBackSteps(Ref<Torqa>(this), Ref<engine::Collider>(other)));
}

engine::Routine Torqa::KnockBackSteps(Ref<Torqa> top, Ref<engine::Collider> other) {
    if (!Alive(other) || !Alive(top)) co_return;
    // The push goes against the top's own facing, which UpdateGame keeps on `target`; the position
    // of `other` plays no part. Height is removed so that the push stays level.
    glm::vec3 back = -top->GetTransform().Forward();
    back.y = 0.0f;
    // A top facing straight up or down leaves a zero vector, and normalising that would give NaN.
    if (glm::length(back) > 1e-6f) back = glm::normalize(back);
    if (top->IsPlayer()) {
        // An impulse scaled by the mass changes the velocity by bouncePower whatever the weight:
        // 30 for a mass of 1 as for a mass of 5.
        if (Alive(top->rigidBody))
            top->rigidBody->AddForce(back * top->rigidBody->mass * top->bouncePower, engine::ForceMode::IMPULSE);
        co_return;
    }
    if (other->isTrigger || !Alive(top->agent) || !top->agent->IsOnNavMesh()) co_return;
    // Agent and behaviour go off before the body is released; otherwise the agent would keep
    // steering the top against the push.
    top->agent->SetEnabled(false);
    if (Alive(top->torqaMachine)) top->torqaMachine->SetEnabled(false);
    if (Alive(top->rigidBody)) {
        top->rigidBody->isKinematic = false;
        top->rigidBody->AddForce(back * top->rigidBody->mass * top->bouncePower, engine::ForceMode::IMPULSE);
    }
    co_await engine::WaitForSeconds(KNOCK_BACK_SECONDS);
    // The top may have gone during the wait (a wave ended, the battle was left).
    if (!Alive(top)) co_return;
    if (Alive(top->agent)) top->agent->SetEnabled(true);
    if (Alive(top->torqaMachine)) top->torqaMachine->SetEnabled(true);
    // Kinematic again, the body ignores what is left of the push and the agent alone moves the
    // top.
    if (Alive(top->rigidBody)) top->rigidBody->isKinematic = true;
}

void Torqa::ShakeAndVibrate() {
    if (const Ref<UIManager> screens = UIManager::Instance())
        if (const Ref<MainCamera> camera = screens->GetMainCamera()) camera->PlayCollideAnimation();
    if (UiSettingsPopup::GetVibrateSettings() != 1) return;
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (gameplay && gameplay->vibrateController) gameplay->vibrateController->DoVibrate(VIBRATE_MILLISECONDS);
}

void Torqa::ReportClash() {
    if (const Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->OnPlayerToEnemyCollide();
    // Restarts just above 0, because OnTriggerEnter takes exactly 0 as free to report at once.
    colliderTimerTorqa = 0.01f;
}

void Torqa::OnTriggerEnter(engine::Collider& other) {
    // The other side's trigger volumes (its own, skill hit volumes) are not contacts of a top.
    if (other.isTrigger || other.IsDestroyed() || !InPlay()) return;
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag(TORQA_TAG)) {
        if (!object.ActiveInHierarchy()) return;
        if (const Ref<AudioManager> audio = AudioManager::Instance()) {
            // Chosen by number, so hit_1 to hit_3 must stay consecutive in the enum.
            const int hit = engine::Engine::Current()->GetRandom().Range(static_cast<int>(SFX::hit_1),
                                                                         static_cast<int>(SFX::hit_3) + 1);
            audio->PlayHit(static_cast<SFX>(hit));
        }
        const Ref<Torqa> opponent = object.GetComponentInParent<Torqa>();
        if (IsPlayer() && opponent && opponent->Type() == TorqaType::Enemy) {
            // The player's timer runs on from its last reset, by a report or by leaving a contact.
            // A new contact at 0.2 s is dropped, one at 0 or at 0.6 s is reported. The return also
            // skips the player's knock-back; the enemy's own callback still pushes the enemy.
            if (colliderTimerTorqa > 0.0f && colliderTimerTorqa < collideTimerMax) return;
            ReportClash();
            ShakeAndVibrate();
        }
        KnockBack(other);
    } else if (object.CompareTag(WALL_TAG)) {
        if (!isAlive) return;
        // UpdateGame advances this timer for the player only. An enemy's stays at 0.01 after its
        // first report, so it does not report the wall again until OnTriggerExit resets it.
        if (colliderTimerWall > 0.0f && colliderTimerWall < collideTimerMax) return;
        if (const Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->OnCollideWithWall(torqaIndexInServer);
        colliderTimerWall = 0.01f;
        // A wall moves the camera only while vibration is on.
        if (IsPlayer() && UiSettingsPopup::GetVibrateSettings() == 1) ShakeAndVibrate();
    }
}

void Torqa::OnTriggerStay(engine::Collider& other) {
    if (other.isTrigger || other.IsDestroyed() || !InPlay()) return;
    engine::GameObject& object = other.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const Ref<Torqa> opponent = object.GetComponentInParent<Torqa>();
    if (IsPlayer() && opponent && opponent->Type() == TorqaType::Enemy) {
        // Repeats the report while the contact lasts. Starting from 0.01 with a limit of 0.5, the
        // next one comes after about 0.49 s; until then the player is not pushed either.
        if (colliderTimerTorqa < collideTimerMax) return;
        ReportClash();
    } else if (object.CompareTag(WALL_TAG) && isAlive) {
        if (colliderTimerWall < collideTimerMax) return;
        if (const Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->OnCollideWithWall(torqaIndexInServer);
        colliderTimerWall = 0.01f;
    }
    // An enemy gets here on each callback of a lasting contact with a top, the player only right
    // after a report.
    if (object.CompareTag(TORQA_TAG)) KnockBack(other);
}

void Torqa::OnTriggerExit(engine::Collider& other) {
    if (other.isTrigger) return;
    // Leaving either kind of contact resets both timers. There is no test for being in play, so a
    // contact that ends after the battle still clears them and hides the clash loop.
    colliderTimerWall = colliderTimerTorqa = 0.0f;
    if (const Ref<GameplayManager> gameplay = GameplayManager::Instance()) gameplay->HideClashLoop();
}

// ---- the frame

void Torqa::FixedUpdate() {
    // The force of the last frame's input acts at every step of this frame, whatever the frame
    // rate.
    if (driveFrame == 0 || driveFrame + 1 != engine::Time::FrameCount()) return;
    if (Alive(rigidBody)) rigidBody->AddForce(driveForce, engine::ForceMode::FORCE);
}

void Torqa::UpdateGame() {
    if (IsDestroyed() || !GetGameObject().ActiveInHierarchy()) return;
    const Ref<UIManager> screens = UIManager::Instance();
    // Loading holds back everything except the facing at the end.
    if (!(screens && screens->IsLoadingProccesActive())) {
        if (isAi && IsAgentActive()) {
            const Ref<X_Client> client = X_Client::Instance();
            // This also lifts the stopped flag that SetSpeed sets for a stun; a stunned enemy
            // still stands because its agent's speed and acceleration are 0.
            agent->SetStopped(!(client && client->IsConnected()));
        }
        float weight = 1.0f, chargeRate = 1.0f;
        if (ptorqa) {
            weight = static_cast<float>(ptorqa->weight);
            chargeRate = static_cast<float>(ptorqa->chargeRate);
        }
        const float dt = engine::Time::DeltaTime();
        if (IsPlayer()) {
            const engine::Input& input = engine::Engine::Current()->GetInput();
            // Read outside play as well. In play the fields are doubled and inverted below, so
            // GetMoveHorizontal and GetMoveVertical then return the changed values, not the raw
            // axes.
            moveHorizontal = input.GetAxis(HORIZONTAL_AXIS);
            moveVertical = input.GetAxis(VERTICAL_AXIS);
            const Ref<GameplayManager> gameplay = GameplayManager::Instance();
            if (gameplay && gameplay->IsGameplay() && !gameplay->IsPaused()) {
                if (colliderTimerWall >= 0.0f) colliderTimerWall += dt;
                if (colliderTimerTorqa >= 0.0f) colliderTimerTorqa += dt;
                // One axis alone drives twice as hard as each axis of a diagonal.
                if (moveVertical == 0.0f) moveHorizontal *= 2.0f;
                else if (moveHorizontal == 0.0f) moveVertical *= 2.0f;
                if (modifierMoveVertical != 0) moveVertical *= static_cast<float>(modifierMoveVertical);
                if (modifierMoveHorizontal != 0) moveHorizontal *= static_cast<float>(modifierMoveHorizontal);
                // The weight cancels the body's mass, so tops of different weight accelerate alike
                // from a weight of 1 up. One axis held fully, doubled to 2, at speed 10 and weight
                // 4 gives 2 * 1.5 * 10 * 4 = 120, an acceleration of 30.
                driveForce = glm::vec3(moveHorizontal, 0.0f, moveVertical) * 1.5f * movementSpeed * weight *
                             playerARSpeedMultiplier;
                // FixedUpdate uses the force only while the frame count is exactly one higher: a
                // force from frame 100 acts in frame 101. When a pause stops this branch, the
                // drive ends by itself.
                driveFrame = engine::Time::FrameCount();
                // The dying effect is on from a fifth of the full health down, for example at 20
                // of 100, and goes off again after a heal above that.
                if (const Ref<UiGameplay> hud = screens ? screens->GetGameplayUI() : Ref<UiGameplay>())
                    hud->SetDyngFx(baseHealth > 0.0f && health / baseHealth <= 0.2f);
            }
        }
        // At a charge rate of 6, an empty top is full after 20 s. The min stops a long frame from
        // overshooting 120.
        if (chargePowerServer < maxChargePowerServer)
            chargePowerServer = std::min(maxChargePowerServer, chargePowerServer + dt * chargeRate);
        // Half the charge, 60 of 120, gives 17.5. Values set elsewhere last only until this line
        // runs.
        if (Alive(model)) model->rotTime = chargePowerServer / maxChargePowerServer * 35.0f;
        // ShowCracks uses both objects without testing them, so with only one made neither is
        // shown.
        if (Alive(vfxCrack1) && Alive(vfxCrack2)) ShowCracks();
    }
    if (Alive(target)) {
        engine::Transform& self = GetTransform();
        const glm::vec3 at = self.GetPosition();
        const glm::vec3 to = target->GetTransform().GetPosition();
        // The target's place at the top's own height, so that a difference in height does not tilt
        // the top.
        const glm::vec3 face(to.x, at.y, to.z);
        // With the target directly above or below there is no direction to look in, and the last
        // facing is kept.
        if (glm::length(face - at) > 1e-4f) self.LookAt(face);
    }
}

void Torqa::MakeCracks() {
    const Ref<SpawnManager> spawner = SpawnManager::Instance();
    engine::Engine* engine = engine::Engine::Current();
    if (!spawner || !engine) return;
    for (auto [path, crack] : {std::pair{CRACK_FIRST, &vfxCrack1}, std::pair{CRACK_SECOND, &vfxCrack2}}) {
        if (Alive(*crack)) {
            (*crack)->SetActive(false);
            continue;
        }
        // A missing effect leaves that crack out.
        if (!engine->GetResources().Exists(path)) continue;
        // Copied at once rather than queued, so the cracks are there when Activate returns. The
        // copy starts under the controller's root and is moved to the top just below, so it
        // follows the top.
        const Ref<engine::GameObject> made = spawner->InstantiateLegacy(
            engine::Resources::Load(path), GetTransform().GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
        if (!made) continue;
        made->GetTransform().SetParent(Ref<engine::Transform>(GetTransform()), true);
        made->SetActive(false);
        *crack = made;
    }
}

void Torqa::ShowCracks() {
    // Without a full health there is no ratio to show.
    const bool known = baseHealth > 0.0f;
    const float ratio = HealthPercentage();
    // At 40 of 100 only the first crack shows, at 25 both; healing hides them again.
    const bool first = known && ratio <= 0.5f;
    const bool second = known && ratio <= 0.3f;
    // Runs every frame, so the state is switched only when it really changes.
    if (vfxCrack1->ActiveSelf() != first) vfxCrack1->SetActive(first);
    if (vfxCrack2->ActiveSelf() != second) vfxCrack2->SetActive(second);
}

// ---- navigation agent helpers

bool Torqa::IsAgentActive() const { return Alive(agent) && agent->IsEnabled(); }

void Torqa::SetAgentEnabled(bool on) {
    if (!Alive(agent)) return;
    // The obstacle goes off first, so that the agent does not start inside the top's own obstacle.
    if (on && Alive(obs)) obs->SetEnabled(false);
    // Off even when it is to go on, so that an agent already running starts afresh at the top's
    // place.
    agent->SetEnabled(false);
    agent->SetEnabled(on);
    if (on && agent->IsOnNavMesh()) agent->Warp(GetTransform().GetPosition());
    // While its agent carries it, the player's top does not also move under forces.
    if (!isAi && Alive(rigidBody)) rigidBody->isKinematic = on;
}

void Torqa::SetAgentIsStopped(bool value) {
    if (Alive(agent) && agent->IsOnNavMesh()) agent->SetStopped(value);
}

void Torqa::SetAgentSpeed(float value) {
    // The agent's speed thus differs from movementSpeed: 10 with a factor of 0.5 gives the agent
    // 5.
    if (Alive(agent)) agent->speed = value * ARSpeedMultiplier;
}

void Torqa::SetAgentAcceleration(float value) {
    if (Alive(agent)) agent->acceleration = value * ARSpeedMultiplier;
}

void Torqa::SetLerpToPositionNavmesh(float value) {
    // Changes the agent's pace only; movementSpeed and the base stay, and the next SetSpeed
    // overwrites it.
    SetAgentSpeed(value);
    SetAgentAcceleration(value);
}

void Torqa::SetAgentDestination(glm::vec3 position) {
    if (Alive(agent) && agent->IsOnNavMesh()) agent->SetDestination(position);
}

float Torqa::GetAgentRemainingDistance() const {
    // A result of 0 can mean arrived or no agent on the mesh, so it does not prove arrival by
    // itself.
    return Alive(agent) && agent->IsOnNavMesh() ? agent->RemainingDistance() : 0.0f;
}

void Torqa::SetAgentAngularSpeed(float value) {
    // Set as given: unlike speed and acceleration, turning is not scaled by ARSpeedMultiplier.
    if (Alive(agent)) agent->angularSpeed = value;
}

float Torqa::GetAgentAngularSpeed() const { return Alive(agent) ? agent->angularSpeed : 0.0f; }
