/*
 * Loads sound files into shared clips and keeps one backend voice for each enabled source. Both
 * ways of loading look in the clip cache, resolve the path to a .wav or .ogg file and end in
 * Decode, which registers the bytes with the backend and caches the clip. Asynchronous loads wait
 * in a list until Deliver completes them. AfterUpdate advances the backend and sends it the volume
 * and mute values that have changed since they were last applied.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/detail/SoundInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// Only s is lowered, so the suffix must be given in lower case: "HIT.WAV" matches ".wav". The cast
// is needed because tolower is undefined for negative char values.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
    }
    return true;
}

// The resource path (with extension) of a sound file, or nullopt. Only .wav and .ogg files count.
std::optional<std::string> ResolveSound(const Resources& resources, std::string_view path) {
    // Accepts a result only if it is the very path asked for, and not some other file that Resolve
    // settles on.
    auto exact = [&](const std::string& p) -> bool {
        const auto file = resources.Resolve(p);
        return file && *file == resources.Root() + "/" + p;
    };
    if (EndsWithNoCase(path, ".wav") || EndsWithNoCase(path, ".ogg")) {
        std::string p(path);
        if (exact(p)) return p;
        return std::nullopt;
    }
    for (const char* ext : {".wav", ".ogg"}) {
        std::string p = std::string(path) + ext;
        if (exact(p)) return p;
    }
    return std::nullopt;
}

std::string BaseName(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    // Cuts at the last dot only, so "Audio/a.b.wav" gives "a.b". A leading dot is kept, as cutting
    // there would leave an empty name.
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

} // namespace

struct AudioSystem::Impl {
    struct Pending {
        ResourceRequest request;
        std::shared_ptr<AudioClipRequest::State> state;
        std::string cacheKey;
    };
    // The key is the path as requested, so "Audio/hit" and "Audio/hit.wav" are separate entries.
    // The transparent comparison lets a string_view be looked up without building a string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::vector<Pending> pending;
    std::vector<std::shared_ptr<AudioClipRequest::State>> failed;   // complete at the next delivery
    std::vector<Ref<AudioSource>> sources;   // in the order they were enabled

    std::shared_ptr<AudioClip> Decode(AudioBackend& backend, const std::string& requested, const std::string& file,
                                      const std::string& bytes) {
        detail::SoundInfo info;
        std::string error;
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        // Two readers are enough, since ResolveSound lets only these two extensions through.
        const bool ok = EndsWithNoCase(file, ".wav") ? detail::ReadWavInfo(data, bytes.size(), info, error)
                                                     : detail::ReadOggInfo(data, bytes.size(), info, error);
        if (!ok) {
            LogWarning("sound " + file + " cannot be read: " + error);
            return nullptr;
        }
        const std::string name = BaseName(file);
        const ClipId id = backend.Load(name, data, bytes.size(), info.seconds);
        if (id == 0) return nullptr;
        auto clip = std::make_shared<AudioClip>(name, requested, id, info.channels, info.frequency, info.samples,
                                                info.seconds);
        // Reached only on success: a failed sound is not cached, so the next request tries it
        // again.
        clips[requested] = clip;
        return clip;
    }
};

AudioSystem::AudioSystem(bool headless) : impl(std::make_unique<Impl>()) {
    if (!headless) backend = CreateSdlMixerAudio();
    // Also taken when no output device opens, so the rest of the code can rely on having a
    // backend. The recording pointer does not own the recorder.
    if (!backend) {
        auto recorder = std::make_unique<RecordingAudio>();
        recording = recorder.get();
        backend = std::move(recorder);
    }
}

AudioSystem::~AudioSystem() {
    for (const Ref<AudioSource>& ref : impl->sources) {
        if (AudioSource* s = ref.Get()) {
            backend->DestroyVoice(s->voice);
            // Sources can outlive the system; a zero voice makes their later calls stop before
            // they reach the backend.
            s->voice = 0;
        }
    }
    for (auto& [path, clip] : impl->clips) backend->Unload(clip->Id());
}

AudioSystem* AudioSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<AudioSystem>() : nullptr;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path) {
    if (auto it = impl->clips.find(path); it != impl->clips.end()) return it->second;
    const Resources& resources = Engine::Current()->GetResources();
    const auto file = ResolveSound(resources, path);
    if (!file) {
        LogWarning("sound not found: " + std::string(path));
        return nullptr;
    }
    const auto bytes = resources.LoadText(*file);
    if (!bytes) return nullptr;
    return impl->Decode(*backend, std::string(path), *file, *bytes);
}

AudioClipRequest AudioSystem::LoadClipAsync(std::string_view path) {
    auto state = std::make_shared<AudioClipRequest::State>();
    state->path = std::string(path);
    // A cached clip completes the request at once, without waiting for Deliver.
    if (auto it = impl->clips.find(path); it != impl->clips.end()) {
        state->clip = it->second;
        state->op.Complete();
        return AudioClipRequest(state);
    }
    Resources& resources = Engine::Current()->GetResources();
    const auto file = ResolveSound(resources, path);
    if (!file) {
        LogWarning("sound not found: " + std::string(path));
        // The request is returned unfinished and completes without a clip at the next Deliver,
        // like a load that fails later.
        impl->failed.push_back(state);
        return AudioClipRequest(state);
    }
    impl->pending.push_back(Impl::Pending{resources.LoadTextAsync(*file), state, std::string(path)});
    return AudioClipRequest(state);
}

void AudioSystem::Deliver() {
    // The exchange empties the list as it is taken, so each failed request completes once.
    for (auto& state : std::exchange(impl->failed, {})) state->op.Complete();
    std::vector<Impl::Pending> still;
    for (Impl::Pending& p : impl->pending) {
        if (!p.request.IsDone()) {
            still.push_back(std::move(p));
            continue;
        }
        // Tested before the result of the read, so two requests for one path share a clip and the
        // backend loads it once.
        if (auto it = impl->clips.find(p.cacheKey); it != impl->clips.end()) {
            p.state->clip = it->second;   // loaded meanwhile by another request
        } else if (p.request.Succeeded()) {
            p.state->clip = impl->Decode(*backend, p.cacheKey, p.request.Path(), p.request.Text());
        } else {
            LogWarning(p.request.Error());
        }
        // Comes after the clip is set, because waiting code reads the clip as soon as the
        // operation is done.
        p.state->op.Complete();
    }
    impl->pending = std::move(still);
}

void AudioSystem::AfterUpdate() {
    backend->Advance(Time::UnscaledDeltaTime());
    // Volume and mute are public fields that can be written without a call, so they are compared
    // here in each update.
    for (const Ref<AudioSource>& ref : impl->sources) {
        if (AudioSource* s = ref.Get(); s && !s->IsDestroyed()) Apply(*s);
    }
}

void AudioSystem::OnDestroyed(Object& object) {
    if (auto* s = ObjectCast<AudioSource>(object)) RemoveSource(*s);
}

void AudioSystem::AddSource(AudioSource& source) {
    // A source that already has a voice keeps it, so adding it twice neither leaks a voice nor
    // lists it twice.
    if (source.voice != 0 || source.IsDestroyed()) return;
    source.voice = backend->CreateVoice();
    source.paused = false;
    // These are the settings a new voice is taken to have. Apply sends only differences, so a
    // source at volume 0.5 causes one SetVolume and an unmuted one no SetMute.
    source.appliedVolume = 1.0f;
    source.appliedMute = false;
    impl->sources.emplace_back(source);
    Apply(source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    // Disabling and destroying a source can both lead here; the second call finds voice 0 and
    // returns.
    if (source.voice == 0) return;
    backend->Stop(source.voice);
    backend->DestroyVoice(source.voice);
    source.voice = 0;
    source.paused = false;
    std::erase(impl->sources, Ref<AudioSource>(source));
}

void AudioSystem::Apply(AudioSource& source) {
    if (source.voice == 0) return;
    // Uses the clamped volume, so a field set to 3 is sent as 1.
    const float v = source.GetVolume();
    if (v != source.appliedVolume) {
        backend->SetVolume(source.voice, v);
        source.appliedVolume = v;
    }
    if (source.mute != source.appliedMute) {
        backend->SetMute(source.voice, source.mute);
        source.appliedMute = source.mute;
    }
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->LoadClip(path) : nullptr;
}

AudioClipRequest AudioClip::LoadAsync(std::string_view path) {
    if (AudioSystem* audio = AudioSystem::Current()) return audio->LoadClipAsync(path);
    auto state = std::make_shared<AudioClipRequest::State>();
    state->path = std::string(path);
    state->op.Complete();   // no engine: done at once, without a clip
    return AudioClipRequest(state);
}

} // namespace engine
