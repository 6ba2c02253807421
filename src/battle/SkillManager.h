#pragma once
#include "engine/core/Component.h"

/// Plays the server's skill results on the two battle tops; the scene gives the battle its one
/// skill manager. This part holds the entry a top calls after a confirmed basic attack.
class SkillManager : public engine::Component {
public:
    /// The basic-attack effect on the top with battle index `index`. The effect itself comes with
    /// the skill results; until then nothing is shown.
    void CastFxBasicAttack(int index) { (void)index; }
};
