/*
 * Turns skill result entries into timed changes on the tops. Stat entries wait in a queue that
 * Update empties one per frame, while effect entries start at once; both kinds then wait for the
 * delay of their skill step, find the target by battle index, apply the change and place the skill
 * effect object. A timed change is undone by a follow-up routine of its own. These routines run on
 * the game controller's object and can outlast this component or a top, so they look up or test
 * what they use again after a wait.
 */
#include "battle/SkillManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "battle/GameplayManager.h"
#include "battle/HostedStep.h"
#include "battle/ParticleSkill.h"
#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "control/GameManager.h"
#include "data/DataViewManager.h"
#include "data/P_Skill.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MaterialResource.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/Trail.h"
#include "net/X_Client.h"
#include "net/X_CommandManager.h"
#include "services/FloatingTextManager.h"
#include "ui/battle/UiGameplay.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

using engine::Ref;
using STAT = Enums::STAT_MODIFIER;
using EFFECT = Enums::EFFECT_MODIFIER;
using TextType = FloatingTextManager::TextType;

namespace {

// A Ref can be non-null and still name a destroyed object, so both tests are needed after a wait.
template <class T>
bool Alive(const Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

bool ActiveTop(const Ref<Torqa>& top) { return Alive(top) && top->GetGameObject().ActiveInHierarchy(); }

Ref<GameplayManager> Battle() { return GameplayManager::Instance(); }

bool InPlay() {
    const Ref<GameplayManager> gameplay = Battle();
    return gameplay && gameplay->IsGameplay();
}

// Null when there is no battle, so a chain that finds no top simply ends.
Ref<Torqa> TopOf(int index) {
    const Ref<GameplayManager> gameplay = Battle();
    return gameplay ? gameplay->GetTorqaById(index) : Ref<Torqa>();
}

Ref<Torqa> PlayerTop() {
    const Ref<GameplayManager> gameplay = Battle();
    return gameplay ? gameplay->GetTorqaByType(TorqaType::Player) : Ref<Torqa>();
}

bool IsPlayerIndex(int index) {
    const Ref<Torqa> player = PlayerTop();
    return player && player->TorqaIndexInServer() == index;
}

/// Every chain and follow-up step runs on the game controller's object.
void Host(engine::Routine routine) {
    // Without a controller the routine is dropped and does not run later.
    if (const Ref<GameManager> controller = GameManager::Instance()) controller->StartRoutine(std::move(routine));
}

void Buff(int value, const char* name, float seconds, int index) {
    if (const Ref<UIManager> screens = UIManager::Instance()) screens->SetBuff(value, name, seconds, index);
}

std::string Word(TextType kind) {
    const Ref<FloatingTextManager> texts = FloatingTextManager::Instance();
    return texts ? texts->Word(kind) : std::string();
}

/// The delay of a skill step in seconds; 0 without its row.
float DelayOf(const std::string& skillDetailId) {
    const Ref<DataViewManager> views = DataViewManager::Instance();
    const auto detail = views ? views->GetPSkillDetailById(skillDetailId) : nullptr;
    return detail ? static_cast<float>(detail->delay) : 0.0f;
}

// Only the material and the battle effects are switched. The object itself stays active, because
// Teleported shows the look again only on a top that passes ActiveTop.
void ShowLook(Torqa& top, bool shown) {
    if (Alive(top.torqaMaterial)) top.torqaMaterial->SetVisible(shown);
    if (Alive(top.battleFx)) top.battleFx->SetActive(shown);
}

// The collider stays enabled but becomes tiny. With `centred` its centre moves too, which
// RestoreRadiusAndHeight does not undo, so the teleport passes false and the ghost ends with
// RestoreContactVolume instead.
void ShrinkContactVolume(Torqa& top, bool centred) {
    if (!Alive(top.colliderTorqa)) return;
    top.colliderTorqa->radius = 0.001f;
    top.colliderTorqa->height = 0.01f;
    if (centred) top.colliderTorqa->center = glm::vec3(0.0f);
}

/// The contact volume at its size again, its centre left as it is.
void RestoreRadiusAndHeight(Torqa& top) {
    if (!Alive(top.colliderTorqa)) return;
    top.colliderTorqa->radius = Torqa::CAPSULE_RADIUS;
    top.colliderTorqa->height = Torqa::CAPSULE_HEIGHT;
}

// ---- follow-up steps, each looking its top up again

engine::Routine DisableInvincible(float seconds, int index) {
    co_await engine::WaitForSeconds(seconds);
    if (!InPlay()) co_return;
    // Found by index after the wait, so the flag is cleared on whichever top holds that index now.
    if (const Ref<Torqa> top = TopOf(index)) top->isInvincible = false;
}

engine::Routine ResetCanSetDestinationAgent(Ref<Torqa> top, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (Alive(top)) top->isCanSetDestination = true;
}

// Polls the agent once per physics step until it is within 1 unit of its destination. A top that
// goes inactive or loses its agent on the way ends the wait without the arrival steps.
engine::Routine WaitToDistance(Ref<Torqa> top, int targetIndex, float duration) {
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        if (!ActiveTop(top) || !top->IsAgentActive()) co_return;
        if (top->GetAgentRemainingDistance() > 1.0f) continue;
        if (const Ref<GameplayManager> gameplay = Battle()) gameplay->UpdateMovementSpeed(targetIndex, 0, 0.3f, 0, false);
        // New destinations are allowed again only `duration` seconds after arrival, not on arrival
        // itself.
        if (ActiveTop(top) && top->IsAgentActive()) Host(ResetCanSetDestinationAgent(top, duration));
        co_return;
    }
}

// Gives the top its normal speed back after the pull. A duration of 0 or less falls back to the
// default swap time.
engine::Routine SetAccleleration(Ref<Torqa> top, float duration) {
    co_await engine::WaitForSeconds(duration > 0.0f ? duration : SkillManager::DEFAULT_SWAP_SECONDS);
    if (Alive(top)) top->ResetSpeed();
}

// Swap mode 1: the actor travels to the target. It works only as a gradual move, so without `lerp`
// nothing happens.
engine::Routine SwapPositionActorToTarget(int actorIndex, int targetIndex, float duration, bool lerp, Ref<Torqa> target) {
    const Ref<Torqa> player = PlayerTop();
    const Ref<Torqa> actor = TopOf(actorIndex);
    if (!lerp || !ActiveTop(player) || !actor) co_return;
    // The target gets the same movement call as a stun before the other top sets off, and
    // WaitToDistance makes the next one on arrival.
    if (const Ref<GameplayManager> gameplay = Battle()) gameplay->UpdateMovementSpeed(targetIndex, 0, 0.0f, 0, false);
    co_await engine::WaitForSeconds(0.1);
    if (target == player) {
        if (!ActiveTop(actor)) co_return;
        actor->SetAgentEnabled(true);
        // The destination is the position at this moment; the agent is not sent after a top that
        // moves on.
        if (Alive(player)) actor->SetAgentDestination(player->GetTransform().GetPosition());
        Host(Torqa::EndBasicAttack(actor, 1.0f));
        actor->isCanSetDestination = false;
    } else {
        if (!InPlay()) co_return;
        if (ActiveTop(actor) && Alive(target)) actor->SetAgentDestination(target->GetTransform().GetPosition());
    }
    if (Alive(target)) Host(WaitToDistance(target, targetIndex, duration));
}

// Swap mode 2, the mirror of the one above: the target is pulled to the actor at PULL_SPEED. The
// player's top takes a branch of its own because its agent has to be held and switched on first.
engine::Routine SwapPositionTargetToActor(int actorIndex, int targetIndex, float duration, bool lerp, Ref<Torqa> target) {
    const Ref<Torqa> player = PlayerTop();
    if (!lerp || !ActiveTop(player) || !TopOf(actorIndex) || !TopOf(targetIndex)) co_return;
    if (const Ref<GameplayManager> gameplay = Battle()) gameplay->UpdateMovementSpeed(targetIndex, 0, 0.0f, 0, false);
    co_await engine::WaitForSeconds(0.1);
    // The actor is looked up again because it may have gone during the wait. If it has, no new
    // destination is set, but the follow-up steps still run.
    const Ref<Torqa> actor = TopOf(actorIndex);
    if (!InPlay() || !ActiveTop(target)) co_return;
    if (target == player) {
        // The pull holds the player's agent until its end-of-movement steps switch it off.
        target->HoldAgentForSkillMovement(duration);
        target->SetAgentEnabled(true);
        if (ActiveTop(actor)) target->SetAgentDestination(actor->GetTransform().GetPosition());
        Host(SetAccleleration(target, duration));
        if (ActiveTop(target)) target->SetLerpToPositionNavmesh(SkillManager::PULL_SPEED);
        Host(WaitToDistance(target, targetIndex, duration));
        Host(Torqa::EndBasicAttack(target, duration));
    } else {
        if (Alive(actor)) target->SetAgentDestination(actor->GetTransform().GetPosition());
        Host(SetAccleleration(target, duration));
        if (ActiveTop(target)) {
            target->SetLerpToPositionNavmesh(SkillManager::PULL_SPEED);
            // Set back to true by ResetCanSetDestinationAgent, which WaitToDistance starts once
            // the target has arrived.
            target->isCanSetDestination = false;
        }
        Host(WaitToDistance(target, targetIndex, duration));
    }
}

/// Both tops change places in one step; an agent that carries its top is warped with it.
void SwapPositionBoth(Torqa& player, Torqa& enemy) {
    // Both positions are read before either is written; otherwise the second top would be put back
    // on its own spot.
    const glm::vec3 p = player.GetTransform().GetPosition();
    const glm::vec3 e = enemy.GetTransform().GetPosition();
    player.GetTransform().SetPosition(e);
    enemy.GetTransform().SetPosition(p);
    for (auto [top, at] : {std::pair<Torqa*, glm::vec3>{&player, e}, std::pair<Torqa*, glm::vec3>{&enemy, p}})
        if (top->IsAgentActive() && top->agent->IsOnNavMesh()) top->agent->Warp(at);
}

// The mode picks who moves: 1 sends the actor to the target, 2 pulls the target to the actor, 3
// exchanges both at once, and other values do nothing. Both the player and the current enemy must
// be active, whichever of them is the target.
engine::Routine SwapPositionTorqa(float duration, int actorIndex, int targetIndex, int mode, bool lerp,
                                  Ref<Torqa> target) {
    co_await engine::WaitForFixedUpdate();
    const Ref<GameplayManager> gameplay = Battle();
    if (!InPlay() || !ActiveTop(target)) co_return;
    const Ref<Torqa> player = PlayerTop();
    // InPlay was true just above, which needs a battle instance, so `gameplay` is not null here.
    const Ref<Torqa> enemy = TopOf(gameplay->GetCurrEnemyIndex());
    if (!ActiveTop(player) || !ActiveTop(enemy)) co_return;
    const float seconds = duration > 0.0f ? duration : SkillManager::DEFAULT_SWAP_SECONDS;
    switch (mode) {
    // Awaited rather than hosted, so the move runs inside this routine and its early exits end
    // only the nested step.
    case 1: co_await SwapPositionActorToTarget(actorIndex, targetIndex, seconds, lerp, target); break;
    case 2: co_await SwapPositionTargetToActor(actorIndex, targetIndex, seconds, lerp, target); break;
    case 3: SwapPositionBoth(*player, *enemy); break;
    default: break;
    }
}

// Second half of Teleport, which puts back what the first half changed: the trail and view
// distance for the player, the look and contact volume for a jump.
engine::Routine Teleported(float duration, bool lerp, bool playerTarget, Ref<Torqa> target) {
    // Exactly -1 stands for the default time, the same reading as in Teleport, so both halves
    // agree on the length.
    co_await engine::WaitForSeconds(duration == -1.0f ? SkillManager::DEFAULT_TELEPORT_SECONDS : duration);
    const Ref<Torqa> player = PlayerTop();
    if (!player) co_return;
    if (playerTarget) {
        if (Alive(player->trail)) player->trail->GetGameObject().SetActive(true);
        if (const Ref<UIManager> screens = UIManager::Instance())
            if (const Ref<Torqa3DView> view = screens->GetTorqa3dView()) view->SetTargetDistance(GameplayManager::TARGET_DISTANCE);
    } else if (ActiveTop(player)) {
        player->SetAgentEnabled(true);
    }
    // A gradual teleport never hid the top or shrank its volume, so there is nothing to put back
    // for it.
    if (!lerp && ActiveTop(target)) {
        ShowLook(*target, true);
        RestoreRadiusAndHeight(*target);
    }
    if (ActiveTop(target)) {
        target->ResetSpeed();
        target->SetEndBasicAttack(0.5f);
        target->FreezeHeightAndRotation();
    }
}

// Moves the target over `distance` in one of two ways. With `lerp` it glides in view at a speed
// fitted to the duration; without it the top is hidden, made tiny and sent at TELEPORT_SPEED.
// Teleported ends both.
void Teleport(float distance, bool lerp, float duration, Ref<Torqa> target) {
    const bool playerTarget = target == PlayerTop();
    if (playerTarget) {
        if (const Ref<UIManager> screens = UIManager::Instance())
            if (const Ref<Torqa3DView> view = screens->GetTorqa3dView()) view->SetTargetDistance(distance);
        // The trail is off for the length of the move and Teleported switches it on again.
        if (Alive(target->trail)) target->trail->GetGameObject().SetActive(false);
    }
    if (lerp) {
        target->SetMovementSpeed(0, 0, false);
        // The way takes the teleport's time; a time of 0 or less is no time to spread a speed
        // over, so the top goes as fast as a teleport at once.
        const float seconds = duration == -1.0f ? SkillManager::DEFAULT_TELEPORT_SECONDS : duration;
        // A distance of 6 over 2 seconds gives a speed of 3.
        target->SetLerpToPositionNavmesh(seconds > 0.0f ? distance / seconds : SkillManager::TELEPORT_SPEED);
        target->SetEndBasicAttack(duration);
    } else {
        ShowLook(*target, false);
        target->SetLerpToPositionNavmesh(SkillManager::TELEPORT_SPEED);
        ShrinkContactVolume(*target, false);
    }
    // Gets the raw duration, since it reads -1 for itself, and the player test made now, so that
    // both halves take the same branch.
    Host(Teleported(duration, lerp, playerTarget, target));
}

engine::Routine ResetTorqaScale(Ref<Torqa> top, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Goes back to scale 1, not to the scale the top had before the effect.
    if (Alive(top)) top->GetTransform().localScale = glm::vec3(1.0f);
}

// The first physics step is part of the duration, so it is taken off the rest: 1 second at a 20 ms
// step is 1 + 49 steps. A duration shorter than a step still lasts one.
engine::Routine ControlCountdown(Ref<Torqa> top, float duration, bool horizontal, bool vertical) {
    co_await engine::WaitForFixedUpdate();
    co_await WaitPhysicsTime(static_cast<double>(duration) - engine::Time::FixedDeltaTime());
    if (!Alive(top)) co_return;
    // Only the axes this effect reversed are cleared, so a reversal of the other axis by another
    // effect stays.
    if (horizontal) top->SetModifierMoveHorizontal(0);
    if (vertical) top->SetModifierMoveVertical(0);
}

// `saved` is this ghost's own copy of the material, empty when the top had none to save. It goes
// back before the look is shown, so the top does not reappear with the invisible one.
engine::Routine DisableGhost(float seconds, int index, std::optional<engine::Material> saved) {
    co_await engine::WaitForSeconds(seconds);
    if (!InPlay()) co_return;
    const Ref<Torqa> top = TopOf(index);
    if (!top) co_return;
    if (saved && Alive(top->torqaMaterial)) top->torqaMaterial->material = *saved;
    top->isGhost = false;
    top->RestoreContactVolume();
    ShowLook(*top, true);
}

engine::Routine ReverseDisableAttack(Ref<Torqa> top, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (Alive(top)) top->isDisableAttack = false;
}

// Counts physics steps rather than waiting for seconds, so the lock ends on the same step for the
// same duration.
engine::Routine EnableSkill(Ref<Torqa> top, int index, float seconds) {
    co_await WaitPhysicsTime(seconds);
    if (!InPlay()) co_return;
    if (Alive(top)) top->isSkillDisabled = false;
    // The skill button belongs to the player alone; an enemy's lock ends without touching the
    // screen.
    if (!IsPlayerIndex(index)) co_return;
    if (const Ref<UIManager> screens = UIManager::Instance())
        if (const Ref<UiGameplay> hud = screens->GetGameplayUI()) hud->SetMuteSkill(false);
}

/// Asks the server for the HP of the top with battle index `index`, by battle type.
void AskForHp(int index) {
    const Ref<GameplayManager> gameplay = Battle();
    const Ref<X_CommandManager> commands = X_Client::CommandManager();
    if (!gameplay || !commands) return;
    switch (gameplay->battleType) {
    case Enums::BATTLE_TYPE::NORMAL_MODE:
    case Enums::BATTLE_TYPE::GAUNTLET_MODE:
        commands->DoBattleStage(Enums::BATTLE_COMMAND::GET_STAT, "", index, "", Enums::SKILL_COMMAND::NONE, STAT::HP, "");
        break;
    case Enums::BATTLE_TYPE::SHADOW_BATTLE:
        commands->DoShadowBattle(Enums::BATTLE_COMMAND::GET_STAT, index, "", Enums::SKILL_COMMAND::NONE, STAT::HP, "");
        break;
    default: break;
    }
}

// Changes no HP itself: each tick asks the server for the current value. A duration of 3 with an
// interval of 1 asks after 1, 2 and 3 seconds. With an interval of 2 it asks after 2 and 4,
// because a tick starts while any time remains.
engine::Routine DoActionOverTime(int value, float interval, float duration, int index) {
    // An interval of 0 or less is read as one physics step: at most one request a step.
    const float step = interval > 0.0f ? interval : engine::Time::FixedDeltaTime();
    for (float remaining = duration;;) {
        if (!InPlay()) co_return;
        if (interval > 0.0f) co_await engine::WaitForSeconds(step);
        else co_await engine::WaitForFixedUpdate();
        // A tick that began in play asks even when play ended during its wait.
        if (const Ref<GameManager> controller = GameManager::Instance()) {
            if (value == static_cast<int>(STAT::HP)) controller->SetGetStats(true, false, false);
            else controller->SetGetStats(false, false, true);
        }
        AskForHp(index);
        remaining -= step;
        // Tested after the request, so even a duration of 0 asks once. The negated form also ends
        // the loop when the remainder is not a number.
        if (!(remaining > 0.0f)) co_return;
    }
}

} // namespace

