/*
 * Applies a power-up to the top that took it and then removes the pickup from the match.
 * SetPowerUp changes size, speed or bounce, spawns the effect, plays a sound, reports the event
 * and destroys its own object. The game and sound managers may be absent; the change and the
 * removal still happen.
 */
#include "arena/PowerUp.h"

#include <algorithm>

#include "arena/AudioManager_Rondix.h"
#include "arena/GUtil_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "arena/MatchEvent.h"
#include "arena/Torqa_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"

namespace arena {

namespace {

const char* TypeName(PowerUp::POWER_UP_TYPE type) {
    switch (type) {
        case PowerUp::POWER_UP_TYPE::NONE: return "NONE";
        case PowerUp::POWER_UP_TYPE::SIZE: return "SIZE";
        case PowerUp::POWER_UP_TYPE::SPEED: return "SPEED";
        case PowerUp::POWER_UP_TYPE::BOUNCE: return "BOUNCE";
    }
    return "?";
}

} // namespace

void PowerUp::SetPowerUp(engine::Ref<Torqa_Rondix> top) {
    // A rejected call leaves the pickup in the arena. NONE needs a positive value and time too.
    if (!top || value <= 0.0f || time <= 0.0f) return;
    switch (type) {
        case POWER_UP_TYPE::NONE:
            // Kill growth and earlier power-ups are undone.
            top->GetTransform().localScale = glm::vec3(top->defaultSize);
            top->baseSpeed = top->defaultSpeed;
            top->maxSpeed = top->defaultMaxSpeed;
            top->baseBounce = top->defaultBounce;
            top->maxBounce = top->defaultMaxBounce;
            break;
        case POWER_UP_TYPE::SIZE: top->GetTransform().localScale += glm::vec3(value); break;
        case POWER_UP_TYPE::SPEED:
            // Factors compound: a base speed of 10 taken twice at 1.5 becomes 22.5, and NONE sets
            // it back to the default.
            top->baseSpeed *= value;
            top->maxSpeed *= value;
            break;
        case POWER_UP_TYPE::BOUNCE:
            top->baseBounce *= value;
            top->maxBounce *= value;
            break;
    }
    top->currentPowerUp = type;

    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    engine::Transform& place = GetTransform();
    const std::string path = (game ? game->POWERUP_PREFAB_PATH : std::string("Rondix/Prefabs/PowerUp/")) + GetGameObject().name + "_GET";
    // Placed under the pickup's parent, not the pickup, so the effect outlives the Destroy below.
    GUtil_Rondix::InstantiateAt(GUtil_Rondix::LoadIfShipped(path), place.GetPosition(), place.GetParent());
    if (const engine::Ref<AudioManager_Rondix> sounds = AudioManager_Rondix::Instance())
        sounds->PLaySfx(AudioManager_Rondix::SFX_CLIP::SPAWN);
    if (game) {
        // Taken off the list first, so the game does not keep a reference to a destroyed object.
        std::erase(game->powerUpSpawned, engine::Ref<engine::GameObject>(GetGameObject()));
        game->ReportMatchEvent(MatchEvent::KIND::POWER_UP, top->participantName, TypeName(type));
    }
    engine::Destroy(GetGameObject());
}

} // namespace arena
