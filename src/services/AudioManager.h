#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

enum class SFX : int {
    back_button = 0,
    button = 1,
    buy_coin = 2,
    enemy_strike = 3,
    gameplay = 4,
    hero_strike = 5,
    lose_torqa = 6,
    menu = 7,
    menu_button = 8,
    negative_button = 9,
    play_button = 10,
    upgrade = 11,
    upgrade_torqa = 12,
    win_torqa = 13,
    hit_1 = 14,
    hit_2 = 15,
    hit_3 = 16,
    evolve_torqa = 17,
    convert_torqa = 18,
};

enum class BGM : int {
    None = 0,
    BGMGigaLoop = 1,
    BGMGigaStart = 2,
    BGMKilo = 3,
    BGMMega = 4,
    gameplay = 5,
    menu = 6,
    startscreen = 7,
};

/// The main game's sounds: menu, hit and skill one-shots on one source and the looping music
/// with fades on another. Kept across scene loads; clips load by resource path on first use.
class AudioManager : public SceneSingleton<AudioManager> {
public:
    static constexpr const char* sfxMenuPath = "Audio/SFXMenu/";
    static constexpr const char* sfxHitPath = "Audio/Hit/";
    static constexpr const char* sfxSkillPath = "Audio/SFXSkill/";
    /// Where `Init` finds music clips named after the `BGM` members when none were set.
    static constexpr const char* bgmPath = "Audio/BGM/";
    static constexpr int maxSfxCounterWorkaround = 30;
    static constexpr float fadeModifier = 0.1f;
    /// The one default of the stored settings "bgmSaved" and "sfxSaved", for every screen.
    static constexpr float DEFAULT_BGM_VOLUME = 0.9f;
    static constexpr float DEFAULT_SFX_VOLUME = 0.7f;
    static constexpr const char* BGM_SAVED_KEY = "bgmSaved";
    static constexpr const char* SFX_SAVED_KEY = "sfxSaved";
    static constexpr const char* FALLBACK_SKILL_SFX = "SFXS999";

    engine::OptRef<engine::AudioSource> sfxSource;
    engine::OptRef<engine::AudioSource> bgmSource;
    bool isFirstTime = false;
    bool isInFadingProgress = false;
    /// Music clips found by name; set on the scene object, else loaded by `Init`.
    std::vector<std::shared_ptr<engine::AudioClip>> bgmAudioClip;
    int sfxCounterWorkaround = 0;
    float bgmCurrVolume = 0.0f;
    float sfxCurrVolume = 0.0f;

    static const char* Name(SFX sfx);
    static const char* Name(BGM bgm);

    void Init(bool isSFXEnabled, bool isBGMEnabled);
    void ChangeBGMVolume(float value);
    void ChangeSFXVolume(float value);
    bool SFXEnabled() const;
    void SetSFXEnabled(bool on);
    bool BGMEnabled() const;
    void SetBGMEnabled(bool on);
    void PauseBGM();
    void ResumeBGM();
    /// The first change after `Init` plays at once; later ones fade out and in, and a change
    /// asked for during a fade waits behind it (the last one asked wins).
    void ChangeBGMClip(BGM bgm);
    /// Stage rank 0, 1, 2 (Kilo, Mega, Giga); other values change nothing.
    void SetBGMBattle(int rank);
    void PlaySFX(SFX sfx);
    void PlayHit(SFX sfx);
    /// Loads the skill sounds of effects not yet cached, one at a time; await it.
    engine::Routine _LoadSkillSfx(std::vector<std::string> vfxIDs);
    /// The cached skill sound of the effect; for an effect without one (never loaded, or
    /// cached as silent because its row names no sound or its file is missing) the sound cached
    /// under "SFXS999" when there is one; else null.
    std::shared_ptr<engine::AudioClip> GetSkillSFXClip(std::string_view vfxID) const;
    void PlaySkillSFX(std::string_view vfxID);

    /// A music change waits behind the running fade.
    std::optional<BGM> QueuedBGM() const { return onFadeFinish; }

private:
    engine::Routine FadeTo(BGM bgm);
    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float scale);
    std::shared_ptr<engine::AudioClip> BgmClip(BGM bgm);
    std::shared_ptr<engine::AudioClip> CachedClip(std::map<SFX, std::shared_ptr<engine::AudioClip>>& cache,
                                                  const char* folder, SFX sfx);
    void LoadBgmClips();

    std::optional<BGM> onFadeFinish;
    std::map<SFX, std::shared_ptr<engine::AudioClip>> loadedSfx, loadedHit;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> loadedSkillSfx;
    std::map<BGM, std::shared_ptr<engine::AudioClip>> loadedBgm;
    std::map<SFX, float> SFXVolume;
};
ENGINE_FIELDS(AudioManager, sfxSource, bgmSource)
