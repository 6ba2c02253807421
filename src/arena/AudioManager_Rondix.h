#pragma once
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/SceneSingleton.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace arena {

/// The arena's sounds: the music by player level on one source and the ten effects on another,
/// each muted by the profile's switches. Clips and sources are set by the scene.
class AudioManager_Rondix : public SceneSingleton<AudioManager_Rondix> {
public:
    enum class SFX_CLIP {
        BUTTON_YES = 0,
        BUTTON_NO = 1,
        CLASH = 2,
        WIN = 3,
        LOSE = 4,
        SPAWN = 5,
        SPINNING = 6,
        EXPLODE = 7,
        COIN = 8,
        COUNTDOWN = 9,
    };
    static constexpr int SFX_COUNT = 10;

    /// At least two music clips; an entry may be null when its file does not ship.
    std::vector<std::shared_ptr<engine::AudioClip>> bgmClip;
    /// The ten effects in `SFX_CLIP` order.
    std::vector<std::shared_ptr<engine::AudioClip>> sfxClips;
    engine::OptRef<engine::AudioSource> audioSourceBgm;
    engine::OptRef<engine::AudioSource> audioSourceSfx;

    /// Writes the three switches of the profile back through the controller, which applies them.
    void Init();
    /// The music source is muted exactly while the profile's music switch is off.
    void SwitchBgm();
    /// The effect source is muted exactly while the profile's sound switch is off.
    void SwitchSfx();
    /// Plays the music of the player's level: the first clip, or the second at levels 2, 5, 8 ...
    void ChangeBgm();
    /// After `timer` seconds the music plays again at full volume.
    void PlayBGM(float timer);
    /// Plays an effect once while sounds are on; WIN and LOSE pause the music first; SPINNING is
    /// played by each top itself.
    void PLaySfx(SFX_CLIP clip);
    /// The effect of BUTTON_YES to SPINNING, the first effect for any other.
    std::shared_ptr<engine::AudioClip> GetClip(SFX_CLIP clip) const;
    /// The music index of a level (0 or 1).
    static int BgmIndexForLevel(int level);

private:
    engine::Routine ReturnBgm(float timer);
    std::shared_ptr<engine::AudioClip> Sfx(int index) const;
};
ENGINE_FIELDS(AudioManager_Rondix, audioSourceBgm, audioSourceSfx)

} // namespace arena