// ---- queue and chains

void SkillManager::CastSkillStatsModifier(const N_Stat* stat) {
    if (!stat) return;
    // The entry is copied into the chain, so the caller's pointer is not needed after this call.
    stepQueue.push_back(StatChain(Ref<SkillManager>(this), *stat));
}

void SkillManager::CastSkillEffectModifier(const N_Effect* effect) {
    if (!effect) return;
    // Started without the queue, so an effect can overtake stat entries that are still waiting.
    Host(EffectChain(Ref<SkillManager>(this), *effect));
}

// Starts at most one chain per frame and does not wait for it to end: three entries queued
// together start on three successive updates and may overlap. Without a controller they stay
// queued.
void SkillManager::Update() {
    if (stepQueue.empty()) return;
    const Ref<GameManager> controller = GameManager::Instance();
    if (!controller) return;
    // Moved out before the pop, which destroys the queue's element.
    engine::Routine chain = std::move(stepQueue.front());
    stepQueue.pop_front();
    controller->StartRoutine(std::move(chain));
}

// Works on its own copy of the entry and holds `self` as a Ref, because it runs on the controller
// and this component may be gone after either wait.
engine::Routine SkillManager::StatChain(Ref<SkillManager> self, N_Stat stat) {
    const float delay = DelayOf(stat.SkillDetailID());
    // A target missing from the start ends the chain before the delay; the lookup after it catches
    // one that left meanwhile.
    if (!TopOf(stat.IndexTarget())) co_return;
    co_await engine::WaitForSeconds(delay);
    const Ref<Torqa> target = TopOf(stat.IndexTarget());
    if (!target || !Alive(self)) co_return;
    self->ApplyStat(stat, *target);
    co_await engine::WaitForFixedUpdate();
    if (!InPlay() || !Alive(self)) co_return;
    // The stat is repacked as an effect entry so that PlaceSkillEffect serves both kinds. Fields
    // not set here keep the defaults of N_Effect.
    N_Effect entry;
    entry.v = stat.Value();
    entry.d = stat.Duration();
    entry.sdi = stat.SkillDetailID();
    entry.ia = stat.IndexActor();
    entry.it = stat.IndexTarget();
    self->PlaceSkillEffect(entry, static_cast<int>(stat.StatModifier()));
}

