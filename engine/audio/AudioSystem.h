#pragma once
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioBackend;
class AudioSource;
class RecordingAudio;

/// The engine's audio: SDL_mixer in a window, the recording backend headless (no device is
/// opened) or when no device opens. Owns the loaded clips and a voice per enabled source.
class AudioSystem final : public EngineSystem {
public:
    explicit AudioSystem(bool headless);
    ~AudioSystem() override;
    static AudioSystem* Current();

    void Deliver() override;
    void AfterUpdate() override;
    void OnDestroyed(Object& object) override;

    AudioBackend& Backend() { return *backend; }
    /// The recorder when that is the backend in use, else null.
    RecordingAudio* Recording() { return recording; }

    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    AudioClipRequest LoadClipAsync(std::string_view path);

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    /// Pushes a source's volume and mute to its voice when they changed.
    void Apply(AudioSource& source);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::unique_ptr<AudioBackend> backend;
    RecordingAudio* recording = nullptr;
};

} // namespace engine
