/*
 * Simulates playback against a clock that moves only in Advance. Play and PlayOneShot store the
 * clock times at which sounds will end, and IsPlaying compares those times with the clock. The
 * calls that load clips or change voices also go into the log, even when the voice or clip is
 * unknown and no state changes.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace engine {

namespace {
std::atomic<ClipId> g_nextClip{0};
constexpr double FOREVER = std::numeric_limits<double>::infinity();
} // namespace

ClipId NextClipId() {
    // The increment comes first, so the first id is 1. Zero is skipped on wraparound because a
    // backend's Load can return it for failure. The atomic counter keeps ids distinct across
    // threads.
    ClipId id = ++g_nextClip;
    if (id == 0) id = ++g_nextClip;
    return id;
}

void RecordingAudio::Record(AudioCall::Kind kind, VoiceId voice, std::string clip, float value, bool flag) {
    calls.push_back(AudioCall{kind, voice, std::move(clip), value, flag});
}

std::string RecordingAudio::NameOf(ClipId clip) const {
    auto it = clips.find(clip);
    return it == clips.end() ? std::string() : it->second.name;
}

ClipId RecordingAudio::Load(std::string_view name, const unsigned char*, std::size_t, float seconds) {
    const ClipId id = NextClipId();
    // A negative length becomes zero, and such a clip never counts as playing.
    clips[id] = Clip{std::string(name), std::max(0.0, double(seconds))};
    Record(AudioCall::Kind::LOAD, 0, std::string(name));
    return id;
}

void RecordingAudio::Unload(ClipId clip) {
    // The name must be read before the erase, or the log entry would be empty. Sounds already
    // started keep their end times, since these were worked out when they began.
    Record(AudioCall::Kind::UNLOAD, 0, NameOf(clip));
    clips.erase(clip);
}

VoiceId RecordingAudio::CreateVoice() {
    // Voice ids start at 1; the log uses 0 for calls that concern no voice.
    const VoiceId id = nextVoice++;
    voices[id] = Voice{};
    Record(AudioCall::Kind::CREATE_VOICE, id);
    return id;
}

void RecordingAudio::DestroyVoice(VoiceId voice) {
    Record(AudioCall::Kind::DESTROY_VOICE, voice);
    voices.erase(voice);
}

void RecordingAudio::Play(VoiceId voice, ClipId clip, bool loop) {
    Record(AudioCall::Kind::PLAY, voice, NameOf(clip), 0.0f, loop);
    auto v = voices.find(voice);
    auto c = clips.find(clip);
    if (v == voices.end() || c == clips.end()) return;
    v->second.mainActive = true;
    v->second.paused = false;
    // At clock 2.0 a clip of 1.5 seconds ends at 3.5. A loop's infinite end stays infinite when
    // Advance shifts it.
    v->second.mainEnds = loop ? FOREVER : clock + c->second.seconds;
}

void RecordingAudio::PlayOneShot(VoiceId voice, ClipId clip, float volumeScale) {
    Record(AudioCall::Kind::PLAY_ONE_SHOT, voice, NameOf(clip), volumeScale);
    auto v = voices.find(voice);
    auto c = clips.find(clip);
    if (v == voices.end() || c == clips.end()) return;
    // Each shot has its own end time, so shots overlap. The paused flag is left alone: a shot
    // added to a paused voice waits for Resume or Play.
    v->second.shotEnds.push_back(clock + c->second.seconds);
}

void RecordingAudio::Pause(VoiceId voice) {
    Record(AudioCall::Kind::PAUSE, voice);
    if (auto v = voices.find(voice); v != voices.end()) v->second.paused = true;
}

void RecordingAudio::Resume(VoiceId voice) {
    Record(AudioCall::Kind::RESUME, voice);
    if (auto v = voices.find(voice); v != voices.end()) v->second.paused = false;
}

void RecordingAudio::Stop(VoiceId voice) {
    Record(AudioCall::Kind::STOP, voice);
    if (auto v = voices.find(voice); v != voices.end()) {
        // Volume and mute survive a stop.
        v->second.mainActive = false;
        v->second.shotEnds.clear();
        v->second.paused = false;
    }
}

void RecordingAudio::SetVolume(VoiceId voice, float volume) {
    Record(AudioCall::Kind::SET_VOLUME, voice, {}, volume);
    if (auto v = voices.find(voice); v != voices.end()) v->second.volume = volume;
}

void RecordingAudio::SetMute(VoiceId voice, bool mute) {
    Record(AudioCall::Kind::SET_MUTE, voice, {}, 0.0f, mute);
    if (auto v = voices.find(voice); v != voices.end()) v->second.mute = mute;
}

bool RecordingAudio::IsPlaying(VoiceId voice) const {
    auto it = voices.find(voice);
    if (it == voices.end() || it->second.paused) return false;
    const Voice& v = it->second;
    if (v.mainActive && clock < v.mainEnds) return true;
    return std::any_of(v.shotEnds.begin(), v.shotEnds.end(), [&](double end) { return clock < end; });
}

void RecordingAudio::Advance(double seconds) {
    // Paused sounds hold their place: their end times move with the clock.
    for (auto& [id, v] : voices) {
        // This must run before the clock moves and the pruning below. Paused at clock 2.0 with an
        // end of 3.5, a sound advanced by 1.0 ends at 4.5 with the clock at 3.0, so 1.5 seconds
        // still remain.
        if (!v.paused) continue;
        if (v.mainActive) v.mainEnds += seconds;
        for (double& end : v.shotEnds) end += seconds;
    }
    clock += seconds;
    for (auto& [id, v] : voices) {
        std::erase_if(v.shotEnds, [&](double end) { return end <= clock; });
        if (v.mainActive && v.mainEnds <= clock) v.mainActive = false;
    }
}

std::size_t RecordingAudio::Count(AudioCall::Kind kind, std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const AudioCall& c) {
        return c.kind == kind && (clip.empty() || c.clip == clip);
    }));
}

float RecordingAudio::VolumeOf(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? 1.0f : it->second.volume;
}

bool RecordingAudio::MutedOf(VoiceId voice) const {
    auto it = voices.find(voice);
    return it != voices.end() && it->second.mute;
}

} // namespace engine