// Attack and armour entries only show a buff and a floating word here. Speed, healing and damage
// also go to the gameplay manager, which is skipped without a battle while the display still runs.
void SkillManager::ApplyStat(const N_Stat& stat, Torqa& target) {
    const Ref<GameplayManager> gameplay = Battle();
    const int value = stat.Value();
    const int it = stat.IndexTarget();
    const int ia = stat.IndexActor();
    switch (stat.StatModifier()) {
    case STAT::ATK:
        Buff(value, "ATK", stat.Duration(), it);
        // The attack word floats over the actor, while the buff goes to the target's index.
        if (const Ref<Torqa> actor = TopOf(ia))
            actor->ShowFloating(Word(TextType::AttackUp), static_cast<int>(TextType::AttackUp));
        break;
    case STAT::MSPD:
        Buff(value, "MSPD", stat.Duration(), it);
        // A value of 0 takes the same code, 2, as a slowdown.
        if (gameplay) gameplay->UpdateMovementSpeed(it, value, stat.Duration(), value > 0 ? 1 : 2, true);
        break;
    case STAT::HP:
        Buff(value, "HP", 1.0f, it);
        if (gameplay)
            gameplay->UpdateHealthFromServer(it, ia, value, static_cast<int>(TextType::Heal), false, 1, 0);
        target.ShowFloating(std::to_string(value), static_cast<int>(TextType::Heal));
        break;
    case STAT::ARMOR:
        Buff(value, "ARMOR", stat.Duration(), it);
        target.ShowFloating(Word(TextType::ArmorUp), static_cast<int>(TextType::ArmorUp));
        break;
    case STAT::DAMAGE:
        Buff(value, "ATK", 1.0f, it);
        if (gameplay)
            gameplay->UpdateHealthFromServer(it, ia, value, static_cast<int>(TextType::DealDamage), false, 2, 0);
        target.ShowFloating(std::to_string(value), static_cast<int>(TextType::DealDamage));
        break;
    default: break;
    }
}

