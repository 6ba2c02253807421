#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

/// A clip known to a backend; 0 is none. Numbers are never reused within a process.
using ClipId = std::uint32_t;
/// One audio source's voice: its main clip and the one-shots played on it.
using VoiceId = std::uint32_t;

/// What plays sounds: SDL_mixer in a window, a recorder headless. The audio system owns one and
/// is its only caller; calls with unknown ids do nothing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Takes a clip's file bytes; 0 when they cannot be played (reason logged by the caller).
    virtual ClipId Load(std::string_view name, const unsigned char* bytes, std::size_t size, float seconds) = 0;
    virtual void Unload(ClipId clip) = 0;
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;
    /// Replaces the voice's main clip, from its start.
    virtual void Play(VoiceId voice, ClipId clip, bool loop) = 0;
    /// Plays over whatever the voice plays, at `volumeScale` times the voice's volume.
    virtual void PlayOneShot(VoiceId voice, ClipId clip, float volumeScale) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    /// Ends everything the voice plays.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetMute(VoiceId voice, bool mute) = 0;
    /// Something of the voice is sounding (paused sounds do not count).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Real time passed since the last call (the recorder keeps its clock with it).
    virtual void Advance(double seconds) { (void)seconds; }
};

/// SDL_mixer on the default output device; null when no device opens.
std::unique_ptr<AudioBackend> CreateSdlMixerAudio();

} // namespace engine
