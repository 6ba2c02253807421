/*
 * Runs one spinning top, whether steered by the player or by the bot logic. SetData gives it
 * speeds, bounce and effects; the fixed tick then builds spin power, moves the top and keeps it
 * upright, while Update only turns the model. Collisions become a Clash with another top or a
 * Death at the boundary. A clash empties the power and records the opponent, which later ticks
 * chase and Death credits with the kill. The top's type has to be set before SetData and Start,
 * because both branch on it.
 */
#include "arena/Torqa_Rondix.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "arena/ArenaMatchRules.h"
#include "arena/AudioManager_Rondix.h"
#include "arena/GUtil_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/MatchEvent.h"
#include "arena/Orvex_Rondix.h"
#include "arena/P_Torqa_Rondix.h"
#include "arena/ResourceManager_Rondix.h"
#include "arena/SDKController.h"
#include "arena/TorqaCanvas.h"
#include "arena/UIGameplayMenu.h"
#include "arena/UIManager_Rondix.h"
#include "arena/UIResult.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/io/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/template/Template.h"

namespace arena {

namespace {

using engine::RigidbodyConstraints;

constexpr const char* TOP_TAG = "torqa";
constexpr const char* BOUND_TAG = "Bound";
constexpr const char* POWER_UP_TAG = "PowerUp";
/// The model turns 45 x `rotTime` degrees a second: 450 at no power, 4500 at full power.
constexpr float TURN_DEGREES = 45.0f;
constexpr float IDLE_TURN_DEGREES_PER_SECOND = 450.0f;
/// The joystick's velocity is the axes times `speed` times this, times the tick.
constexpr float JOYSTICK_SPEED = 4.0f;
constexpr float TRAIL_SCALE = 1.0f / 3.0f;

const glm::vec3 UP(0.0f, 1.0f, 0.0f);

// Death only hides a top, so a held reference does not tell whether it is still in play; the
// active flag does.
bool IsActive(const engine::OptRef<Torqa_Rondix>& top) { return top && top->GetGameObject().ActiveInHierarchy(); }

// An effect template under the top at its origin, scaled by `scale`; null when it does not ship.
engine::Ref<engine::GameObject> AttachEffect(Torqa_Rondix& top, const std::string& path, float scale) {
    engine::Transform& place = top.GetTransform();
    const engine::Ref<engine::GameObject> effect =
        GUtil_Rondix::InstantiateAt(GUtil_Rondix::LoadIfShipped(path), place.GetPosition(), engine::Ref<engine::Transform>(place));
    // Multiplies the template's own scale instead of replacing it: a trail made at 1.5 ends up at
    // 0.5 with TRAIL_SCALE.
    if (effect) effect->GetTransform().localScale *= scale;
    return effect;
}

} // namespace

bool Torqa_Rondix::InMatch() const {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    return game && game->isGameplay;
}

void Torqa_Rondix::Start() {
    rigidBody = GetGameObject().GetComponent<engine::Rigidbody>();
    // The model is found as the first child and the skin layer, in SetTexture, as the second.
    // Reordering the children would spin or texture the wrong object.
    mesh = GetTransform().GetChild(0);
    killed = 0;
    currentState = CurrentState::Idle;
    CanUseSkill = false;
    // The top stays fixed in place until the first match tick, when ApplyConstraints frees its
    // movement.
    if (rigidBody) rigidBody->constraints = RigidbodyConstraints::FREEZE_ALL;
    audio = GetGameObject().AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    audio->loop = true;
    if (const engine::Ref<AudioManager_Rondix> sounds = AudioManager_Rondix::Instance()) {
        audio->clip = sounds->GetClip(AudioManager_Rondix::SFX_CLIP::SPINNING);
        // The spinning hum follows the effects switch, as every other arena effect does.
        if (sounds->audioSourceSfx) audio->mute = sounds->audioSourceSfx->mute;
    }
    // Spin power, from 0 to 1, doubles as the volume, and FixedUpdate keeps the two equal. A clash
    // therefore silences the hum, which swells again as power returns.
    audio->SetVolume(currentSpinPower);
    audio->Play();
    SetTexture();
}

void Torqa_Rondix::SetTexture() {
    if (!customMaterialGO) {
        if (const engine::Ref<engine::Transform> layer = GetTransform().GetChild(1)) {
            customMaterialGO = engine::Ref<engine::GameObject>(layer->GetGameObject());
            customMaterial = layer->GetGameObject().GetComponent<engine::MeshRenderer>();
        }
    }
    if (!customMaterialGO) return;
    // Bots never wear the player's skin, so their layer is hidden before the equipped skin is
    // looked up.
    if (torqaType == Enums_Rondix::TorqaType::Enemy) {
        customMaterialGO->SetActive(false);
        return;
    }
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    const engine::Ref<ResourceManager_Rondix> resources = ResourceManager_Rondix::Instance();
    if (!game || !resources) return;
    const auto texture = resources->GetCustomTexture(game->skinEquipped);
    if (customMaterial && texture) customMaterial->material.texture = *texture;
    // DEFAULT has no texture of its own, so the layer is hidden and the model beneath shows.
    customMaterialGO->SetActive(game->skinEquipped != ResourceManager_Rondix::CUSTOM_TEXTURE::DEFAULT);
}

void Torqa_Rondix::SetData(std::shared_ptr<P_Torqa_Rondix> record, std::string participant,
                           engine::OptRef<TorqaCanvas> canvas, engine::Color color, float bSpeed, float mSpeed,
                           float bBounce, float mBounce) {
    pTorqa = std::move(record);
    participantName = std::move(participant);
    torqaCanvas = canvas;
    if (torqaCanvas) torqaCanvas->SetData(participantName, color);
    colorParticipant = color;
    const std::string family = pTorqa ? pTorqa->headerId() : std::string();
    clashVfxId = "VFX_CLASH_" + family;
    trailVfxId = "VFX_TRAIL_" + family;
    maxVfxId = "VFX_MAX_" + family;
    killed = 0;
    // PlayMatchTick overwrites speed and bounce with the base or the max value on every match
    // tick. A lasting change therefore has to go into the base or max fields, as one made to speed
    // or bounce is gone a tick later.
    speed = baseSpeed = defaultSpeed = bSpeed;
    maxSpeed = defaultMaxSpeed = mSpeed;
    bounce = baseBounce = defaultBounce = bBounce;
    maxBounce = defaultMaxBounce = mBounce;
    spinPowerIncrement = 100.0f;
    defaultSize = 1.0f;
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    // Drawn for the player's top too, although only bots use it. Skipping the draw for some tops
    // would shift the later numbers of the match's generator.
    maxTickerEnemy = game ? static_cast<float>(game->matchRandom.Range(100, 200)) : 100.0f;
    if (torqaType == Enums_Rondix::TorqaType::Enemy) {
        // At levels 5, 10, 15 ... every bot is a boss.
        isBoss = game && game->LevelPlayer() % 5 == 0;
    } else if (torqaType == Enums_Rondix::TorqaType::Player) {
        if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance(); ui && ui->uiGameplay) ui->uiGameplay->SetKillCount(0);
    }
    const std::string effects = game ? game->TORQA_VFX_PREFAB_PATH : std::string("Rondix/Prefabs/VFX/");
    // Each call attaches another trail and max effect, so SetData is meant to run once per top.
    AttachEffect(*this, effects + trailVfxId, TRAIL_SCALE);
    maxVfx = AttachEffect(*this, effects + maxVfxId, 1.0f);
    isCollide = false;
    isCollideTicker = 0.0f;
}

