/*
 * Checks that the audio files, their manifest and the names the game asks for fit together, and
 * that the menu starts its sounds from those files. NamedClips gathers the names from enums,
 * tables and the arena's list; the first test looks each up in the manifest, compares the manifest
 * with the folder and decodes each listed clip twice, by the SDL mixer and by the engine's own
 * reader. The second test drives AudioManager and reads the calls left in the engine's recording
 * audio.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "../data/TestTables.h"
#include "control/AppScenes.h"
#include "data/TableLoader.h"
#include "data/X_DatabaseManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/io/Resources.h"
#include "engine/testing/EngineTest.h"
#include "services/AudioManager.h"

namespace {

using engine::AudioCall;

/// The sounds and music that ship under assets/Audio/, against the names the game looks up.
class ShippedAudioTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }

    // The load result is not checked here; the caller asserts that it got an object with a "clips"
    // array before it reads any clip.
    nlohmann::json Manifest() {
        nlohmann::json manifest;
        GetEngine().GetResources().LoadJson("Audio/manifest.json", manifest);
        return manifest;
    }

    /// Every resource name (without extension) the code, the English tables and the arena's clip
    /// list look sounds up by.
    std::set<std::string> NamedClips() {
        // A set, because the enums and the tables may name the same clip twice.
        std::set<std::string> names;
        // Walks the enum by number from 0, so convert_torqa has to stay the last menu sound and
        // the values have to stay without gaps.
        for (int i = 0; i <= static_cast<int>(SFX::convert_torqa); ++i)
            names.insert(std::string(AudioManager::sfxMenuPath) + AudioManager::Name(static_cast<SFX>(i)));
        // Hits live under a folder of their own, so they are listed apart from the menu range.
        for (SFX hit : {SFX::hit_1, SFX::hit_2, SFX::hit_3})
            names.insert(std::string(AudioManager::sfxHitPath) + AudioManager::Name(hit));
        // Starts at 1, so the member with value 0 is not looked up as a clip.
        for (int i = 1; i <= static_cast<int>(BGM::startscreen); ++i)
            names.insert(std::string(AudioManager::bgmPath) + AudioManager::Name(static_cast<BGM>(i)));
        names.insert(std::string(AudioManager::sfxSkillPath) + AudioManager::FALLBACK_SKILL_SFX);

        DatabaseTables tables;
        for (const char* type : {"B_Vfxs", "B_Audios"}) {
            const std::string file = std::string(type) == "B_Vfxs" ? "vfxs.json" : "audios.json";
            const auto text = GetEngine().GetResources().LoadText("Vexmar/DB/" + file);
            EXPECT_TRUE(text) << file;
            // A missing table is reported above and then skipped, so the names from the other
            // sources are still collected.
            if (text) testtables::Parse(tables, type, *text);
        }
        // An effect with an empty sn has no sound; without the check the bare folder path would
        // count as a clip name.
        for (const auto& vfx : tables.vfxs.c)
            if (!vfx->sn.empty()) names.insert(std::string(AudioManager::sfxSkillPath) + vfx->sn);
        // The sample sound table names each sound under the folder of its kind.
        const char* folders[] = {"", AudioManager::bgmPath, AudioManager::sfxMenuPath, AudioManager::sfxHitPath,
                                 AudioManager::sfxSkillPath};
        // The kind t is an index into folders, so t = 2 puts the sound under sfxMenuPath; index 0
        // is only a filler.
        for (const auto& audio : tables.audios.c) {
            EXPECT_TRUE(audio->t >= 1 && audio->t <= 4) << audio->id;
            // The range is tested again because EXPECT_TRUE does not stop the loop, and a kind of
            // 5 would read past the end of folders.
            if (audio->t >= 1 && audio->t <= 4) names.insert(std::string(folders[audio->t]) + audio->n);
        }
        // The arena plays what its clip list names.
        nlohmann::json list;
        std::string error;
        EXPECT_TRUE(GetEngine().GetResources().LoadJson("Rondix/Audio/clips.json", list, &error)) << error;
        for (const char* kind : {"music", "effects"}) {
            // is_object comes first because indexing a JSON array by a string throws. On an
            // object, a missing kind is added as null and fails is_array.
            EXPECT_TRUE(list.is_object() && list[kind].is_array() && !list[kind].empty()) << kind;
            // A clip without a "path" adds an empty name, which then shows up as not being in the
            // manifest.
            if (list.is_object() && list[kind].is_array())
                for (const auto& clip : list[kind]) names.insert(clip.value("path", std::string()));
        }
        return names;
    }
};

TEST_F(ShippedAudioTest, EveryNamedClipShipsAndTheMixerDecodesIt) {
    const nlohmann::json manifest = Manifest();
    ASSERT_TRUE(manifest.is_object() && manifest["clips"].is_array());
    std::set<std::string> listed;
    for (const auto& clip : manifest["clips"]) listed.insert(clip["name"].get<std::string>());
    for (const std::string& name : NamedClips()) EXPECT_TRUE(listed.contains(name)) << name << " is not in the manifest";

    // Files and manifest agree both ways.
    std::set<std::string> files;
    // Paths are taken relative to the assets root, so they start with "Audio/" as the manifest's
    // "file" values do; generic_string keeps forward slashes on any platform.
    const std::filesystem::path root = std::filesystem::path(GetEngine().AssetsDir());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Audio")) {
        if (entry.path().extension() == ".wav" || entry.path().extension() == ".ogg")
            files.insert(std::filesystem::relative(entry.path(), root).generic_string());
    }
    std::set<std::string> manifestFiles;
    for (const auto& clip : manifest["clips"]) manifestFiles.insert(clip["file"].get<std::string>());
    // Comparing the sets catches a file that nobody listed as well as an entry whose file is gone.
    EXPECT_EQ(files, manifestFiles);

    // The real mixer on SDL's device-less driver: what it decodes, a window plays.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<engine::AudioBackend> mixer = engine::CreateSdlMixerAudio();
    ASSERT_TRUE(mixer) << "SDL_mixer did not open on the dummy driver";
    for (const auto& clip : manifest["clips"]) {
        const std::string name = clip["name"].get<std::string>();
        SCOPED_TRACE(name);
        const auto bytes = GetEngine().GetResources().LoadText(clip["file"].get<std::string>());
        ASSERT_TRUE(bytes);
        const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
        // An id of 0 means the mixer could not take the clip. Each clip is unloaded before the
        // next, so they do not pile up in memory.
        const engine::ClipId id = mixer->Load(name, data, bytes->size(), clip["seconds"].get<float>());
        EXPECT_NE(id, 0u);
        mixer->Unload(id);
        // The engine's own reader takes it too, with the length the manifest gives.
        const std::shared_ptr<engine::AudioClip> loaded = engine::AudioClip::Load(name);
        ASSERT_TRUE(loaded);
        // Two milliseconds of slack for a length the manifest gives as a rounded number.
        EXPECT_NEAR(loaded->Length(), clip["seconds"].get<float>(), 0.002);
        EXPECT_EQ(loaded->Channels(), 1);
        EXPECT_GT(loaded->Length(), 0.05f);
        if (clip["loop"].get<bool>()) {
            EXPECT_GE(loaded->Length(), 0.9f) << "a loop lasts a while";
        }
    }
}

TEST_F(ShippedAudioTest, TheGameStartsItsMenuMusicAndSoundsFromTheShippedFiles) {
    engine::Ref<AudioManager> audio = AudioManager::Instance();
    audio->Init(true, true);
    EXPECT_EQ(audio->bgmAudioClip.size(), 7u) << "every music member ships";
    // Starts another track first, so the menu music has to replace one that is already set.
    audio->ChangeBGMClip(BGM::startscreen);
    StepFrames(2);
    audio->ChangeBGMClip(BGM::menu);
    Step(3);
    // The engine under test runs on recording audio, so the checks below read logged calls and
    // need no sound device.
    engine::RecordingAudio& recorder = *engine::AudioSystem::Current()->Recording();
    ASSERT_TRUE(audio->bgmSource->clip);
    EXPECT_EQ(audio->bgmSource->clip->Name(), "menu");
    EXPECT_TRUE(audio->bgmSource->IsPlaying());
    EXPECT_EQ(recorder.Count(AudioCall::Kind::PLAY, "menu"), 1u);
    bool looped = false;
    // The flag of a PLAY call tells whether it loops. The count above is 1, so there is one such
    // call to read.
    for (const AudioCall& call : recorder.Calls())
        if (call.kind == AudioCall::Kind::PLAY && call.clip == "menu") looped = call.flag;
    EXPECT_TRUE(looped);

    // Short sounds go out as PLAY_ONE_SHOT, apart from the music's PLAY, so they do not disturb
    // the track that is running.
    audio->PlaySFX(SFX::button);
    audio->PlayHit(SFX::hit_2);
    EXPECT_EQ(recorder.Count(AudioCall::Kind::PLAY_ONE_SHOT, "button"), 1u);
    EXPECT_EQ(recorder.Count(AudioCall::Kind::PLAY_ONE_SHOT, "hit_2"), 1u);
}

} // namespace
