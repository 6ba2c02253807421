/*
 * Checks which clip the arena's audio manager picks, when it plays it, and how effects, music and
 * the profile's switches affect each other. The recording audio system notes each play call, so
 * tests count calls by kind and clip name. The long effects test is one sequence: the music paused
 * by WIN is still paused when PlayBGM has to bring it back.
 */
#include <gtest/gtest.h>

#include "ArenaFixture.h"
#include "arena/AudioManager_Rondix.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"

namespace {

using arena::AudioManager_Rondix;
using Clip = AudioManager_Rondix::SFX_CLIP;
using Kind = engine::AudioCall::Kind;

class AudioManagerRondixTest : public arena::testing::ArenaTest {
protected:
    engine::RecordingAudio& Recording() { return *engine::AudioSystem::Current()->Recording(); }
    engine::Ref<AudioManager_Rondix> Audio() { return AudioManager_Rondix::Instance(); }
};

TEST(AudioManagerRondixRulesTest, TheMusicOfALevelIsTheFirstClipOrAtLevels2_5_8TheSecond) {
    // The level is the index into this list, so places 2, 5 and 8 hold 1.
    const int expected[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};
    for (int level = 0; level <= 10; ++level) EXPECT_EQ(AudioManager_Rondix::BgmIndexForLevel(level), expected[level]) << level;
}

TEST_F(AudioManagerRondixTest, EffectsPlayByTheirNumberWhileSoundsAreOn) {
    EnterArena();
    const auto audio = Audio();
    ASSERT_EQ(audio->sfxClips.size(), 10u);
    EXPECT_EQ(audio->GetClip(Clip::SPINNING)->Name(), "rondix_spinning");
    EXPECT_EQ(audio->GetClip(Clip::COIN)->Name(), "rondix_button_yes") << "only 0 to 6 are handed out";
    EXPECT_EQ(audio->GetClip(static_cast<Clip>(42))->Name(), "rondix_button_yes");

    // Entering the arena may play sounds of its own, so the counts start from zero here.
    Recording().ClearCalls();
    audio->PLaySfx(Clip::CLASH);
    audio->PLaySfx(Clip::COUNTDOWN);
    audio->PLaySfx(Clip::SPINNING);
    audio->PLaySfx(static_cast<Clip>(12));
    // Four requests give two plays: clash and countdown. The spinning clip and the unknown number
    // 12 are not played as one-shots.
    EXPECT_EQ(Recording().Count(Kind::PLAY_ONE_SHOT), 2u);
    EXPECT_EQ(Recording().Count(Kind::PLAY_ONE_SHOT, "rondix_clash"), 1u);
    EXPECT_EQ(Recording().Count(Kind::PLAY_ONE_SHOT, "rondix_countdown"), 1u);

    // WIN pauses the music first; with sounds off nothing plays and the music goes on.
    Game()->SetLevelPlayer(2);
    audio->ChangeBgm();
    EXPECT_EQ(audio->audioSourceBgm->clip, audio->bgmClip[1]);
    EXPECT_TRUE(audio->audioSourceBgm->IsPlaying());
    Game()->SetIsSfxOn(false);
    audio->PLaySfx(Clip::WIN);
    // The switch must be checked before the pause, otherwise a silent WIN would stop the music for
    // nothing.
    EXPECT_FALSE(audio->audioSourceBgm->IsPaused());
    EXPECT_EQ(Recording().Count(Kind::PLAY_ONE_SHOT, "rondix_win"), 0u);
    Game()->SetIsSfxOn(true);
    audio->PLaySfx(Clip::WIN);
    EXPECT_TRUE(audio->audioSourceBgm->IsPaused());
    EXPECT_EQ(Recording().Count(Kind::PLAY_ONE_SHOT, "rondix_win"), 1u);

    // The music comes back at full volume after the given time.
    audio->audioSourceBgm->SetVolume(0.2f);
    audio->PlayBGM(0.0f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(audio->audioSourceBgm->GetVolume(), 1.0f);
    EXPECT_TRUE(audio->audioSourceBgm->IsPlaying());
}

TEST_F(AudioManagerRondixTest, TheSwitchesMuteTheirSource) {
    EnterArena();
    const auto audio = Audio();
    Game()->SetIsBgmOn(false);
    EXPECT_TRUE(audio->audioSourceBgm->mute);
    EXPECT_FALSE(audio->audioSourceSfx->mute);
    Game()->SetIsBgmOn(true);
    EXPECT_FALSE(audio->audioSourceBgm->mute);
    // Init writes the stored switches back, as the start-up's last step does.
    Game()->Profile().isSfxOn = false;
    audio->Init();
    EXPECT_TRUE(audio->audioSourceSfx->mute);
}

} // namespace
