/*
 * Plays one-shot sounds on one audio source and looping music on another. `Init` comes first: it
 * creates missing sources, loads music clips and applies the stored volumes. Music requests go
 * through `ChangeBGMClip`, which starts the `FadeTo` routine or, while a fade runs, leaves one
 * pending request for that routine to start at its end. Sound requests look up a clip in a cache
 * and end in `PlayOneShot`. Mute flags are separate from volumes, so switching sound off and on
 * keeps the chosen level.
 */
#include "services/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/X_DatabaseManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "foundation/SLogger.h"

namespace {
// Float steps of 0.1 leave a residue; a volume this small counts as silent.
constexpr float SILENT = 1e-4f;
// The order must match the `SFX` values, because `Name` uses them as indexes: `hit_1` has the
// value 14 and stands at index 14.
constexpr const char* SFX_NAMES[] = {
    "back_button", "button", "buy_coin", "enemy_strike", "gameplay", "hero_strike", "lose_torqa",
    "menu", "menu_button", "negative_button", "play_button", "upgrade", "upgrade_torqa", "win_torqa",
    "hit_1", "hit_2", "hit_3", "evolve_torqa", "convert_torqa",
};
constexpr const char* BGM_NAMES[] = {"None", "BGMGigaLoop", "BGMGigaStart", "BGMKilo", "BGMMega", "gameplay", "menu",
                                     "startscreen"};

// Volumes are 0 to 1: a stored setting outside that range would keep a music fade-in waiting
// for a level the source can never reach, and every later music change queued behind it.
float Volume(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

std::string VolumeText(float value) {
    // `to_string` writes six decimals: 0.9 becomes "0.900000" and is trimmed to "0.9", while 1
    // passes through "1." and ends as "1".
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
} // namespace

const char* AudioManager::Name(SFX sfx) {
    // A negative value turns into a huge unsigned index, so the one comparison below covers both
    // ends.
    const auto i = static_cast<std::size_t>(sfx);
    return i < std::size(SFX_NAMES) ? SFX_NAMES[i] : "";
}

const char* AudioManager::Name(BGM bgm) {
    const auto i = static_cast<std::size_t>(bgm);
    return i < std::size(BGM_NAMES) ? BGM_NAMES[i] : "";
}

void AudioManager::Init(bool isSFXEnabled, bool isBGMEnabled) {
    engine::DontDestroyOnLoad(GetGameObject());
    if (!sfxSource) {
        engine::Ref<engine::AudioSource> source = GetGameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        sfxSource = source;
    }
    if (!bgmSource) {
        engine::Ref<engine::AudioSource> source = GetGameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        bgmSource = source;
    }
    for (std::size_t i = 0; i < std::size(SFX_NAMES); ++i) SFXVolume[static_cast<SFX>(i)] = 1.0f;
    if (bgmAudioClip.empty()) LoadBgmClips();
    engine::PlayerPrefs& prefs = engine::Engine::Current()->GetPrefs();
    ChangeBGMVolume(prefs.GetFloat(BGM_SAVED_KEY, DEFAULT_BGM_VOLUME));
    ChangeSFXVolume(prefs.GetFloat(SFX_SAVED_KEY, DEFAULT_SFX_VOLUME));
    // These two lines can only mute: passing true leaves a source that already existed with the
    // mute state it had.
    if (!isSFXEnabled) sfxSource->mute = true;
    if (!isBGMEnabled) bgmSource->mute = true;
    isFirstTime = true;
}

void AudioManager::LoadBgmClips() {
    const engine::Resources& resources = engine::Engine::Current()->GetResources();
    // Starting at 1 skips "None", so no clip is loaded under that name and a request for it ends
    // in silence.
    for (std::size_t i = 1; i < std::size(BGM_NAMES); ++i) {
        const std::string path = std::string(bgmPath) + BGM_NAMES[i];
        // Only what ships: a missing music file is silence, not a warning at every start.
        if (!resources.Exists(path + ".wav") && !resources.Exists(path + ".ogg")) continue;
        if (auto clip = engine::AudioClip::Load(path)) bgmAudioClip.push_back(std::move(clip));
    }
}

void AudioManager::ChangeBGMVolume(float value) {
    value = Volume(value);
    // A running fade-in compares against this field at each step, so a volume changed meanwhile
    // becomes its new target.
    bgmCurrVolume = value;
    if (bgmSource) bgmSource->SetVolume(value);
    server::SLogger::D("BGMVol : " + VolumeText(value));
}

void AudioManager::ChangeSFXVolume(float value) {
    value = Volume(value);
    sfxCurrVolume = value;
    if (sfxSource) sfxSource->SetVolume(value);
    server::SLogger::D("SFXVol : " + VolumeText(value));
}

bool AudioManager::SFXEnabled() const { return sfxSource && !sfxSource->mute; }
void AudioManager::SetSFXEnabled(bool on) {
    if (sfxSource) sfxSource->mute = !on;
}
bool AudioManager::BGMEnabled() const { return bgmSource && !bgmSource->mute; }
void AudioManager::SetBGMEnabled(bool on) {
    if (bgmSource) bgmSource->mute = !on;
}

void AudioManager::PauseBGM() {
    if (bgmSource) bgmSource->Pause();
}

void AudioManager::ResumeBGM() {
    if (bgmSource) bgmSource->UnPause();
}

std::shared_ptr<engine::AudioClip> AudioManager::BgmClip(BGM bgm) {
    if (auto it = loadedBgm.find(bgm); it != loadedBgm.end()) return it->second;
    std::shared_ptr<engine::AudioClip> found;
    for (const auto& clip : bgmAudioClip)
        if (clip && clip->Name() == Name(bgm)) {
            found = clip;
            break;
        }
    // A failed search is stored as null too, so clips added to `bgmAudioClip` afterwards are not
    // found for a member already asked for.
    loadedBgm[bgm] = found;
    return found;
}

void AudioManager::ChangeBGMClip(BGM bgm) {
    if (!bgmSource) return;
    // If `gameplay` and then `BGMKilo` are asked for during a fade to `menu`, only `BGMKilo`
    // remains pending, since the optional holds one value.
    if (isInFadingProgress) onFadeFinish = bgm;
    else StartRoutine(FadeTo(bgm), "fade");
    // The flag is cleared after the routine is started, so that the part of `FadeTo` before its
    // first wait can still see it and leave the source alone.
    if (isFirstTime) {
        isFirstTime = false;
        bgmSource->clip = BgmClip(bgm);
        bgmSource->Play();
    }
}

engine::Routine AudioManager::FadeTo(BGM bgm) {
    if (isFirstTime) {
        co_await engine::WaitForNextFrame();
        co_return;
    }
    isInFadingProgress = true;
    // Real-time steps: a fade asked for on the pause screen (time scale 0) still ends.
    if (bgmSource->IsPlaying()) {
        // Each step takes 0.1 off the volume and waits 0.1 seconds, so going from 0.9 to silence
        // takes nine steps, about 0.9 seconds.
        while (bgmSource->GetVolume() > SILENT) {
            bgmSource->SetVolume(bgmSource->GetVolume() - fadeModifier);
            co_await engine::WaitForSecondsRealtime(fadeModifier);
        }
    }
    // Removes the float residue, and gives the rise a start from zero when nothing was playing and
    // the loop above was skipped.
    bgmSource->SetVolume(0.0f);
    std::shared_ptr<engine::AudioClip> clip = BgmClip(bgm);
    // When the requested clip is already set it is not stopped, so the music dips and rises again
    // without starting over.
    if (clip != bgmSource->clip) {
        // A new clip replaces the old one; without one ("None") the music stops.
        bgmSource->Stop();
        bgmSource->clip = clip;
    }
    if (clip && !bgmSource->IsPlaying()) bgmSource->Play();
    // The rise also runs without a clip, which brings the silent source back to its level before
    // the fade counts as finished.
    while (bgmSource->GetVolume() < bgmCurrVolume - SILENT) {
        bgmSource->SetVolume(bgmSource->GetVolume() + fadeModifier);
        co_await engine::WaitForSecondsRealtime(fadeModifier);
    }
    // The steps can overshoot: with a target of 0.85 the ninth one reaches 0.9, so the exact level
    // is set here.
    bgmSource->SetVolume(bgmCurrVolume);
    isInFadingProgress = false;
    if (onFadeFinish) {
        // The pending value is copied and cleared before the next fade starts; clearing it
        // afterwards could drop a request made in the meantime.
        const BGM next = *onFadeFinish;
        onFadeFinish.reset();
        StartRoutine(FadeTo(next), "fade");
    }
}

void AudioManager::SetBGMBattle(int rank) {
    switch (rank) {
    case 0: ChangeBGMClip(BGM::BGMKilo); break;
    case 1: ChangeBGMClip(BGM::BGMMega); break;
    case 2: ChangeBGMClip(BGM::BGMGigaLoop); break;
    default: break;
    }
}

void AudioManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float scale) {
    if (!clip || !sfxSource) return;
    // Counts 0 to 30 let 31 plays through; the 32nd finds 31, resets the source and plays without
    // being counted itself.
    if (sfxCounterWorkaround > maxSfxCounterWorkaround) {
        // Switching the source off and on ends every one-shot still sounding on it.
        sfxCounterWorkaround = 0;
        sfxSource->SetEnabled(false);
        sfxSource->SetEnabled(true);
        sfxSource->PlayOneShot(clip, scale);
        return;
    }
    sfxSource->PlayOneShot(clip, scale);
    ++sfxCounterWorkaround;
}

std::shared_ptr<engine::AudioClip> AudioManager::CachedClip(std::map<SFX, std::shared_ptr<engine::AudioClip>>& cache,
                                                            const char* folder, SFX sfx) {
    if (auto it = cache.find(sfx); it != cache.end()) return it->second;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::Load(std::string(folder) + Name(sfx));
    // A failed load is cached as null, so a missing file is tried once per cache. The menu and hit
    // caches are separate because the same `SFX` value gives a different path in each folder.
    cache[sfx] = clip;
    return clip;
}

void AudioManager::PlaySFX(SFX sfx) {
    // These two sounds also ask for the music to stop, replacing a change that waits behind a
    // fade. It stays stopped until another clip is asked for.
    if (sfx == SFX::evolve_torqa || sfx == SFX::convert_torqa) ChangeBGMClip(BGM::None);
    const auto scale = SFXVolume.find(sfx);
    PlayOneShot(CachedClip(loadedSfx, sfxMenuPath, sfx), scale != SFXVolume.end() ? scale->second : 1.0f);
}

void AudioManager::PlayHit(SFX sfx) {
    const auto scale = SFXVolume.find(sfx);
    PlayOneShot(CachedClip(loadedHit, sfxHitPath, sfx), scale != SFXVolume.end() ? scale->second : 1.0f);
}

// The ids are taken by value because the routine goes on after its waits, when the caller's list
// may be gone.
engine::Routine AudioManager::_LoadSkillSfx(std::vector<std::string> vfxIDs) {
    for (const std::string& id : vfxIDs) {
        if (loadedSkillSfx.contains(id)) continue;
        std::string sound;
        if (const engine::Ref<X_DatabaseManager> db = X_DatabaseManager::Instance()) sound = db->tables.vfxs.GetSfxByID(id);
        if (sound.empty()) {
            // An effect without a sound has nothing to load; remember the absence.
            loadedSkillSfx.emplace(id, nullptr);
            continue;
        }
        // Each load has its own request, so loads started elsewhere never replace it.
        engine::AudioClipRequest request = engine::AudioClip::LoadAsync(std::string(sfxSkillPath) + sound);
        while (!request.IsDone()) co_await engine::WaitForFixedUpdate();
        // If another run stored the same id during the wait, `emplace` keeps that entry and drops
        // this clip.
        loadedSkillSfx.emplace(id, request.Clip());
    }
}

std::shared_ptr<engine::AudioClip> AudioManager::GetSkillSFXClip(std::string_view vfxID) const {
    if (auto it = loadedSkillSfx.find(vfxID); it != loadedSkillSfx.end() && it->second) return it->second;
    // The fallback is not loaded on demand: it is found only after its id has been passed to
    // `_LoadSkillSfx`.
    if (auto it = loadedSkillSfx.find(FALLBACK_SKILL_SFX); it != loadedSkillSfx.end()) return it->second;
    return nullptr;
}

void AudioManager::PlaySkillSFX(std::string_view vfxID) { PlayOneShot(GetSkillSFXClip(vfxID), 1.0f); }
