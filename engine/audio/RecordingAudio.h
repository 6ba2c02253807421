#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// One call the game made on the audio backend, as the recorder keeps it.
struct AudioCall {
    enum class Kind { LOAD, UNLOAD, CREATE_VOICE, DESTROY_VOICE, PLAY, PLAY_ONE_SHOT, PAUSE, RESUME, STOP, SET_VOLUME, SET_MUTE };
    Kind kind = Kind::PLAY;
    VoiceId voice = 0;
    std::string clip;        // clip name, where the call names one
    float value = 0.0f;      // volume or one-shot scale
    bool flag = false;       // loop for PLAY, mute for SET_MUTE
};

/// The headless backend: plays nothing and records every call for tests. Sounds "play" for their
/// clip's length in real time, so IsPlaying answers as it would with a device.
class RecordingAudio final : public AudioBackend {
public:
    ClipId Load(std::string_view name, const unsigned char* bytes, std::size_t size, float seconds) override;
    void Unload(ClipId clip) override;
    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId voice) override;
    void Play(VoiceId voice, ClipId clip, bool loop) override;
    void PlayOneShot(VoiceId voice, ClipId clip, float volumeScale) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetMute(VoiceId voice, bool mute) override;
    bool IsPlaying(VoiceId voice) const override;
    void Advance(double seconds) override;

    const std::vector<AudioCall>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    /// Calls of `kind`, optionally only those naming `clip`.
    std::size_t Count(AudioCall::Kind kind, std::string_view clip = {}) const;
    /// Volume and mute of a voice as last set (1 and false for an unknown voice).
    float VolumeOf(VoiceId voice) const;
    bool MutedOf(VoiceId voice) const;

private:
    struct Clip {
        std::string name;
        double seconds = 0.0;
    };
    struct Voice {
        double mainEnds = 0.0;     // clock time the main clip ends; infinity while looping
        bool mainActive = false;
        std::vector<double> shotEnds;
        bool paused = false;
        float volume = 1.0f;
        bool mute = false;
    };
    std::string NameOf(ClipId clip) const;
    void Record(AudioCall::Kind kind, VoiceId voice, std::string clip = {}, float value = 0.0f, bool flag = false);

    std::vector<AudioCall> calls;
    std::map<ClipId, Clip> clips;
    std::map<VoiceId, Voice> voices;
    VoiceId nextVoice = 1;
    double clock = 0.0;
};

/// Clip numbers for every backend, unique within the process.
ClipId NextClipId();

} // namespace engine
