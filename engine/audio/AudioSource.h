#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class AudioClip;

/// Plays sounds on an object: one main clip (`Play`, looping or not) and any number of
/// one-shots over it. Switching the component or its object off stops all of them. Volume and
/// mute apply to everything it plays, from the next frame or the next play call.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    /// Resource path of a clip to load when the source is enabled without one (templates).
    std::string clipPath;
    bool loop = false;
    float volume = 1.0f;   // 0..1; SetVolume keeps it there
    bool mute = false;
    bool playOnAwake = true;   // play `clip` as soon as the source is enabled

    void SetVolume(float value);
    float GetVolume() const;

    /// Starts `clip` from the beginning; nothing without a clip or while disabled.
    void Play();
    /// Plays `oneShot` once over the main clip at `volumeScale` times the volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    /// Ends the main clip and every one-shot.
    void Stop();
    /// Something of this source is sounding (not while paused).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    bool Ready(const char* what) const;
    VoiceId voice = 0;
    float appliedVolume = 1.0f;
    bool appliedMute = false;
    bool paused = false;
};
ENGINE_FIELDS(AudioSource, clipPath, loop, volume, mute, playOnAwake)

} // namespace engine
