#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "arena/Enums_Rondix.h"
#include "arena/PowerUp.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class MeshRenderer;
class Rigidbody;
class Transform;
} // namespace engine

namespace arena {

struct P_Torqa_Rondix;
class TorqaCanvas;

ENGINE_ENUM(Enums_Rondix::TorqaType, None, Player, Enemy)

/// A spinning top of the arena: the player's, a bot, or the one turning on the home screen. In a
/// match it builds up spin power, steers at its target (or follows the joystick), pushes the tops
/// it clashes with, dies on the ring's bound, grows with its kills and takes power-ups.
///
/// The rules the game counts in frames (spin power, warm-up, retargeting) count physics ticks of
/// 0.02 s (`FixedUpdate`), so they run the same at any frame rate and stand still while paused;
/// only the model's turning is drawn per frame.
class Torqa_Rondix : public engine::Component {
public:
    enum class CurrentState { Idle = 0, Following = 1, Attacking = 2 };

    /// Ticks of play a top warms up for, and how long after its first clash the warm-up ends
    /// early (1 s).
    static constexpr int WARM_UP_TICKS = 100;
    static constexpr int CLASH_WARM_UP_TICKS = 50;
    /// Ticks between two looks for a new target.
    static constexpr int RETARGET_TICKS = 10;

    Enums_Rondix::TorqaType torqaType = Enums_Rondix::TorqaType::Player;
    std::shared_ptr<P_Torqa_Rondix> pTorqa;
    /// The top id, set by its template.
    std::string id;
    std::string participantName;
    engine::Color colorParticipant;
    /// Force of the steering and base of the joystick's velocity this tick.
    float speed = 50.0f;
    float baseSpeed = 50.0f;
    float defaultSpeed = 50.0f;
    float maxSpeed = 90.0f;
    float defaultMaxSpeed = 90.0f;
    /// The factor of the pushes this top gives in clashes, this tick.
    float bounce = 1.2f;
    float baseBounce = 1.2f;
    float defaultBounce = 1.2f;
    float maxBounce = 2.0f;
    float defaultMaxBounce = 1.2f;
    /// 0 to 1.
    float currentSpinPower = 0.0f;
    /// Added to the spin power each tick, in ten-thousandths.
    float spinPowerIncrement = 100.0f;
    /// The scale a NONE power-up restores.
    float defaultSize = 1.0f;
    std::string clashVfxId = "VFX_CLASH";
    std::string trailVfxId = "VFX_TRAIL";
    std::string maxVfxId = "VFX_MAX";
    int killed = 0;
    /// The joystick's last reading, negated (the match camera looks along -z).
    float moveHorizontal = 0.0f;
    float moveVertical = 0.0f;
    engine::OptRef<engine::Rigidbody> rigidBody;
    /// The turning model: the first child.
    engine::OptRef<engine::Transform> mesh;
    float rotTime = 100.0f;
    glm::vec3 lastPos{0.0f};
    glm::vec3 targetPos{0.0f};
    engine::OptRef<TorqaCanvas> torqaCanvas;
    int modifierMoveHorizontal = 0;
    int modifierMoveVertical = 0;
    /// The steering target: the last top it clashed with, or one drawn at random.
    engine::OptRef<Torqa_Rondix> lastHitTorqa;
    /// The last top it clashed with, kept apart from the target: only it is credited with this
    /// top's death.
    engine::OptRef<Torqa_Rondix> lastClashTorqa;
    /// The full-power effect under the top.
    engine::OptRef<engine::GameObject> maxVfx;
    float minDistance = 50.0f;
    float maxDistance = 100.0f;
    float rotationDrag = 0.75f;
    bool canShoot = true;
    float brakeForce = 5.0f;
    bool CanUseSkill = false;
    /// Unit vector towards the steering target.
    glm::vec3 direction{0.0f};
    float distance = 0.0f;
    CurrentState currentState = CurrentState::Idle;
    PowerUp::POWER_UP_TYPE currentPowerUp = PowerUp::POWER_UP_TYPE::NONE;
    bool debugGizmo = true;
    float timeToDirectionChange = 1.0f;
    glm::vec3 randomDirection{0.0f};
    float lastDirectionChange = 0.0f;
    /// Ticks towards the next retarget.
    float ticker = 0.0f;
    /// Ticks of warm-up so far.
    float alreadyCollideTicker = 0.0f;
    /// The warm-up is over: the top steers at its target and pushes with the full factor.
    bool alreadyCollide = false;
    /// A clash happened in the current retarget window.
    bool isCollide = false;
    float isCollideTicker = 0.0f;
    /// A bot's warm-up reset counter and its limit (100 to 199).
    float tickerEnemy = 0.0f;
    float maxTickerEnemy = 0.0f;
    /// The spinning sound.
    engine::OptRef<engine::AudioSource> audio;
    /// The skin layer: the second child.
    engine::OptRef<engine::MeshRenderer> customMaterial;
    engine::OptRef<engine::GameObject> customMaterialGO;
    /// A bot at full power from the start.
    bool isBoss = false;
    /// Ticks until a clash during the warm-up ends it; 0 when none is pending.
    int clashWarmUpLeft = 0;

    void Start() override;
    /// The model's turn, drawn per frame.
    void Update() override;
    /// One tick of the top's rules.
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Configures a match top; `torqaType` is set before.
    void SetData(std::shared_ptr<P_Torqa_Rondix> record, std::string participant, engine::OptRef<TorqaCanvas> canvas,
                 engine::Color color, float bSpeed, float mSpeed, float bBounce, float mBounce);
    /// The player's skin on the player's and the display top; a bot's skin layer is hidden.
    void SetTexture();
    /// Shows or hides the full-power effect; showing it reports the analytics event.
    void SetActiveMaxParticle(bool active);
    /// Aims `direction` at the target: the last clash partner once warmed up, else the start point.
    void GetDIrection();
    /// Pushes the top forward with `speed`, as a force over the next tick.
    void TorqaMoveToTarget();
    /// Knocks the top out of the match: credits its last clash partner, books the elimination and
    /// hides the top. Nothing outside a match or when the top is hidden.
    void Death();
    /// Credits a kill: the top grows; the player's earns experience and bits.
    void AddPoin();

private:
    void Steer();
    void PlayMatchTick();
    void Clash(const engine::Collision& collision, Torqa_Rondix& other);
    void ApplyConstraints(bool inMatch);
    bool InMatch() const;
};
ENGINE_FIELDS(Torqa_Rondix, torqaType, id, speed, baseSpeed, maxSpeed, bounce, baseBounce, maxBounce, defaultMaxBounce,
              spinPowerIncrement, defaultSize, clashVfxId, trailVfxId, maxVfxId, rotTime, minDistance, maxDistance,
              rotationDrag, canShoot, brakeForce, debugGizmo, timeToDirectionChange)

} // namespace arena