// Same course as StatChain, except that the effect object is placed right after the change, with
// no physics step between.
engine::Routine SkillManager::EffectChain(Ref<SkillManager> self, N_Effect effect) {
    const float delay = DelayOf(effect.SkillDetailID());
    if (!TopOf(effect.IndexTarget())) co_return;
    co_await engine::WaitForSeconds(delay);
    // Both tops are looked up after the delay: a target gone meanwhile ends the chain.
    const Ref<Torqa> target = TopOf(effect.IndexTarget());
    if (!target || !Alive(self)) co_return;
    // Points at this routine's own copy, which lives only as long as the chain.
    target->AddEffect(&effect);
    // The actor may be null here; of the effects only the swap needs it, and it tests for that.
    self->ApplyEffect(effect, TopOf(effect.IndexActor()), target);
    if (Alive(self)) self->PlaceSkillEffect(effect, static_cast<int>(effect.EffectModifier()));
}

// Sets the change and hosts the routine that takes it back. For most kinds a duration of 0 or less
// hosts none, so the change stays until something else ends it.
void SkillManager::ApplyEffect(const N_Effect& effect, Ref<Torqa> actor, Ref<Torqa> target) {
    const int it = effect.IndexTarget();
    const float duration = effect.Duration();
    switch (effect.EffectModifier()) {
    case EFFECT::INVINCIBLE:
        Buff(effect.Value(), "INVINCIBLE", duration, it);
        if (InPlay()) target->isInvincible = true;
        if (duration > 0.0f) Host(DisableInvincible(duration, it));
        break;
    case EFFECT::SWAP:
        if (!actor) break;
        Host(SwapPositionTorqa(duration, effect.IndexActor(), it, effect.Value(), effect.IsLerp(), target));
        actor->ShowFloating(Word(TextType::Swap), static_cast<int>(TextType::Swap));
        break;
    case EFFECT::TRANSFORM:
        // The value names what is transformed: the position starts a teleport and the scale sets
        // one uniform size from Alpha. Other values do nothing.
        if (effect.Value() == static_cast<int>(STAT::POSITION)) {
            Teleport(effect.Distance(), effect.IsLerp(), duration, target);
        } else if (effect.Value() == static_cast<int>(STAT::SCALE)) {
            target->GetTransform().localScale = glm::vec3(effect.Alpha());
            if (duration > 0.0f) Host(ResetTorqaScale(target, duration));
        }
        break;
    case EFFECT::CONTROL: {
        Buff(0, "CONFUSE", duration, it);
        const bool horizontal = effect.DirectionHorizontal() == Enums::DIRECTION::TARGET_HORIZONTAL;
        const bool vertical = effect.DirectionVertical() == Enums::DIRECTION::TARGET_VERTICAL;
        // A modifier of -1 reverses the steering on that axis, and the countdown sets it back to
        // 0.
        if (horizontal) target->SetModifierMoveHorizontal(-1);
        if (vertical) target->SetModifierMoveVertical(-1);
        // Hosted for any duration, so a reversal without one ends after a single physics step.
        Host(ControlCountdown(target, duration, horizontal, vertical));
        break;
    }
    case EFFECT::GHOST: EnableGhost(effect, target); break;
    case EFFECT::DISABLE: SetTorqaDisable(effect, target); break;
    case EFFECT::ACTION_OVER_TIME: {
        const int value = effect.Value();
        // Only HP and DAMAGE run over time; other values end here before a buff is shown.
        if (value != static_cast<int>(STAT::HP) && value != static_cast<int>(STAT::DAMAGE)) break;
        Buff(value, value == static_cast<int>(STAT::HP) ? "HP" : "DAMAGE", duration, it);
        Host(DoActionOverTime(value, effect.Interval(), duration, it));
        break;
    }
    default: break;
    }
}

