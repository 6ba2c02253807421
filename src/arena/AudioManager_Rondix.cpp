/*
 * Drives two audio sources, one for music and one for effects, from the switches and level held by
 * the game controller. The Switch methods only set the mute flag, while ChangeBgm and PlayBGM
 * start playback. PLaySfx pauses the music for WIN and LOSE and does not resume it, so a later
 * ChangeBgm or PlayBGM has to bring it back.
 */
#include "arena/AudioManager_Rondix.h"

#include "arena/GameManager_Rondix.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace arena {

void AudioManager_Rondix::Init() {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (!game) return;
    game->SetIsSfxOn(game->IsSfxOn());
    game->SetIsBgmOn(game->IsBgmOn());
    game->SetIsVibrateOn(game->IsVibrateOn());
}

void AudioManager_Rondix::SwitchBgm() {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (audioSourceBgm && game) audioSourceBgm->mute = !game->IsBgmOn();
}

void AudioManager_Rondix::SwitchSfx() {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (audioSourceSfx && game) audioSourceSfx->mute = !game->IsSfxOn();
}

int AudioManager_Rondix::BgmIndexForLevel(int level) {
    // Levels 1, 2, 3, 4, 5 give 0, 1, 0, 0, 1. A negative level can give a negative index, which
    // ChangeBgm rejects.
    const int rest = level % 3;
    return rest != 0 ? rest - 1 : 0;
}

void AudioManager_Rondix::ChangeBgm() {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    if (!audioSourceBgm || !game) return;
    const int index = BgmIndexForLevel(game->LevelPlayer());
    // With a short list or a null clip the source is left as it is, so whatever was playing goes
    // on.
    if (index < 0 || index >= static_cast<int>(bgmClip.size()) || !bgmClip[index]) return;
    audioSourceBgm->clip = bgmClip[index];
    audioSourceBgm->Play();
}

void AudioManager_Rondix::PlayBGM(float timer) { StartRoutine(ReturnBgm(timer), "bgm"); }

engine::Routine AudioManager_Rondix::ReturnBgm(float timer) {
    const engine::Ref<AudioManager_Rondix> self(this);
    co_await engine::WaitForSeconds(timer);
    // Checked after the wait, since the source may have gone in the meantime.
    if (!self->audioSourceBgm) co_return;
    // The source keeps volumes in 0..1, so raising by 0.05 until full ends at exactly 1.
    self->audioSourceBgm->SetVolume(1.0f);
    self->audioSourceBgm->Play();
}

std::shared_ptr<engine::AudioClip> AudioManager_Rondix::Sfx(int index) const {
    return index >= 0 && index < static_cast<int>(sfxClips.size()) ? sfxClips[index] : nullptr;
}

void AudioManager_Rondix::PLaySfx(SFX_CLIP clip) {
    const engine::Ref<GameManager_Rondix> game = GameManager_Rondix::Instance();
    // This test comes before the pause below, so with sounds off a WIN or LOSE leaves the music
    // playing.
    if (!game || !game->IsSfxOn() || !audioSourceSfx) return;
    const int index = static_cast<int>(clip);
    switch (clip) {
        case SFX_CLIP::WIN:
        case SFX_CLIP::LOSE:
            if (audioSourceBgm) audioSourceBgm->Pause();
            [[fallthrough]];
        case SFX_CLIP::BUTTON_YES:
        case SFX_CLIP::BUTTON_NO:
        case SFX_CLIP::CLASH:
        case SFX_CLIP::SPAWN:
        case SFX_CLIP::EXPLODE:
        case SFX_CLIP::COIN:
        case SFX_CLIP::COUNTDOWN:
            // A missing clip is skipped silently, but for WIN and LOSE the music has already been
            // paused by then.
            if (const auto sound = Sfx(index)) audioSourceSfx->PlayOneShot(sound);
            break;
        case SFX_CLIP::SPINNING:
        default:
            break;
    }
}

std::shared_ptr<engine::AudioClip> AudioManager_Rondix::GetClip(SFX_CLIP clip) const {
    const int index = static_cast<int>(clip);
    // EXPLODE, COIN and COUNTDOWN (7 to 9) lie past SPINNING (6) and so return clip 0. PLaySfx
    // calls Sfx directly and still plays their own clips.
    return Sfx(index >= 0 && index <= static_cast<int>(SFX_CLIP::SPINNING) ? index : 0);
}

} // namespace arena
