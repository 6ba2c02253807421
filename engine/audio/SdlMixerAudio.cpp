/*
 * Plays clips through SDL_mixer, with the factory at the end opening the device before the backend
 * is built and the destructor closing it. Load decodes bytes into a chunk, and Start puts a chunk
 * on a free channel and notes the owning voice and scale. Voices keep channel numbers that can go
 * stale, so later pausing, stopping, volume changes and queries check ownership first.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int CHANNELS = 64;

// Voices map onto mixer channels: one for the main clip and one per one-shot still sounding.
// A finished channel may be handed to another voice, so each channel remembers its owner.
class SdlMixerAudio final : public AudioBackend {
public:
    // Owner 0 means no voice has used the channel, as voice ids start at 1.
    SdlMixerAudio() : owner(CHANNELS, 0), scale(CHANNELS, 1.0f) {}

    ~SdlMixerAudio() override {
        // Channels are halted before their chunks are freed, and the chunks go before the device
        // closes. The rest undoes the factory's setup in reverse.
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : chunks) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    ClipId Load(std::string_view name, const unsigned char* bytes, std::size_t size, float) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
        // The 1 makes SDL_mixer close the stream itself, whether or not decoding succeeds.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            LogWarning("sound " + std::string(name) + " cannot be decoded: " + Mix_GetError());
            // No chunk is ever stored under 0, so playing a failed clip does nothing.
            return 0;
        }
        const ClipId id = NextClipId();
        chunks[id] = chunk;
        return id;
    }

    void Unload(ClipId clip) override {
        auto it = chunks.find(clip);
        if (it == chunks.end()) return;
        // Compares chunk pointers on every channel, so the clip stops for all voices before its
        // samples are freed.
        for (int ch = 0; ch < CHANNELS; ++ch) {
            if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
        }
        Mix_FreeChunk(it->second);
        chunks.erase(it);
    }

    VoiceId CreateVoice() override {
        const VoiceId id = nextVoice++;
        voices[id] = Voice{};
        return id;
    }

    void DestroyVoice(VoiceId voice) override {
        // The voice holds the only list of its channels, so they must be halted before it is
        // erased; a loop would otherwise go on with nothing left to stop it.
        Stop(voice);
        voices.erase(voice);
    }

    void Play(VoiceId voice, ClipId clip, bool loop) override {
        Voice* v = Find(voice);
        auto c = chunks.find(clip);
        if (!v || c == chunks.end()) return;
        // Without the ownership check this could cut off another voice that has since been given
        // the channel.
        if (Owns(voice, v->main)) Mix_HaltChannel(v->main);
        // SDL_mixer takes -1 to loop forever and 0 to play once. If no channel is free, main
        // becomes -1, which Owns rejects.
        v->main = Start(voice, c->second, loop ? -1 : 0, 1.0f, *v);
        v->paused = false;
    }

    void PlayOneShot(VoiceId voice, ClipId clip, float volumeScale) override {
        Voice* v = Find(voice);
        auto c = chunks.find(clip);
        if (!v || c == chunks.end()) return;
        const int ch = Start(voice, c->second, 0, volumeScale, *v);
        if (ch >= 0) v->shots.push_back(ch);
    }

    void Pause(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            v->paused = true;
            ForChannels(voice, *v, [](int ch) { Mix_Pause(ch); });
        }
    }

    void Resume(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            v->paused = false;
            ForChannels(voice, *v, [](int ch) { Mix_Resume(ch); });
        }
    }

    void Stop(VoiceId voice) override {
        if (Voice* v = Find(voice)) {
            ForChannels(voice, *v, [](int ch) { Mix_HaltChannel(ch); });
            v->main = -1;
            v->shots.clear();
            v->paused = false;
        }
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (Voice* v = Find(voice)) {
            // Stored as well as applied, so sounds started later on this voice use it too.
            v->volume = volume;
            ApplyVolumes(voice, *v);
        }
    }

    void SetMute(VoiceId voice, bool mute) override {
        if (Voice* v = Find(voice)) {
            v->mute = mute;
            ApplyVolumes(voice, *v);
        }
    }

    bool IsPlaying(VoiceId voice) const override {
        auto it = voices.find(voice);
        if (it == voices.end()) return false;
        bool playing = false;
        const Voice& v = it->second;
        auto check = [&](int ch) {
            // Mix_Playing also reports paused channels, hence the separate test for pause.
            if (Owns(voice, ch) && Mix_Playing(ch) && !Mix_Paused(ch)) playing = true;
        };
        check(v.main);
        for (int ch : v.shots) check(ch);
        return playing;
    }

    void Advance(double) override {
        for (auto& [id, v] : voices) {
            const VoiceId voice = id;
            // Forgets shots that ended or whose channel passed to another voice, so the list does
            // not keep growing. Paused shots stay, as Mix_Playing still counts them.
            std::erase_if(v.shots, [&](int ch) { return !Owns(voice, ch) || !Mix_Playing(ch); });
        }
    }

private:
    struct Voice {
        int main = -1;
        std::vector<int> shots;
        float volume = 1.0f;
        bool mute = false;
        bool paused = false;
    };

    Voice* Find(VoiceId voice) {
        auto it = voices.find(voice);
        return it == voices.end() ? nullptr : &it->second;
    }

    // The range test comes first because it guards the index; it also turns away the -1 of a voice
    // with no main sound.
    bool Owns(VoiceId voice, int ch) const { return ch >= 0 && ch < CHANNELS && owner[ch] == voice; }

    template <class F>
    void ForChannels(VoiceId voice, Voice& v, F&& fn) {
        if (Owns(voice, v.main)) fn(v.main);
        for (int ch : v.shots)
            if (Owns(voice, ch)) fn(ch);
    }

    int Start(VoiceId voice, Mix_Chunk* chunk, int loops, float channelScale, Voice& v) {
        const int ch = Mix_PlayChannel(-1, chunk, loops);
        if (ch < 0 || ch >= CHANNELS) return -1;   // every channel busy: the sound is dropped
        owner[ch] = voice;
        scale[ch] = channelScale;
        // A channel keeps the volume of its previous sound, so it is set on every start.
        Mix_Volume(ch, VolumeFor(v, channelScale));
        return ch;
    }

    static int VolumeFor(const Voice& v, float channelScale) {
        if (v.mute) return 0;
        // Volume 0.8 with scale 0.5 gives 0.4, and 0.4 * 128 + 0.5 truncates to 51. A product
        // above 1 is held at full volume.
        const float level = std::clamp(v.volume * channelScale, 0.0f, 1.0f);
        return static_cast<int>(level * MIX_MAX_VOLUME + 0.5f);
    }

    void ApplyVolumes(VoiceId voice, Voice& v) {
        // Uses each channel's stored scale, so a quiet one-shot stays quiet in proportion when the
        // voice volume changes.
        ForChannels(voice, v, [&](int ch) { Mix_Volume(ch, VolumeFor(v, scale[ch])); });
    }

    std::map<ClipId, Mix_Chunk*> chunks;
    std::map<VoiceId, Voice> voices;
    std::vector<VoiceId> owner;
    std::vector<float> scale;
    VoiceId nextVoice = 1;
};

} // namespace

std::unique_ptr<AudioBackend> CreateSdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("no audio: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        LogWarning(std::string("no audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The owner and scale tables have CHANNELS entries, so the mixer is given the same number of
    // channels.
    Mix_AllocateChannels(CHANNELS);
    return std::make_unique<SdlMixerAudio>();
}

} // namespace engine