// Makes the top a ghost in up to three ways: the flag, a tiny contact volume and a changed look.
// The current material has to be copied before the look changes, or the invisible one would be
// saved as the original.
void SkillManager::EnableGhost(const N_Effect& effect, Ref<Torqa> target) {
    if (!InPlay()) return;
    const std::optional<engine::Material> invisible = engine::LoadMaterial(INVISIBLE_MATERIAL);
    std::optional<engine::Material> saved;
    if (Alive(target->torqaMaterial)) saved = target->torqaMaterial->material;
    // Each top keeps its own look: only the player's ghost writes the slot its early end reads.
    if (target == PlayerTop()) savedMaterialPlayer = saved;
    target->isGhost = true;
    Buff(effect.Value(), "GHOST", effect.Duration(), effect.IndexTarget());
    const Enums::IGNORE_COLLISION ignore = effect.IgnoreCollision();
    // Only this kind shrinks the volume; for the other kinds the top keeps its size.
    if (ignore == Enums::IGNORE_COLLISION::TORQA_COLLISION) ShrinkContactVolume(*target, true);
    if (ignore == Enums::IGNORE_COLLISION::NONE || ignore == Enums::IGNORE_COLLISION::TORQA_COLLISION ||
        ignore == Enums::IGNORE_COLLISION::OBSTACLE_COLLISION) {
        // Value 0 hides the top entirely and 1 gives it the invisible material. Any other value,
        // or a material that fails to load, leaves the look as it is.
        if (effect.Value() == 0) ShowLook(*target, false);
        else if (effect.Value() == 1 && invisible && Alive(target->torqaMaterial))
            target->torqaMaterial->material = *invisible;
        target->SetIgnoreCollisio(effect.EndedBy());
    }
    // The saved material travels with the routine, so the ghosts of two tops can overlap without
    // mixing their looks.
    if (effect.Duration() > 0.0f) Host(DisableGhost(effect.Duration(), effect.IndexTarget(), saved));
}

