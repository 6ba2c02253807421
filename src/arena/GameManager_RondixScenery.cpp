// The arena controller's scenery: arenas, obstacle sets and weather cached by template name, the
// ambient colours, the ring, power-ups and the queue of clash and death effects.
#include "arena/GameManager_Rondix.h"

#include "arena/AudioManager_Rondix.h"
#include "arena/DatabaseManager_Rondix.h"
#include "arena/DeathRing.h"
#include "arena/GUtil_Rondix.h"
#include "arena/MainCamera_Rondix.h"
#include "arena/Torqa_Rondix.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/template/Template.h"
#include "engine/ui/Animator.h"

namespace arena {

namespace {

// Counted from the last SetActiveObstacle(true): each call cancels the pending wait and starts a
// new one.
constexpr double OBSTACLE_DELAY_SECONDS = 2.0;
/// The ring's holder shrinks by this much every `RING_STEP_SECONDS`.
constexpr float RING_STEP = 0.01f;
constexpr double RING_STEP_SECONDS = 0.01;

glm::vec4 ToVec4(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// Null when there is no database or no stage for the player's level. Callers then return early and
// leave the scenery as it is.
std::shared_ptr<B_Stage_Rondix> CurrentStage(GameManager_Rondix& game) {
    const engine::Ref<DatabaseManager_Rondix> database = DatabaseManager_Rondix::Instance();
    return database ? database->stages.GetStage(game.LevelPlayer()) : nullptr;
}

// Objects are switched off, not destroyed, so ShowCached can bring them back without another load.
void HideAll(const std::map<std::string, engine::Ref<engine::GameObject>>& loaded) {
    for (const auto& [name, object] : loaded)
        if (object) object->SetActive(false);
}

// Shows a cached scenery object at scale 1; false when `name` is not cached.
bool ShowCached(const std::map<std::string, engine::Ref<engine::GameObject>>& loaded, const std::string& name) {
    // An entry that holds an empty reference counts as not cached, which makes the caller load the
    // object again.
    const auto found = loaded.find(name);
    if (found == loaded.end() || !found->second) return false;
    found->second->SetActive(true);
    found->second->GetTransform().localScale = glm::vec3(1.0f);
    return true;
}

engine::Ref<engine::Transform> PlaceOf(const engine::OptRef<engine::Transform>& parent) {
    return parent ? engine::Ref<engine::Transform>(parent) : engine::Ref<engine::Transform>();
}

// Falls back to the world origin when the template sets no holder.
glm::vec3 PositionOf(const engine::OptRef<engine::Transform>& place) { return place ? place->GetPosition() : glm::vec3(0.0f); }

} // namespace

// Home uses entry 0 of both colour lists, while a stage's AmbientId counts from 1: AmbientId 3
// picks index 2. An index that either list lacks changes nothing, so background, light and
// currentAmbient stay in step.
void GameManager_Rondix::SetAmbient(bool isHome) {
    int index = 0;
    if (!isHome) {
        const std::shared_ptr<B_Stage_Rondix> stage = CurrentStage(*this);
        if (!stage) return;
        index = stage->AmbientId() - 1;
    }
    if (index < 0 || index >= static_cast<int>(ambientColor.size()) || index >= static_cast<int>(lightColor.size())) return;
    if (mainCamera && mainCamera->camera) mainCamera->camera->backgroundColor = ToVec4(ambientColor[index]);
    if (gameLighting) gameLighting->color = ToVec4(lightColor[index]);
    currentAmbient = static_cast<AMBIENT>(index);
}

void GameManager_Rondix::SetActiveObstacle(bool isActive) {
    // A show still waiting from an earlier call would otherwise switch the obstacles back on after
    // they were hidden here.
    StopRoutines("obstacle");
    if (parentObstacle) parentObstacle->GetGameObject().SetActive(false);
    if (isActive) StartRoutine(ShowObstacles(), "obstacle");
}

engine::Routine GameManager_Rondix::ShowObstacles() {
    const engine::Ref<GameManager_Rondix> self(this);
    co_await engine::WaitForSeconds(OBSTACLE_DELAY_SECONDS);
    if (self->parentObstacle) self->parentObstacle->GetGameObject().SetActive(true);
    // The name is read after the wait, so it follows whatever obstacle set LoadScenery has made
    // current by then. The animator has to own a state named after the set plus "_spawn".
    if (self->currentAnimatorObstacle) self->currentAnimatorObstacle->Play(self->currentObstacle + "_spawn");
}

void GameManager_Rondix::LoadArena() {
    // Only one load may run at a time, since both would write currentArena, currentObstacle and
    // the caches.
    engine::StopRoutine(iLoadArena);
    iLoadArena = StartRoutine(LoadScenery(), "arena");
}

// Arena and obstacles are compared separately with what is current, so a stage that shares one of
// them with the previous stage swaps only the other. Old objects are hidden before the new one is
// shown or loaded, and each loaded object enters its cache for the next visit.
engine::Routine GameManager_Rondix::LoadScenery() {
    const engine::Ref<GameManager_Rondix> self(this);
    const std::shared_ptr<B_Stage_Rondix> stage = CurrentStage(*self);
    if (!stage) co_return;
    const std::string arenaId = "AR" + GUtil_Rondix::ThreeDigits(stage->ArenaId());
    const std::string obstacleId = "Obstacle_" + GUtil_Rondix::ThreeDigits(stage->ObstacleId());

    if (arenaId != self->currentArena) {
        self->currentArena = arenaId;
        HideAll(self->loadedArena);
        co_await engine::WaitForFixedUpdate();
        if (!ShowCached(self->loadedArena, arenaId)) {
            auto load = std::make_shared<GUtil_Rondix::AssetLoad>();
            co_await GUtil_Rondix::LoadAssetAsync(ARENA_PREFAB_PATH + arenaId, load);
            if (const engine::Ref<engine::GameObject> made =
                    GUtil_Rondix::InstantiateAt(load->Asset(), PositionOf(self->parentArena), PlaceOf(self->parentArena))) {
                made->GetTransform().localScale = glm::vec3(1.0f);
                self->loadedArena[arenaId] = made;
            }
        }
        // Inside the branch, so moving to a stage with the same arena does not call ChangeBgm.
        if (const engine::Ref<AudioManager_Rondix> audio = AudioManager_Rondix::Instance()) audio->ChangeBgm();
    }

    if (obstacleId != self->currentObstacle) {
        self->currentObstacle = obstacleId;
        HideAll(self->loadedObstacle);
        co_await engine::WaitForFixedUpdate();
        if (ShowCached(self->loadedObstacle, obstacleId)) {
            // ShowObstacles plays the spawn animation through this pointer, so it has to follow
            // the set being shown.
            self->currentAnimatorObstacle = self->loadedObstacle[obstacleId]->GetComponent<engine::Animator>();
        } else {
            auto load = std::make_shared<GUtil_Rondix::AssetLoad>();
            co_await GUtil_Rondix::LoadAssetAsync(OBSTACLE_PREFAB_PATH + obstacleId, load);
            // The set is parented to the obstacle holder, which SetActiveObstacle switches on and
            // off, but takes its position from the arena holder.
            if (const engine::Ref<engine::GameObject> made =
                    GUtil_Rondix::InstantiateAt(load->Asset(), PositionOf(self->parentArena), PlaceOf(self->parentObstacle))) {
                self->currentAnimatorObstacle = made->GetComponent<engine::Animator>();
                self->loadedObstacle[obstacleId] = made;
            }
        }
    }

    // Ambient and weather are applied even when arena and obstacles stayed the same, because two
    // stages may differ in these alone.
    co_await engine::WaitForFixedUpdate();
    self->SetAmbient(false);
    self->LoadWeather();
}

void GameManager_Rondix::LoadWeather() { StartRoutine(ShowWeather(), "weather"); }

// Works like the arena step but compares nothing first: the weather is hidden and shown again on
// each call, from the cache where possible. currentWeather is updated only after the load has
// ended.
engine::Routine GameManager_Rondix::ShowWeather() {
    const engine::Ref<GameManager_Rondix> self(this);
    const std::shared_ptr<B_Stage_Rondix> stage = CurrentStage(*self);
    if (!stage) co_return;
    const int weather = stage->WeatherId();
    const std::string weatherId = "VFX_WEATHER_" + GUtil_Rondix::ThreeDigits(weather);
    HideAll(self->loadedWeather);
    co_await engine::WaitForFixedUpdate();
    if (!ShowCached(self->loadedWeather, weatherId)) {
        auto load = std::make_shared<GUtil_Rondix::AssetLoad>();
        co_await GUtil_Rondix::LoadAssetAsync(self->TORQA_VFX_PREFAB_PATH + weatherId, load);
        if (const engine::Ref<engine::GameObject> made =
                GUtil_Rondix::InstantiateAt(load->Asset(), PositionOf(self->parentWeather), PlaceOf(self->parentWeather))) {
            made->GetTransform().localScale = glm::vec3(1.0f);
            self->loadedWeather[weatherId] = made;
        }
    }
    self->currentWeather = static_cast<WEATHER>(weather);
}

// The ring is created on the first call and reused afterwards.
void GameManager_Rondix::ResetDeathRing() {
    if (!deathRing) {
        const engine::Ref<engine::GameObject> ring = GUtil_Rondix::InstantiateAt(
            GUtil_Rondix::LoadIfShipped(TORQA_VFX_PREFAB_PATH + "VFX_DEATHRING"), PositionOf(deathRingParent), PlaceOf(deathRingParent));
        if (ring) {
            deathRing = ring;
            deathRingAnimator = ring->GetComponent<engine::Animator>();
            // Stopped until the match plays the shrinking.
            if (deathRingAnimator && deathRingAnimator->HasState("Idle")) deathRingAnimator->Play("Idle");
            // Sets the world position after parenting, so the ring sits at the origin wherever its
            // holder is.
            ring->GetTransform().SetPosition(glm::vec3(0.0f));
        }
    }
    // ShrinkRing scales the holder and not the ring itself, so the holder is what has to return to
    // full size.
    if (deathRingParent) {
        deathRingParent->GetGameObject().SetActive(true);
        deathRingParent->localScale = glm::vec3(1.0f);
    }
    if (deathRing)
        if (const engine::Ref<DeathRing> ring = deathRing->GetComponent<DeathRing>()) ring->ResetShrink();
}

void GameManager_Rondix::SetDeathRing(float size) { StartRoutine(ShrinkRing(size), "ring"); }

// Does one step, waits, then starts itself again through SetDeathRing while the holder is still
// larger than `size`. The step comes before the comparison, so a call made during play shrinks the
// ring at least once. The chain ends at its next step once isGameplay is false.
engine::Routine GameManager_Rondix::ShrinkRing(float size) {
    const engine::Ref<GameManager_Rondix> self(this);
    if (!self->isGameplay || !self->deathRingParent) co_return;
    self->deathRingParent->localScale -= glm::vec3(RING_STEP);
    co_await engine::WaitForSeconds(RING_STEP_SECONDS);
    // Checking x is enough: ResetDeathRing sets all axes to 1 and each step takes the same amount
    // from all three.
    if (self->deathRingParent && self->deathRingParent->localScale.x > size) self->SetDeathRing(size);
}

void GameManager_Rondix::SpawnPowerUp() {
    if (spawnPositionPowerup.empty()) return;
    // Every spawn point can be drawn.
    const int k = matchRandom.Range(0, static_cast<int>(spawnPositionPowerup.size()));
    const engine::Ref<engine::Transform> point = spawnPositionPowerup[static_cast<std::size_t>(k)];
    // Power-ups are parented to their spawn point, so a child means the point is still occupied.
    // The call then spawns nothing and does not try another point.
    if (!point || point->ChildCount() > 0) return;
    // The upper bound is exclusive, as the index draw above relies on, so n is 1 or 2.
    const int n = matchRandom.Range(1, 3);
    const engine::Ref<engine::GameObject> made = GUtil_Rondix::InstantiateAt(
        GUtil_Rondix::LoadIfShipped(POWERUP_PREFAB_PATH + "POWERUP_" + GUtil_Rondix::ThreeDigits(n)), point->GetPosition(), point);
    if (made) powerUpSpawned.push_back(made);
}

void GameManager_Rondix::SpawnParticle(PARTICLE_TYPE type, engine::Ref<Torqa_Rondix> top, float x, float y, float z) {
    // Requests beyond the limit are dropped, not postponed.
    if (spawnParticleQueue.size() >= MAX_QUEUED_PARTICLES) return;
    spawnParticleQueue.push_back(PlayParticle(type, top, {x, y, z}));
}

// The arguments are taken by value because the routine outlives the call that queued it. SPAWN has
// no effect here; CLASH uses the top's own effect, and other types use the death effect.
engine::Routine GameManager_Rondix::PlayParticle(PARTICLE_TYPE type, engine::Ref<Torqa_Rondix> top, glm::vec3 at) {
    const engine::Ref<GameManager_Rondix> self(this);
    if (!top || type == PARTICLE_TYPE::SPAWN) co_return;
    const std::string name = type == PARTICLE_TYPE::CLASH ? top->clashVfxId : std::string("VFX_DEATH");
    auto load = std::make_shared<GUtil_Rondix::AssetLoad>();
    co_await GUtil_Rondix::LoadAssetAsync(self->TORQA_VFX_PREFAB_PATH + name, load);
    const engine::Ref<engine::GameObject> effect = GUtil_Rondix::InstantiateAt(load->Asset(), at);
    if (!effect) co_return;
    if (type == PARTICLE_TYPE::CLASH) {
        // `top` is tested again because the load suspended the routine. A clash stays at the point
        // it was queued with and takes the top's scale only if the effect has children.
        if (effect->GetTransform().ChildCount() > 0 && top) effect->GetTransform().localScale = top->GetTransform().localScale;
    } else if (top) {
        // A death effect moves to where the top is now; the queued point serves only when the top
        // is gone.
        effect->GetTransform().SetPosition(top->GetTransform().GetPosition());
    }
}

} // namespace arena
