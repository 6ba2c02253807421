#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class Torqa;

/// Plays the server's skill results on the two battle tops; the scene gives the battle its one
/// skill manager. This part holds what the battle and the tops call: the target point handed
/// over at each load and wave, the early end of the player's ghost effect and the basic-attack
/// effect; the stat and effect modifiers come with the skill results.
class SkillManager : public engine::Component {
public:
    /// The battle's target point in front of the player's top.
    engine::OptRef<engine::GameObject> targetTorqaPosition;

    /// Keeps the target point; the tops are looked up by index when a result arrives.
    void SetTorqa(engine::Ref<Torqa> player, engine::Ref<Torqa> enemy, engine::Ref<engine::GameObject> targetPoint);
    /// Ends the player's ghost early (GHOST with the player's index, for a ghost that ends on its
    /// duration and on a collision): not a ghost any more, its contact volume restored.
    void CheckSkillActive(int effectModifier, int index);
    /// The basic-attack effect on the top with battle index `index`. The effect itself comes with
    /// the skill results; until then nothing is shown.
    void CastFxBasicAttack(int index) { (void)index; }
};