// The entry's value names the ability that is taken away: attack, skills or movement.
void SkillManager::SetTorqaDisable(const N_Effect& effect, Ref<Torqa> target) {
    const int it = effect.IndexTarget();
    const float duration = effect.Duration();
    switch (static_cast<STAT>(effect.Value())) {
    case STAT::ATK:
        Buff(1, "DISABLE", duration, it);
        target->isDisableAttack = true;
        if (duration > 0.0f) Host(ReverseDisableAttack(target, duration));
        break;
    case STAT::SKILL: {
        // The buff carries the number of the disabled ability, as the stun below does, while the
        // attack case passes 1.
        Buff(static_cast<int>(STAT::SKILL), "DISABLE", duration, it);
        target->isSkillDisabled = true;
        if (!PlayerTop()) break;
        if (IsPlayerIndex(it))
            if (const Ref<UIManager> screens = UIManager::Instance())
                if (const Ref<UiGameplay> hud = screens->GetGameplayUI()) hud->SetMuteSkill(true);
        if (duration > 0.0f) Host(EnableSkill(target, it, duration));
        break;
    }
    case STAT::MSPD:
        Buff(static_cast<int>(STAT::MSPD), "STUN", duration, it);
        if (const Ref<GameplayManager> gameplay = Battle())
            gameplay->UpdateMovementSpeed(it, 0, 0.0f, 0, effect.IndexActor() != it);
        // The way back belongs to the gameplay manager, which also made the change.
        if (duration > 0.0f) Host(GameplayManager::ReverseMovementSpeed(duration, it, -3, false));
        break;
    default: break;
    }
}