void Torqa_Rondix::SetActiveMaxParticle(bool active) {
    // The match tick calls this every time, so only a change may pass: a top that stays at full
    // power for 300 ticks sends one event and is counted once. Without a max effect there is no
    // state to compare, and nothing is sent or counted.
    if (!maxVfx || maxVfx->ActiveSelf() == active) return;
    maxVfx->SetActive(active);
    if (!active) return;
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (!game) return;
    SDKController::SendFacebookAnalytic("Max Spinning Power", "LevelPlayer", std::int64_t{game->LevelPlayer()});
    if (torqaType == Enums_Rondix::TorqaType::Player && InMatch()) game->CountMaxSpinPower();
}

void Torqa_Rondix::Update() {
    if (!mesh) return;
    const float degreesPerSecond = InMatch() ? TURN_DEGREES * rotTime : IDLE_TURN_DEGREES_PER_SECOND;
    const float degrees = engine::Time::DeltaTime() * degreesPerSecond;
    if (degrees == 0.0f) return;
    // About the downward axis: clockwise seen from above.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), -UP);
    // Multiplying on the right turns the model about its own axis, on top of the rotation it
    // already has. The skin layer is a separate child and gets the same turn, or it would slip
    // against the model.
    mesh->localRotation = mesh->localRotation * turn;
    if (customMaterialGO) {
        engine::Transform& layer = customMaterialGO->GetTransform();
        layer.localRotation = layer.localRotation * turn;
    }
}

