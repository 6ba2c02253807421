#pragma once
#include <memory>
#include <string>

#include "arena/Enums_Rondix.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Ref.h"

namespace arena {

struct P_Torqa_Rondix;
class TorqaCanvas;

ENGINE_ENUM(Enums_Rondix::TorqaType, None, Player, Enemy)

/// A spinning top of the arena: the player's, a bot, or the one turning on the home screen. This
/// part holds what a top template sets and what the controller reads of it; its movement, spin
/// power, clashes and kills come with the match.
class Torqa_Rondix : public engine::Component {
public:
    Enums_Rondix::TorqaType torqaType = Enums_Rondix::TorqaType::Player;
    std::shared_ptr<P_Torqa_Rondix> pTorqa;
    /// The top id, set by its template.
    std::string id;
    std::string participantName;
    engine::Color colorParticipant;
    float speed = 50.0f;
    float baseSpeed = 50.0f;
    float defaultSpeed = 50.0f;
    float maxSpeed = 90.0f;
    float defaultMaxSpeed = 90.0f;
    float bounce = 1.2f;
    float baseBounce = 1.2f;
    float defaultBounce = 1.2f;
    float maxBounce = 2.0f;
    float defaultMaxBounce = 1.2f;
    float currentSpinPower = 0.0f;
    /// Added to the spin power each frame, in ten-thousandths.
    float spinPowerIncrement = 100.0f;
    float defaultSize = 1.0f;
    std::string clashVfxId = "VFX_CLASH";
    std::string trailVfxId = "VFX_TRAIL";
    std::string maxVfxId = "VFX_MAX";
    int killed = 0;
    float rotTime = 100.0f;
    float minDistance = 50.0f;
    float maxDistance = 100.0f;
    float rotationDrag = 0.75f;
    bool canShoot = true;
    float brakeForce = 5.0f;
    bool debugGizmo = true;
    float timeToDirectionChange = 1.0f;
    bool isBoss = false;
    engine::OptRef<TorqaCanvas> torqaCanvas;
};
ENGINE_FIELDS(Torqa_Rondix, torqaType, id, speed, baseSpeed, maxSpeed, bounce, baseBounce, maxBounce, defaultMaxBounce,
              spinPowerIncrement, defaultSize, clashVfxId, trailVfxId, maxVfxId, rotTime, minDistance, maxDistance,
              rotationDrag, canShoot, brakeForce, debugGizmo, timeToDirectionChange)

} // namespace arena