// ---- the skill effect object, facing and the basic-attack flash

void SkillManager::PlaceSkillEffect(const N_Effect& entry, int modifier) {
    const Ref<GameplayManager> gameplay = Battle();
    if (!gameplay) return;
    const Ref<Torqa> player = PlayerTop();
    const Ref<Torqa> enemy = gameplay->GetTorqaById(gameplay->GetCurrEnemyIndex());
    if (!player || !enemy) return;
    Ref<Torqa> actor, other;
    if (entry.IndexActor() == player->TorqaIndexInServer()) {
        actor = player;
        other = enemy;
    } else if (entry.IndexActor() == enemy->TorqaIndexInServer()) {
        actor = enemy;
        other = player;
    } else {
        return;
    }
    const glm::quat rotation = GetRotationSkill(actor->TorqaIndexInServer());
    const Ref<DataViewManager> views = DataViewManager::Instance();
    const std::shared_ptr<const P_Skill> skill = views ? views->GetPSkillBySkillDetailId(entry.SkillDetailID()) : nullptr;
    // Without the skill's row nothing is recorded, so a later entry can try again.
    if (!skill) return;
    if (std::find(actor->loadedSkill.begin(), actor->loadedSkill.end(), skill->id) != actor->loadedSkill.end()) return;
    // Recorded before the resource is looked up, so a missing effect is not searched for again on
    // later entries.
    actor->loadedSkill.push_back(skill->id);
    const std::string path = std::string(FX_PATH) + PARTICLE_SKILL;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !engine->GetResources().Exists(path)) return;
    const Ref<engine::GameObject> made = SpawnManager::InstantiateLegacy(
        engine::Resources::Load(path), actor->GetTransform().localPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    if (!made) return;
    made->GetTransform().SetParent(Ref<engine::Transform>(actor->GetTransform()), true);
    // A template without a ParticleSkill still stays on the actor, just without data. `modifier`
    // is a stat kind or an effect kind depending on which chain called.
    if (const Ref<ParticleSkill> particle = made->GetComponent<ParticleSkill>())
        particle->SetData(skill, actor, other, rotation, entry.Value(), modifier, entry.Duration(), entry.SkillDetailID(),
                          entry.IsLerp(), entry.SummonID(), entry.SummonType(), entry.TriggeredBy(), entry.EndedBy(),
                          entry.IgnoreCollision(), entry.Alpha(), entry.Interval(), entry.Distance(), entry.Total(),
                          entry.LerpDuration(), entry.Operator(), entry.DirectionHorizontal(),
                          entry.DirectionVertical(), entry.IndexActor(), entry.IndexTarget());
}