void Torqa_Rondix::FixedUpdate() {
    const bool inMatch = InMatch();
    if (inMatch) PlayMatchTick();
    // Runs outside a match as well, so that the tops freeze again on the first tick after play
    // ends.
    ApplyConstraints(inMatch);
    // Only the turn about the vertical axis stays.
    const glm::vec3 forward = GetTransform().GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The heading is taken from the forward vector and the tilt is dropped: forward (1, 0, 0)
    // gives atan2(1, 0), a yaw of 90 degrees, and the rebuilt rotation faces the same way.
    const float yaw = std::atan2(forward.x, forward.z);
    const glm::quat upright = glm::angleAxis(yaw, UP);
    if (GetTransform().GetRotation() != upright) GetTransform().SetRotation(upright);
    if (audio) audio->SetVolume(currentSpinPower);
}

void Torqa_Rondix::PlayMatchTick() {
    engine::Input& input = engine::Engine::Current()->GetInput();
    if (input.TouchCount() > 0 || input.GetMouseButton(0)) {
        moveHorizontal = -input.GetAxis("HorizontalTorqaKey");
        moveVertical = -input.GetAxis("VerticalTorqaKey");
    }
    // Power 0 gives 10, 0.5 gives 55 and 1 gives 100; Update turns 55 into 45 x 55 = 2475 degrees
    // a second.
    rotTime = currentSpinPower * 90.0f + 10.0f;

    // Counts down only after a clash during the warm-up, and ends the warm-up on reaching zero. At
    // zero the first test stops the decrement, so the counter cannot go negative.
    if (clashWarmUpLeft > 0 && --clashWarmUpLeft == 0) alreadyCollide = true;

    // With an increment of 100 the step is 0.01, so an ordinary top needs a hundred ticks from
    // empty to full. The tick that reaches 1 still sets the base values; the max values follow on
    // the next. A boss skips the build-up and is back at full power on the tick after a clash.
    if (!isBoss && currentSpinPower < 1.0f) {
        const float step = spinPowerIncrement / 10000.0f;
        currentSpinPower += step;
        // A hundred steps of 0.01 add up to just under 1 in single precision: within half a step
        // of full counts as full.
        if (currentSpinPower > 1.0f - 0.5f * step) currentSpinPower = 1.0f;
        SetActiveMaxParticle(false);
        speed = baseSpeed;
        bounce = baseBounce;
    } else {
        SetActiveMaxParticle(true);
        currentSpinPower = 1.0f;
        speed = maxSpeed;
        bounce = maxBounce;
    }

    if (torqaType == Enums_Rondix::TorqaType::Enemy) {
        // After a clash a bot stops steering, so the knock can carry it. The retarget step below
        // lifts the pause; its ticker is not restarted by a clash, so the pause lasts at most
        // RETARGET_TICKS.
        if (!isCollide) Steer();
        tickerEnemy += 1.0f;
        if (tickerEnemy >= maxTickerEnemy) {
            tickerEnemy = 0.0f;
            alreadyCollide = false;
        }
    } else if (torqaType == Enums_Rondix::TorqaType::Player) {
        if (!alreadyCollide) {
            // During the warm-up the player's top heads for the start point like a bot.
            Steer();
        } else if (!isCollide) {
            // Axis 1 at speed 10 with a tick of 0.02 gives 10 x 4 x 0.02 = 0.8. This replaces the
            // body's velocity instead of adding to it, and the zero in the middle removes vertical
            // motion too.
            const glm::vec3 v = glm::vec3(moveHorizontal, 0.0f, moveVertical) * speed * JOYSTICK_SPEED * engine::Time::DeltaTime();
            if (Orvex_Rondix::isDebugBuild)
                Orvex_Rondix::Log("(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")");
            // A released joystick leaves the top to coast.
            if (v != glm::vec3(0.0f) && rigidBody) rigidBody->SetVelocity(v);
        }
        if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance(); ui && ui->uiGameplay)
            ui->uiGameplay->SetSpinPower(currentSpinPower);
    }

    ticker += 1.0f;
    if (ticker >= RETARGET_TICKS) {
        ticker = 0.0f;
        isCollide = false;
        // A target still in play is kept, so a bot goes on chasing the top it last struck. Only a
        // missing or hidden one is replaced by a random draw.
        if (!IsActive(lastHitTorqa)) {
            const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
            const engine::Ref<Torqa_Rondix> drawn = game ? game->GetRandomTorqaOnArena() : engine::Ref<Torqa_Rondix>();
            // Drawing itself would leave the top with no direction to go, so the old target stays
            // until the next attempt. An empty draw clears the target.
            if (drawn.Get() != this) lastHitTorqa = drawn;
        }
    }
    // The counter is never reset: once at 100, a bot's cleared warm-up flag is set again at once.
    if (!alreadyCollide) {
        alreadyCollideTicker += 1.0f;
        if (alreadyCollideTicker >= WARM_UP_TICKS) alreadyCollide = true;
    }
}

