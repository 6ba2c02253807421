/*
 * Turns calls on a source into commands for the backend voice it holds while enabled. OnEnable
 * obtains the voice from the audio system and OnDisable gives it back, so voice 0 means that
 * nothing can sound. The play calls warn in that state, while pausing, resuming and stopping
 * quietly do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::SetVolume(float value) { volume = std::clamp(value, 0.0f, 1.0f); }
float AudioSource::GetVolume() const { return std::clamp(volume, 0.0f, 1.0f); }

bool AudioSource::Ready(const char* what) const {
    if (voice != 0 && AudioSystem::Current()) return true;
    LogWarning(DebugName() + ": cannot " + what + " on a disabled audio source");
    return false;
}

void AudioSource::Play() {
    if (!clip) {
        LogWarning(DebugName() + ": Play without a clip");
        return;
    }
    if (!Ready("play")) return;
    AudioSystem& audio = *AudioSystem::Current();
    // Sends pending volume and mute changes first, so the sound does not start with old settings
    // until the next AfterUpdate.
    audio.Apply(*this);
    audio.Backend().Play(voice, clip->Id(), loop);
    paused = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        LogWarning(DebugName() + ": PlayOneShot without a clip");
        return;
    }
    if (!Ready("play")) return;
    AudioSystem& audio = *AudioSystem::Current();
    audio.Apply(*this);
    audio.Backend().PlayOneShot(voice, oneShot->Id(), std::max(0.0f, volumeScale));
}

void AudioSource::Pause() {
    // The flag keeps repeated calls from reaching the backend.
    if (voice == 0 || paused) return;
    AudioSystem::Current()->Backend().Pause(voice);
    paused = true;
}

void AudioSource::UnPause() {
    if (voice == 0 || !paused) return;
    AudioSystem::Current()->Backend().Resume(voice);
    paused = false;
}

void AudioSource::Stop() {
    if (voice == 0) return;
    AudioSystem::Current()->Backend().Stop(voice);
    paused = false;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* audio = AudioSystem::Current();
    return voice != 0 && audio && audio->Backend().IsPlaying(voice);
}

void AudioSource::OnEnable() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    // Has to come first: without a voice, the Play below would be refused by Ready.
    audio->AddSource(*this);
    if (!clip && !clipPath.empty()) clip = AudioClip::Load(clipPath);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (AudioSystem* audio = AudioSystem::Current()) audio->RemoveSource(*this);
}

} // namespace engine
