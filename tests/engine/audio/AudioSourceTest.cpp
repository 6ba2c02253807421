/*
 * Checks how audio sources turn playing, pausing, volume and enabling into backend calls, and how
 * clips are found, loaded and shared, all without a sound device. A recording backend stores the
 * calls in order, and stepped frames stand for the passing of time. Some tests compare that
 * record, others ask the source whether it is playing or inspect the loaded clips and the logged
 * warnings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/EngineTest.h"

using namespace engine;
using Kind = AudioCall::Kind;

namespace {

class AudioSourceTest : public engine::testing::EngineTest {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp. Clip paths such as
    // Audio/Hit/hit_1 are looked up below this folder.
    AudioSourceTest() { assetsDir = std::string(VEXMAR_TEST_DATA_DIR) + "/audio"; }
    // Dereferences the recorder without a check; the first test asserts that it exists.
    RecordingAudio& Recorder() { return *GetEngine().GetSystem<AudioSystem>()->Recording(); }
    static Ref<AudioSource> Source() { return GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
    std::vector<Kind> Kinds() {
        std::vector<Kind> out;
        for (const AudioCall& c : Recorder().Calls()) out.push_back(c.kind);
        return out;
    }
};

TEST_F(AudioSourceTest, HeadlessRunsRecordEveryCallInOrder) {
    ASSERT_NE(GetEngine().GetSystem<AudioSystem>()->Recording(), nullptr);   // no device opened
    auto music = AudioClip::Load("Audio/SFXMenu/menu_button");
    auto hit = AudioClip::Load("Audio/Hit/hit_1");
    ASSERT_TRUE(music && hit);
    Ref<AudioSource> source = Source();
    // Drops whatever creating the source recorded, so that index 0 below is the Play call.
    Recorder().ClearCalls();

    source->clip = music;
    source->loop = true;
    source->Play();
    source->PlayOneShot(hit, 0.5f);
    source->SetVolume(0.25f);
    // A plain field, unlike SetVolume: the change reaches the backend when a frame runs. Without
    // the step below, the mute would not be recorded ahead of the pause.
    source->mute = true;
    StepFrames(1);
    source->Pause();
    source->UnPause();
    source->Stop();
    source->SetEnabled(false);

    // Eight actions give nine calls: disabling the source records a second STOP, although it was
    // already stopped, and then the removal of its voice.
    const std::vector<Kind> expected = {Kind::PLAY,  Kind::PLAY_ONE_SHOT, Kind::SET_VOLUME, Kind::SET_MUTE, Kind::PAUSE,
                                        Kind::RESUME, Kind::STOP,         Kind::STOP,       Kind::DESTROY_VOICE};
    EXPECT_EQ(Kinds(), expected);
    const auto& calls = Recorder().Calls();
    EXPECT_EQ(calls[0].clip, "menu_button");
    EXPECT_TRUE(calls[0].flag);   // looping
    EXPECT_EQ(calls[1].clip, "hit_1");
    EXPECT_FLOAT_EQ(calls[1].value, 0.5f);
    EXPECT_FLOAT_EQ(calls[2].value, 0.25f);
    EXPECT_TRUE(calls[3].flag);
}

TEST_F(AudioSourceTest, SoundsLastTheirClipsLengthInRealTime) {
    auto clip = AudioClip::Load("Audio/SFXMenu/menu_button");   // 0.5 s
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-3f);
    Ref<AudioSource> source = Source();
    source->clip = clip;
    Time::SetTimeScale(0.0f);   // audio keeps real time
    source->Play();
    SetFrameLength(0.1);
    // Four frames make 0.4 s, short of the clip's 0.5 s.
    StepFrames(4);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // A full second passes while paused and must not use up the clip. The two frames after
    // resuming bring the played time to 0.6 s, past the end.
    StepFrames(10);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    StepFrames(2);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // Two seconds are four lengths of the clip, so only looping keeps it playing.
    StepFrames(20);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // The source was just stopped, so the one-shot alone must make it count as playing.
    source->PlayOneShot(clip);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipsLoadByResourcePathOnceAndReportTheirFormat) {
    struct Case {
        const char* path;
        bool found;
        const char* name;
        int frequency;
        float seconds;
    };
    // A path works with or without its extension, and the name drops the extension either way. The
    // last path leads back to an existing file, but is refused because it climbs out of the assets
    // folder.
    const Case cases[] = {
        {"Audio/Hit/hit_1", true, "hit_1", 8000, 0.25f},
        {"Audio/Hit/hit_1.wav", true, "hit_1", 8000, 0.25f},
        {"Audio/Music/theme", true, "theme", 22050, 1.5f},
        {"Audio/Music/theme.ogg", true, "theme", 22050, 1.5f},
        {"Audio/Hit/none", false, nullptr, 0, 0},
        {"Audio/SFXMenu/broken", false, nullptr, 0, 0},
        {"../audio/Audio/Hit/hit_1", false, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto clip = AudioClip::Load(c.path);
        ASSERT_EQ(clip != nullptr, c.found);
        if (!clip) continue;
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_NEAR(clip->Length(), c.seconds, 0.01f);
        // Compares pointers: a second load must hand out the same clip object, not an equal copy.
        EXPECT_EQ(AudioClip::Load(c.path), clip);
    }
    EXPECT_TRUE(LogContains(LogLevel::WARNING, "sound not found: Audio/Hit/none"));
    EXPECT_TRUE(LogContains(LogLevel::WARNING, "broken.wav cannot be read"));
}

TEST_F(AudioSourceTest, AsyncLoadsFinishOnALaterFrame) {
    AudioClipRequest request = AudioClip::LoadAsync("Audio/Music/theme");
    // A failed load finishes as well, with an empty clip, so being done does not mean that there
    // is something to play.
    AudioClipRequest missing = AudioClip::LoadAsync("Audio/Music/none");
    EXPECT_FALSE(request.IsDone());
    EXPECT_FALSE(missing.IsDone());
    StepFrames(1);
    ASSERT_TRUE(request.IsDone());
    ASSERT_TRUE(request.Clip());
    EXPECT_EQ(request.Clip(), AudioClip::Load("Audio/Music/theme"));
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Clip());
    // A clip that is already loaded needs no frame: its request is done on return.
    EXPECT_TRUE(AudioClip::LoadAsync("Audio/Music/theme").IsDone());   // already loaded
}

TEST_F(AudioSourceTest, ASourceWithAClipPathPlaysWhenEnabledAndStopsWhenSwitchedOff) {
    Ref<GameObject> go = GameObject::Create("Jukebox");
    // Switched off before the component is added, so that the path and the looping are in place
    // when the source is first enabled.
    go->SetActive(false);
    Ref<AudioSource> source = go->AddComponent<AudioSource>();
    source->clipPath = "Audio/Music/theme";
    source->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Recorder().Count(Kind::PLAY, "theme"), 1u);
    go->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Playing while switched off only logs a warning; the count of PLAY calls below stays at 1.
    source->Play();
    EXPECT_TRUE(LogContains(LogLevel::WARNING, "cannot play on a disabled audio source"));
    EXPECT_EQ(Recorder().Count(Kind::PLAY, "theme"), 1u);
}

} // namespace