void Torqa_Rondix::ApplyConstraints(bool inMatch) {
    if (!rigidBody) return;
    const RigidbodyConstraints wanted = inMatch ? RigidbodyConstraints::FREEZE_ROTATION : RigidbodyConstraints::FREEZE_ALL;
    if (rigidBody->constraints != wanted) rigidBody->constraints = wanted;
}

void Torqa_Rondix::Steer() {
    // The top faces the direction found in the previous tick and pushes forward.
    if (direction != glm::vec3(0.0f)) GetTransform().LookAt(GetTransform().GetPosition() + direction, UP);
    // Runs after the turn, so the result is used on the next tick. When the direction is zero the
    // turn is skipped, as looking at its own position gives no heading.
    GetDIrection();
    TorqaMoveToTarget();
}

void Torqa_Rondix::GetDIrection() {
    glm::vec3 target;
    if (alreadyCollide) {
        // Without a target the top keeps its last direction until the next retarget.
        if (!lastHitTorqa) return;
        target = lastHitTorqa->GetTransform().GetPosition();
    } else {
        const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
        target = game ? game->startPoin : glm::vec3(0.0f);
    }
    const glm::vec3 offset = target - GetTransform().GetPosition();
    distance = glm::length(offset);
    // A target at (3, 0, 4) from the top gives distance 5 and direction (0.6, 0, 0.8). At distance
    // 0 the division is avoided and the direction is zero.
    direction = distance > 0.0f ? offset / distance : glm::vec3(0.0f);
}

void Torqa_Rondix::TorqaMoveToTarget() {
    CanUseSkill = false;
    // The force acts along the top's own forward axis, so the facing set in Steer is what decides
    // where it goes.
    if (rigidBody) rigidBody->AddRelativeForce({0.0f, 0.0f, speed}, engine::ForceMode::FORCE);
}

void Torqa_Rondix::OnCollisionEnter(const engine::Collision& collision) {
    // A hidden top still hears the rest of the step in which it died.
    if (torqaType == Enums_Rondix::TorqaType::None || !GetGameObject().ActiveInHierarchy() || !collision.gameObject) return;
    engine::RaycastHit hit;
    const engine::Transform& self = GetTransform();
    // A contact counts only if a ray along the top's forward axis meets something. What the ray
    // met is not read; the collision's own object decides between clash and death.
    if (!engine::Physics::Raycast(self.GetPosition(), self.Forward(), hit, std::numeric_limits<float>::infinity(),
                                  engine::Ref<engine::Rigidbody>(rigidBody)))
        return;
    const std::string& tag = collision.gameObject->tag;
    if (tag == TOP_TAG) {
        if (const engine::Ref<Torqa_Rondix> other = collision.gameObject->GetComponent<Torqa_Rondix>()) Clash(collision, *other);
    } else if (tag == BOUND_TAG) {
        Death();
    }
}

