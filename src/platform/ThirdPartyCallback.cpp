/*
 * Puts the push id into the running engine's preferences, replacing any earlier one; with no
 * engine the id is dropped.
 */
#include "platform/ThirdPartyCallback.h"

#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"

void ThirdPartyCallback::StorePushPlayerId(const std::string& playerId) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return;
    engine->GetPrefs().SetString(PUSH_ID_KEY, playerId);
    engine->GetPrefs().Save();
}
