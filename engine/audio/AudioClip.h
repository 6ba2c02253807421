#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

/// A sound loaded from the assets (WAV or Ogg Vorbis, usually under "Audio/"). Clips are shared:
/// loading the same path again gives the same clip while the engine runs.
class AudioClip {
public:
    AudioClip(std::string name, std::string path, ClipId id, int channels, int frequency, std::int64_t samples,
              float seconds)
        : name(std::move(name)), path(std::move(path)), id(id), channels(channels), frequency(frequency),
          samples(samples), seconds(seconds) {}

    /// The file name without folder and extension ("hit_1").
    const std::string& Name() const { return name; }
    /// The resource path it was loaded by.
    const std::string& Path() const { return path; }
    float Length() const { return seconds; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    std::int64_t Samples() const { return samples; }
    ClipId Id() const { return id; }

    /// Loads by resource path; the extension may be left out (".wav" is tried, then ".ogg").
    /// Null, with a warning, when there is no such sound or it cannot be read.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    /// The same, read on the loader thread; done at a later frame's delivery point.
    static class AudioClipRequest LoadAsync(std::string_view path);

private:
    std::string name;
    std::string path;
    ClipId id = 0;
    int channels = 0;
    int frequency = 0;
    std::int64_t samples = 0;
    float seconds = 0.0f;
};

/// An asynchronous clip load: `co_await request.Operation()` in a routine, then `Clip()`.
class AudioClipRequest {
public:
    struct State {
        std::string path;
        AsyncOperation op;
        std::shared_ptr<AudioClip> clip;
    };
    AudioClipRequest() : state(std::make_shared<State>()) {}
    explicit AudioClipRequest(std::shared_ptr<State> s) : state(std::move(s)) {}

    const std::string& Path() const { return state->path; }
    bool IsDone() const { return state->op.IsDone(); }
    /// The clip once done; null while loading or when the load failed.
    std::shared_ptr<AudioClip> Clip() const { return state->clip; }
    const AsyncOperation& Operation() const { return state->op; }

private:
    std::shared_ptr<State> state;
};

} // namespace engine