void Torqa_Rondix::Clash(const engine::Collision& collision, Torqa_Rondix& other) {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (const engine::Ref<AudioManager_Rondix> sounds = AudioManager_Rondix::Instance())
        sounds->PLaySfx(AudioManager_Rondix::SFX_CLIP::CLASH);
    isCollide = true;
    const glm::vec3 at = GetTransform().GetPosition();
    if (game) game->SpawnParticle(GameManager_Rondix::PARTICLE_TYPE::CLASH, engine::Ref<Torqa_Rondix>(*this), at.x, at.y, at.z);
    // Only this top loses its power here. Its bounce still holds the value of the last tick, so
    // the push below keeps full strength when the clash came at full power.
    currentSpinPower = 0.0f;
    if (collision.rigidbody) {
        const float factor = alreadyCollide ? ArenaMatchRules::CLASH_FACTOR : ArenaMatchRules::WARM_UP_CLASH_FACTOR;
        // The push scales with this top's bounce: full power knocks harder.
        const glm::vec3 push =
            ArenaMatchRules::ClashPush(collision.GetContact(0).normal, collision.rigidbody->GetVelocity(), factor * bounce);
        collision.rigidbody->AddForce(push, engine::ForceMode::FORCE);
    }
    // The zero test keeps a second clash in the warm-up from restarting the countdown.
    if (!alreadyCollide && clashWarmUpLeft == 0) clashWarmUpLeft = CLASH_WARM_UP_TICKS;
    // Two records of the same opponent: the first is the steering target and may later be replaced
    // by a random draw, the second changes only in a clash and decides who gets the kill.
    lastHitTorqa = engine::Ref<Torqa_Rondix>(other);
    lastClashTorqa = engine::Ref<Torqa_Rondix>(other);
    if (torqaType == Enums_Rondix::TorqaType::Player && game) {
        if (game->mainCamera) game->mainCamera->DoShake();
        game->Vibrate(false);
    }
    if (game) game->ReportMatchEvent(MatchEvent::KIND::CLASH, participantName, other.participantName);
}

void Torqa_Rondix::OnTriggerEnter(engine::Collider& other) {
    // An object with the tag but no PowerUp component is ignored.
    if (!GetGameObject().ActiveInHierarchy() || other.GetGameObject().tag != POWER_UP_TAG) return;
    if (const engine::Ref<PowerUp> powerUp = other.GetGameObject().GetComponent<PowerUp>())
        powerUp->SetPowerUp(engine::Ref<Torqa_Rondix>(*this));
}

void Torqa_Rondix::Death() {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    // The top is hidden further down, so a second boundary contact in the same step stops here and
    // the death is booked once.
    if (!game || !game->isGameplay || !GetGameObject().ActiveInHierarchy()) return;
    const engine::Ref<Torqa_Rondix> self(*this);
    const glm::vec3 at = GetTransform().GetPosition();
    game->SpawnParticle(GameManager_Rondix::PARTICLE_TYPE::DEATH, self, at.x, at.y, at.z);
    // Only a top still in play that clashed with this one made the kill.
    const engine::Ref<Torqa_Rondix> killer =
        IsActive(lastClashTorqa) && lastClashTorqa.Get() != this ? engine::Ref<Torqa_Rondix>(lastClashTorqa) : engine::Ref<Torqa_Rondix>();
    // There is no time limit on the credit: the last clash counts however long ago it was. If that
    // opponent is already out, nobody scores and the event carries an empty killer name.
    if (killer) killer->AddPoin();
    const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance();
    if (ui && killer && torqaType == Enums_Rondix::TorqaType::Player) {
        if (ui->uiResult) ui->uiResult->SetKillBy(killer->participantName);
        if (ui->uiGameplay) ui->uiGameplay->ShowKilledByName(killer->participantName);
    }
    if (ui && ui->uiGameplay && killer && killer->torqaType == Enums_Rondix::TorqaType::Player)
        ui->uiGameplay->ShowKillName(participantName);
    // The number is the tops left without this one: with 8 participants listed it is 7.
    game->ReportMatchEvent(MatchEvent::KIND::DEATH, participantName, killer ? killer->participantName : std::string(),
                           static_cast<int>(game->torqaParticipants.size()) - 1);
    // Hidden before the elimination is booked, so the camera moves on to a top still in play.
    GetGameObject().SetActive(false);
    game->TorqaDeath(self);
}

void Torqa_Rondix::AddPoin() {
    killed += 1;
    // Growth is added, not multiplied, so three kills add three times KILL_GROWTH. Bots grow as
    // well; the rewards below are for the player only.
    GetTransform().localScale += glm::vec3(ArenaMatchRules::KILL_GROWTH);
    if (torqaType != Enums_Rondix::TorqaType::Player) return;
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (!game) return;
    game->xpGained += ArenaMatchRules::KILL_XP;
    game->bitEarned += ArenaMatchRules::KILL_BITS;
    if (const engine::Ref<UIManager_Rondix> ui = UIManager_Rondix::Instance()) {
        if (ui->uiResult) ui->uiResult->SetKillCount(killed);
        if (ui->uiGameplay) ui->uiGameplay->SetKillCount(killed);
    }
    if (game->mainCamera) game->mainCamera->increment += 2;
    // These two totals live in the game manager and go up by one per kill, while killed starts
    // again at 0 in SetData.
    game->SetKillCount(game->KillCount() + 1);
    game->SetDailyKill(game->DailyKill() + 1);
}

} // namespace arena
