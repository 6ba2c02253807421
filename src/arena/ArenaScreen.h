#pragma once
#include <string>

#include "arena/AudioManager_Rondix.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class Component;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace arena {

// What the arena's screens share: label texts, showing parts, button feedback and where their
// sequences run.

/// The text of an arena label key; the key itself when there is no such row or no tables.
std::string ArenaLabel(const std::string& key);
/// Writes a label the template may leave out.
void SetText(const engine::OptRef<engine::Text>& label, std::string text);
/// Shows or hides a part the template may leave out.
void SetShown(const engine::OptRef<engine::GameObject>& object, bool shown);
void SetShown(const engine::OptRef<engine::Image>& image, bool shown);
/// A button's feedback: the 30 ms pulse (when vibration is on), then `sound`.
void ButtonFeedback(AudioManager_Rondix::SFX_CLIP sound);
/// The same in the other order, as the advert buttons give it.
void SoundThenPulse(AudioManager_Rondix::SFX_CLIP sound);
void PlaySound(AudioManager_Rondix::SFX_CLIP sound);
/// Plays `state` when the animator has it.
void PlayState(const engine::OptRef<engine::Animator>& animator, const char* state);
/// A design event (a name and a number) for the analytics service.
void DesignEvent(const std::string& name, double value);
/// Starts a screen's sequence on the arena's controller, so that it runs to its end when the
/// screen is hidden meanwhile; on `screen` itself when no arena runs (a screen shown alone).
engine::RoutineHandle StartOnController(engine::Component& screen, engine::Routine routine, std::string group);

} // namespace arena
