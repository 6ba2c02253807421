/*
 * Checks music, effects and stored volumes of the AudioManager without real sound, using a
 * recording backend that logs each voice call. Music goes through one source and changes by
 * fading, with a single waiting place for the next clip; effects are one-shots on a second source.
 * Fades and loads run as routines, so a test asks for a change, steps time, and then looks at the
 * source or the log. The effect table is installed at engine start and serves the skill-sound
 * test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../data/TestTables.h"
#include "control/AppScenes.h"
#include "data/X_DatabaseManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/testing/EngineTest.h"
#include "services/AudioManager.h"

namespace {

using engine::AudioCall;

class AudioManagerTest : public engine::testing::EngineTest {
protected:
    AudioManagerTest() { assetsDir = std::string(VEXMAR_TEST_DATA_DIR) + "/audiomanager"; }

    void OnEngineStarted() override {
        AppScenes::RegisterTypes(GetEngine().GetTypes());
        DatabaseTables tables;
        // The rows cover the loader's cases: VX001 has a sound, VX002 names one without a file,
        // VX003 names none, and SFXS999 supplies the fallback.
        testtables::Parse(tables, "B_Vfxs",
                          R"({"c":[{"id":"VX001","sn":"gust"},{"id":"VX002","sn":"missing"},{"id":"VX003"},
                                   {"id":"SFXS999","sn":"fallback"}]})");
        testtables::Install(std::move(tables));
    }

    engine::Ref<AudioManager> Started() {
        engine::Ref<AudioManager> audio = AudioManager::Instance();
        // The first flag switches effects and the second music; Init(false, true) below leaves
        // only the music enabled.
        audio->Init(true, true);
        return audio;
    }

    engine::RecordingAudio& Recorder() { return *engine::AudioSystem::Current()->Recording(); }
};

TEST_F(AudioManagerTest, VolumesDefaultToTheirOneDefaultAndFollowTheStoredSettings) {
    engine::Ref<AudioManager> audio = Started();
    EXPECT_FLOAT_EQ(audio->bgmSource->GetVolume(), 0.9f);
    EXPECT_FLOAT_EQ(audio->sfxSource->GetVolume(), 0.7f);
    EXPECT_TRUE(audio->bgmSource->loop);

    GetEngine().GetPrefs().SetFloat(AudioManager::BGM_SAVED_KEY, 0.3f);
    GetEngine().GetPrefs().SetFloat(AudioManager::SFX_SAVED_KEY, 0.2f);
    // Init reads the stored settings again, so the new volumes reach the sources that are already
    // there.
    AudioManager::Instance()->Init(false, true);
    EXPECT_FLOAT_EQ(audio->bgmCurrVolume, 0.3f);
    EXPECT_FLOAT_EQ(audio->sfxSource->GetVolume(), 0.2f);
    EXPECT_FALSE(audio->SFXEnabled());
    EXPECT_TRUE(audio->BGMEnabled());
}

TEST_F(AudioManagerTest, StoredVolumesOutsideTheRangeAreKeptInItAndFadesStillEnd) {
    struct Case {
        float stored;
        // Volumes are held to 0 through 1: 1.5 becomes 1, -0.5 becomes 0, and NaN becomes 0. NaN
        // matters because every ordered comparison with it is false, so a fade waiting to reach it
        // would not end.
        float volume;
    } cases[] = {{1.5f, 1.0f}, {-0.5f, 0.0f}, {0.4f, 0.4f}, {NAN, 0.0f}};
    engine::Ref<AudioManager> audio = Started();
    audio->ChangeBGMClip(BGM::menu);
    StepFrames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        GetEngine().GetPrefs().SetFloat(AudioManager::BGM_SAVED_KEY, c.stored);
        GetEngine().GetPrefs().SetFloat(AudioManager::SFX_SAVED_KEY, c.stored);
        audio->Init(true, true);
        // Cleared so that the next change fades; the first music would start at once and leave the
        // fade untested.
        audio->isFirstTime = false;
        EXPECT_FLOAT_EQ(audio->bgmCurrVolume, c.volume);
        EXPECT_FLOAT_EQ(audio->sfxCurrVolume, c.volume);
        // Only the 1.0 row asks for startscreen. The second row goes back to menu, and the last
        // two ask for menu again, so asking for the clip already chosen has to finish as well.
        audio->ChangeBGMClip(c.volume > 0.5f ? BGM::startscreen : BGM::menu);
        Step(5);
        EXPECT_FALSE(audio->isInFadingProgress);
        EXPECT_FLOAT_EQ(audio->bgmSource->GetVolume(), c.volume);
    }
}

TEST_F(AudioManagerTest, EveryThirtySecondOneShotResetsTheEffectSource) {
    engine::Ref<AudioManager> audio = Started();
    StepFrames(1);
    // Drops the calls made while starting, so the counts below belong to the loop alone.
    Recorder().ClearCalls();
    for (int i = 1; i <= 40; ++i) {
        audio->PlaySFX(SFX::menu_button);
        SCOPED_TRACE(i);
        EXPECT_EQ(Recorder().Count(AudioCall::Kind::DESTROY_VOICE), i >= 32 ? 1u : 0u);
        // The counter runs to 31, returns to 0 on shot 32, where the voice is destroyed, and
        // stands at 8 after shot 40.
        EXPECT_EQ(audio->sfxCounterWorkaround, i < 32 ? i : i - 32);
    }
    // All 40 shots are logged, so the one that triggers the reset is still played.
    EXPECT_EQ(Recorder().Count(AudioCall::Kind::PLAY_ONE_SHOT, "menu_button"), 40u);
}

TEST_F(AudioManagerTest, FirstMusicPlaysAtOnceAndLaterChangesFadeOutAndIn) {
    SetFrameLength(0.05);
    engine::Ref<AudioManager> audio = Started();
    audio->ChangeBGMClip(BGM::menu);
    ASSERT_TRUE(audio->bgmSource->clip);
    EXPECT_EQ(audio->bgmSource->clip->Name(), "menu");
    EXPECT_TRUE(audio->bgmSource->IsPlaying());
    EXPECT_FLOAT_EQ(audio->bgmSource->GetVolume(), 0.9f);
    StepFrames(2);
    EXPECT_FALSE(audio->isInFadingProgress);

    audio->ChangeBGMClip(BGM::startscreen);
    // The first step down happens inside the call: the music stood at 0.9, and the list already
    // begins with 0.8.
    std::vector<float> levels{audio->bgmSource->GetVolume()};
    // At 0.05 s a frame the limit is 5 s, so a fade that never ends fails the test instead of
    // hanging it.
    for (int frame = 0; frame < 100 && audio->isInFadingProgress; ++frame) {
        StepFrames(1);
        const float volume = audio->bgmSource->GetVolume();
        // Only changed levels are kept, so the number of frames between two steps does not matter.
        // That leaves nine levels down to 0.0 and nine up to 0.9.
        if (std::fabs(volume - levels.back()) > 1e-4f) levels.push_back(volume);
    }
    EXPECT_FALSE(audio->isInFadingProgress);
    const std::vector<float> expected{0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.1f,
                                      0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
    ASSERT_EQ(levels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(levels[i], expected[i], 1e-4f) << i;
    EXPECT_EQ(audio->bgmSource->clip->Name(), "startscreen");
}

TEST_F(AudioManagerTest, OnlyTheLastChangeAskedDuringAFadeRunsAfterIt) {
    engine::Ref<AudioManager> audio = Started();
    audio->ChangeBGMClip(BGM::menu);
    StepFrames(2);
    audio->ChangeBGMClip(BGM::startscreen);
    // While startscreen fades in there is one waiting place, and each request replaces the last:
    // BGMMega, then menu, then BGMKilo from rank 0. Rank 3 leaves BGMKilo waiting.
    audio->ChangeBGMClip(BGM::BGMMega);
    audio->ChangeBGMClip(BGM::menu);
    audio->SetBGMBattle(0);
    audio->SetBGMBattle(3);  // outside the ranks: nothing
    ASSERT_TRUE(audio->QueuedBGM());
    EXPECT_EQ(*audio->QueuedBGM(), BGM::BGMKilo);
    // The first fade ends within these 2.5 s, and the waiting clip is taken out and begins its own
    // fade, which needs the second 2.5 s.
    Step(2.5);
    EXPECT_TRUE(audio->isInFadingProgress);  // the queued fade runs now
    EXPECT_FALSE(audio->QueuedBGM());
    Step(2.5);
    EXPECT_FALSE(audio->isInFadingProgress);
    EXPECT_EQ(audio->bgmSource->clip->Name(), "BGMKilo");
}

TEST_F(AudioManagerTest, EvolveSoundSilencesTheMusic) {
    engine::Ref<AudioManager> audio = Started();
    audio->ChangeBGMClip(BGM::menu);
    StepFrames(2);
    audio->PlaySFX(SFX::evolve_torqa);
    EXPECT_EQ(Recorder().Count(AudioCall::Kind::PLAY_ONE_SHOT, "evolve_torqa"), 1u);
    // The effect starts at once, while the music needs time to fade before its clip is removed.
    Step(3);
    EXPECT_FALSE(audio->bgmSource->clip);
    EXPECT_FALSE(audio->bgmSource->IsPlaying());
}

TEST_F(AudioManagerTest, SkillSoundsLoadOncePerEffectAndFallBack) {
    engine::Ref<AudioManager> audio = Started();
    EXPECT_FALSE(audio->GetSkillSFXClip("VX001"));

    audio->StartRoutine(audio->_LoadSkillSfx({"SFXS999"}));
    // VX404 is in no row, so its lookup can only give the fallback and tells when that has loaded.
    // The frame limit keeps a failed load from looping forever.
    for (int i = 0; i < 50 && !audio->GetSkillSFXClip("VX404"); ++i) StepFrames(1);
    ASSERT_TRUE(audio->GetSkillSFXClip("VX404"));
    EXPECT_EQ(audio->GetSkillSFXClip("VX404")->Name(), "fallback");

    audio->StartRoutine(audio->_LoadSkillSfx({"SFXS999", "VX001", "VX002", "VX003"}));
    for (int i = 0; i < 100 && !audio->GetSkillSFXClip("VX001"); ++i) StepFrames(1);
    // VX001 being ready says nothing about the ids after it, so the rest get another second.
    Step(1);
    ASSERT_TRUE(audio->GetSkillSFXClip("VX001"));
    EXPECT_EQ(audio->GetSkillSFXClip("VX001")->Name(), "gust");
    EXPECT_EQ(audio->GetSkillSFXClip("VX002")->Name(), "fallback") << "a sound whose file is missing";
    ASSERT_TRUE(audio->GetSkillSFXClip("VX003"));
    EXPECT_EQ(audio->GetSkillSFXClip("VX003")->Name(), "fallback") << "an effect whose row names no sound";
    audio->PlaySkillSFX("VX001");
    EXPECT_EQ(Recorder().Count(AudioCall::Kind::PLAY_ONE_SHOT, "gust"), 1u);
}

} // namespace
