/*
 * Small helpers the arena's screens call so that they need not test for missing parts themselves.
 * Each looks up the singleton or service it needs at the moment of the call and keeps nothing
 * between calls. When that object is absent, the helper does nothing or falls back: a label shows
 * its key, and a sequence runs on the screen itself.
 */
#include "arena/ArenaScreen.h"

#include "arena/DatabaseManager_Rondix.h"
#include "arena/GameManager_Rondix.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Analytics.h"
#include "engine/device/OutsideServices.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"

namespace arena {

std::string ArenaLabel(const std::string& key) {
    const engine::Ref<DatabaseManager_Rondix> database = FindSingleton<DatabaseManager_Rondix>();
    return database ? database->uis.GetContentByName(key) : key;
}

void SetText(const engine::OptRef<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown) {
    // SetActive is called only on a change, so a screen may repeat the same state as often as it
    // likes.
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

void SetShown(const engine::OptRef<engine::Image>& image, bool shown) {
    if (image && image->GetGameObject().ActiveSelf() != shown) image->GetGameObject().SetActive(shown);
}

void PlaySound(AudioManager_Rondix::SFX_CLIP sound) {
    if (const engine::Ref<AudioManager_Rondix> audio = FindSingleton<AudioManager_Rondix>()) audio->PLaySfx(sound);
}

void ButtonFeedback(AudioManager_Rondix::SFX_CLIP sound) {
    // The pulse and the sound are independent: without a controller the sound is still requested.
    if (const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>()) game->Vibrate(true);
    PlaySound(sound);
}

void SoundThenPulse(AudioManager_Rondix::SFX_CLIP sound) {
    PlaySound(sound);
    if (const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>()) game->Vibrate(true);
}

void PlayState(const engine::OptRef<engine::Animator>& animator, const char* state) {
    if (animator && animator->HasState(state)) animator->Play(state);
}

void DesignEvent(const std::string& name, double value) {
    if (engine::OutsideServices* services = engine::OutsideServices::Current()) services->GetAnalytics().DesignEvent(name, value);
}

engine::RoutineHandle StartOnController(engine::Component& screen, engine::Routine routine, std::string group) {
    const engine::Ref<GameManager_Rondix> game = FindSingleton<GameManager_Rondix>();
    // The controller must be active as well as present, otherwise the screen hosts the sequence.
    // The routine is moved in only one of the two branches, because the first one returns.
    if (game && game->GetGameObject().ActiveInHierarchy()) return game->StartRoutine(std::move(routine), std::move(group));
    return screen.StartRoutine(std::move(routine), std::move(group));
}

} // namespace arena
