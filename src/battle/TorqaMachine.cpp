/*
 * Each Update turns charge and distance into movement and casts for an enemy top. Start fetches
 * the agent, then the target, then sets the first state, because SetTarget reads the agent and
 * SetSTATE acts on the target's obstacle. After that Update compares the charge with
 * percentageFlee: below it the frame ends in Wander, otherwise the enemy chases, strikes or casts.
 * A strike or cast also queues a delayed FLEE through a routine, so state can change between two
 * Updates.
 */
#include "battle/TorqaMachine.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "battle/GameplayManager.h"
#include "battle/Torqa.h"
#include "data/P_Skill.h"
#include "data/P_Torqa.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "foundation/N_Constants.h"

using engine::Ref;

namespace {

template <class T>
bool Alive(const Ref<T>& ref) {
    return ref && !ref->IsDestroyed();
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first suspension.
engine::Routine StateAfter(Ref<TorqaMachine> machine, TorqaMachine::MACHINE_STATE value, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The machine may have been destroyed during the wait, so it is tested only now.
    if (Alive(machine)) machine->SetSTATE(value);
}

} // namespace

void TorqaMachine::Start() {
    torqa = GetGameObject().GetComponent<Torqa>();
    basicAttack = torqa ? torqa->GetSkillByID(N_Constants::BASIC_ATTACK) : nullptr;
    agent = GetGameObject().GetComponent<engine::NavMeshAgent>();
    if (agent) {
        agent->autoBraking = false;
        agent->radius = 0.01f;
    }
    SetTarget(torqa ? Ref<engine::GameObject>(torqa->target) : Ref<engine::GameObject>());
    SetSTATE(MACHINE_STATE::AGGRESIVE);
}

// A null value clears the target together with its agent and obstacle.
void TorqaMachine::SetTarget(Ref<engine::GameObject> value) {
    target = value;
    targetAgent = value ? value->GetComponent<engine::NavMeshAgent>() : Ref<engine::NavMeshAgent>();
    targetObstacle = value ? value->GetComponent<engine::NavMeshObstacle>() : Ref<engine::NavMeshObstacle>();
    if (!targetObstacle) return;
    targetObstacle->size = glm::vec3(0.2f);
    if (Alive(agent) && !agent->IsEnabled()) targetObstacle->carving = true;
}

// Update calls this every frame while the charge is high enough, so entering the same state again
// must stay harmless.
void TorqaMachine::SetSTATE(MACHINE_STATE value) {
    state = value;
    switch (value) {
    case MACHINE_STATE::LOOK_AROUND:
    case MACHINE_STATE::FLEE: {
        // A skill movement of the target (a pull) keeps its agent until its own end switches it
        // off; an obstacle on the same object would stand in its way.
        const Ref<Torqa> top = Alive(target) ? target->GetComponent<Torqa>() : Ref<Torqa>();
        // Agent and obstacle stay as they are here, though `state` has already changed.
        if (top && top->InSkillMovement()) break;
        if (Alive(targetAgent) && targetAgent->IsEnabled()) {
            if (top) top->SetAgentEnabled(false);
            else targetAgent->SetEnabled(false);
        }
        if (Alive(targetObstacle)) targetObstacle->SetEnabled(true);
        break;
    }
    case MACHINE_STATE::AGGRESIVE:
    case MACHINE_STATE::NORMAL:
        if (Alive(targetObstacle)) targetObstacle->SetEnabled(false);
        break;
    // FULL_FLEE is only recorded; it switches nothing.
    default: break;
    }
}

// A later call does not cancel an earlier one: each routine sets its own state when its delay
// ends.
void TorqaMachine::ChangeStateAfter(MACHINE_STATE value, float delay) {
    if (!GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(StateAfter(Ref<TorqaMachine>(this), value, delay));
}

// A modifier of 0 means none, so the coordinate is kept instead of collapsing to 0. With
// modifierMoveHorizontal at -1, (2, 0, 5) becomes (-2, 0, 5); y is left alone.
glm::vec3 TorqaMachine::Modified(glm::vec3 point) const {
    if (!Alive(torqa)) return point;
    if (torqa->modifierMoveHorizontal != 0) point.x *= static_cast<float>(torqa->modifierMoveHorizontal);
    if (torqa->modifierMoveVertical != 0) point.z *= static_cast<float>(torqa->modifierMoveVertical);
    return point;
}

// Guards each destination and remaining-distance call on the agent in this class.
bool TorqaMachine::AgentUsable() const { return Alive(agent) && agent->IsEnabled() && agent->IsOnNavMesh(); }

void TorqaMachine::Update() {
    const Ref<GameplayManager> gameplay = GameplayManager::Instance();
    if (!gameplay || !gameplay->IsGameplay() || gameplay->IsPaused()) return;
    // Counts while roaming too, so skills may be due as soon as the chase resumes.
    ticker += engine::Time::DeltaTime();
    if (!Alive(target) || !Alive(torqa)) return;
    if (percentageFlee > torqa->chargePowerServer / Torqa::maxChargePowerServer) {
        if (state == MACHINE_STATE::FLEE) {
            Wander();
            return;
        }
        SetSTATE(MACHINE_STATE::FLEE);
    } else {
        // Replaces a FLEE left by ChangeStateAfter once the charge is high enough.
        SetSTATE(MACHINE_STATE::AGGRESIVE);
    }
    // Reached in FLEE only on the frame that entered it, so roaming starts without losing a frame.
    if (state == MACHINE_STATE::FLEE) {
        Wander();
        return;
    }
    if (state == MACHINE_STATE::AGGRESIVE && AgentUsable())
        agent->SetDestination(Modified(target->GetTransform().GetPosition()));
    if (basicAttack && basicAttack->isReady) {
        SetSTATE(MACHINE_STATE::AGGRESIVE);
        // Reach is the distance left to the modified destination set above, not to the target
        // itself.
        if (AgentUsable() && agent->RemainingDistance() <= ATTACK_DISTANCE) {
            torqa->BasicAttack();
            ChangeStateAfter(MACHINE_STATE::FLEE, FLEE_AFTER_ATTACK_SECONDS);
            ticker = 0.0f;
            return;
        }
    }
    // Only a basic attack resets `ticker`, so after a cast the next ready skill may follow on the
    // next Update.
    if (ticker >= timeToResponse && RandomizeSkill()) {
        SetSTATE(MACHINE_STATE::AGGRESIVE);
        ChangeStateAfter(MACHINE_STATE::FLEE, FLEE_AFTER_ATTACK_SECONDS);
    }
}

void TorqaMachine::Wander() {
    if (!AgentUsable() || agent->IsStopped() || !Alive(target)) return;
    // With 2.5 left the enemy keeps going; with 1.8 it picks a new point. A failed pick below
    // leaves the destination alone, so a later frame tries again.
    if (agent->RemainingDistance() > WANDER_REPICK_DISTANCE) return;
    const std::optional<glm::vec3> point =
        RandomNavSphere(target->GetTransform().GetPosition(), WANDER_RADIUS, engine::NavMesh::ALL_AREAS);
    if (!point) return;
    engine::NavMeshHit hit;
    if (engine::NavMesh::Raycast(GetTransform().GetPosition(), *point, hit, engine::NavMesh::ALL_AREAS)) return;
    agent->SetDestination(Modified(*point));
}

// Nothing is drawn at random: record order decides. True means UseSkill was called, whatever came
// of it.
bool TorqaMachine::RandomizeSkill() {
    if (!Alive(torqa) || !torqa->PTorqa()) return false;
    for (const std::shared_ptr<P_Skill>& skill : torqa->PTorqa()->GetPSkills()) {
        if (!skill || skill->id == N_Constants::BASIC_ATTACK || !skill->isReady) continue;
        torqa->UseSkill(skill->id);
        return true;
    }
    return false;
}

std::optional<glm::vec3> TorqaMachine::RandomNavSphere(glm::vec3 origin, float distance, int areaMask) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return std::nullopt;
    engine::Random& random = engine->GetRandom();
    // A uniform point of the unit ball, by rejection (on average fewer than two draws of three).
    glm::vec3 unit(0.0f);
    // (0.5, 0.5, 0.5) has squared length 0.75 and is kept; (0.9, 0.9, 0.1) has 1.63 and is
    // redrawn. After 32 misses `unit` stays zero and the search starts at `origin`.
    for (int attempt = 0; attempt < 32; ++attempt) {
        const glm::vec3 candidate(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(candidate, candidate) <= 1.0f) {
            unit = candidate;
            break;
        }
    }
    engine::NavMeshHit hit;
    // The search radius counts from the drawn point, so the result can lie up to twice `distance`
    // from `origin`: 8 for a distance of 4.
    if (!engine::NavMesh::SamplePosition(origin + unit * distance, hit, distance, areaMask)) return std::nullopt;
    return hit.position;
}