// Only the target point is kept; the tops are fetched from the gameplay manager at each use.
void SkillManager::SetTorqa(Ref<Torqa> player, Ref<Torqa> enemy, Ref<engine::GameObject> targetPoint) {
    (void)player;
    (void)enemy;
    targetTorqaPosition = targetPoint;
}

// Gives the rotation that turns one top towards the other. All zeros means no facing could be
// found and is not a usable rotation, unlike the identity returned for two tops on one spot.
glm::quat SkillManager::GetRotationSkill(int index) const {
    const glm::quat none(0.0f, 0.0f, 0.0f, 0.0f);
    const Ref<GameplayManager> gameplay = Battle();
    if (!gameplay || !gameplay->IsGameplay()) return none;
    const Ref<Torqa> player = PlayerTop();
    const Ref<Torqa> enemy = gameplay->GetTorqaById(gameplay->GetCurrEnemyIndex());
    if (!player || !enemy) return none;
    glm::vec3 p = player->GetTransform().localPosition;
    glm::vec3 e = enemy->GetTransform().localPosition;
    // Heights are dropped so that the result turns about the vertical axis only.
    p.y = e.y = 0.0f;
    const auto facing = [](glm::vec3 from, glm::vec3 to) {
        const glm::vec3 way = to - from;
        // Two tops on one spot face nowhere in particular.
        if (glm::length(way) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        // Left-handed, with +Z as forward: a target straight along +Z gives the identity.
        return glm::quatLookAtLH(glm::normalize(way), glm::vec3(0.0f, 1.0f, 0.0f));
    };
    // Any other index is taken as the enemy's, and so is the player's own while its top is
    // inactive.
    if (index == player->TorqaIndexInServer() && player->GetGameObject().ActiveInHierarchy()) return facing(p, e);
    if (enemy->GetGameObject().ActiveInHierarchy()) return facing(e, p);
    return none;
}

// Makes a new flash on each call, with no once-per-top list like the one for skill effects, so
// each copy gets a removal of its own.
void SkillManager::CastFxBasicAttack(int index) {
    const Ref<Torqa> top = TopOf(index);
    engine::Engine* engine = engine::Engine::Current();
    if (!top || !engine || !engine->GetResources().Exists(FX_BASIC_ATTACK)) return;
    const Ref<engine::GameObject> made = SpawnManager::InstantiateLegacy(
        engine::Resources::Load(FX_BASIC_ATTACK), top->GetTransform().GetPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), false);
    if (!made) return;
    made->GetTransform().SetParent(Ref<engine::Transform>(top->GetTransform()), true);
    Host(DestroyFx(made, BASIC_ATTACK_FX_SECONDS));
}

engine::Routine SkillManager::DestroyFx(Ref<engine::GameObject> fx, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (Alive(fx)) engine::Destroy(fx);
}

// Ends the player's ghost ahead of its time, and only when the top's ending allows a collision to
// do so. The routine hosted by EnableGhost is not stopped and does its own restore later.
void SkillManager::CheckSkillActive(int effectModifier, int index) {
    if (effectModifier != static_cast<int>(EFFECT::GHOST)) return;
    const Ref<Torqa> player = PlayerTop();
    if (!player || index != player->TorqaIndexInServer()) return;
    if (player->endedBy != Enums::ENDED_BY::DURATION_AND_COLLISION) return;
    // An empty slot means no material was saved, so the current one stays.
    if (savedMaterialPlayer && Alive(player->torqaMaterial)) player->torqaMaterial->material = *savedMaterialPlayer;
    player->isGhost = false;
    player->RestoreContactVolume();
}
