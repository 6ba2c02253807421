#pragma once
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class NavMeshAgent;
class NavMeshObstacle;
}
struct P_Skill;
class Torqa;

/// Steers an enemy top: it chases the player's top while its charge is healthy, roams close
/// around it while the charge is low, strikes with its basic attack within reach and casts its
/// skills in record order once they are ready. `Torqa::Activate` adds it to every enemy top; it
/// casts through the battle like the player does, and the server decides what the casts do.
class TorqaMachine : public engine::Component {
public:
    enum class MACHINE_STATE : int { LOOK_AROUND = 0, AGGRESIVE = 1, NORMAL = 2, FULL_FLEE = 3, FLEE = 4 };

    /// Within this remaining distance of its destination the enemy strikes.
    static constexpr float ATTACK_DISTANCE = 3.0f;
    /// A roaming enemy picks a new point once this close to the last one.
    static constexpr float WANDER_REPICK_DISTANCE = 2.0f;
    /// Roaming points lie within this distance of the player's top.
    static constexpr float WANDER_RADIUS = 4.0f;
    static constexpr float FLEE_AFTER_ATTACK_SECONDS = 0.1f;

    engine::OptRef<Torqa> torqa;
    engine::OptRef<engine::NavMeshAgent> agent;
    std::shared_ptr<P_Skill> basicAttack;
    /// Seconds of play after the last basic attack before skills are tried.
    float timeToResponse = 1.0f;
    /// Seconds of play since the last basic attack.
    float ticker = 0.0f;
    /// Below this charge fraction the enemy roams instead of chasing.
    float percentageFlee = 0.4f;
    engine::OptRef<engine::NavMeshAgent> targetAgent;
    engine::OptRef<engine::NavMeshObstacle> targetObstacle;
    engine::OptRef<engine::GameObject> target;
    MACHINE_STATE state = MACHINE_STATE::NORMAL;

    engine::Ref<engine::GameObject> Target() const { return target; }
    /// Keeps the target with its agent and obstacle (sized 0.2); the obstacle carves when this
    /// enemy's agent is off at that moment.
    void SetTarget(engine::Ref<engine::GameObject> value);
    MACHINE_STATE STATE() const { return state; }
    /// LOOK_AROUND and FLEE switch the target's agent off (unless a skill movement holds it) and
    /// its obstacle on; AGGRESIVE and NORMAL switch the obstacle off.
    void SetSTATE(MACHINE_STATE value);
    /// Sets `state` after `delay` seconds; nothing while the object is inactive. Stops with the
    /// machine.
    void ChangeStateAfter(MACHINE_STATE value, float delay);
    /// One roaming decision: near the last point, a new one within 4 of the target, unless the
    /// mesh blocks the straight way to it.
    void Wander();
    /// Casts the first ready skill of the record that is not the basic attack; whether one was.
    bool RandomizeSkill();
    /// A random point within `distance` of `origin`, moved to the nearest mesh point within that
    /// distance; none when the mesh has no point there. Draws from the engine's seeded random.
    static std::optional<glm::vec3> RandomNavSphere(glm::vec3 origin, float distance, int areaMask);

    void Start() override;
    void Update() override;

private:
    /// The point with the movement modifiers of the enemy applied to x and z.
    glm::vec3 Modified(glm::vec3 point) const;
    bool AgentUsable() const;
};
ENGINE_FIELDS(TorqaMachine, timeToResponse, ticker, percentageFlee)
