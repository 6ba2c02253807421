/*
 * Exercises the services an engine offers to game code: saved settings, application events, paths,
 * resources and the merged configuration. The tests share one pattern: act through the running
 * engine, then restart it or step frames, and look at what remains. Restart::CLEAN saves settings
 * on the way out and Restart::AFTER_CRASH does not, so the choice decides what a test proves. The
 * fixture constructors pick the asset and configuration paths before the engine starts.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::testing::Restart;

class EngineServicesTest : public engine::testing::EngineTest {
protected:
    EngineServicesTest() { assetsDir = std::string(VEXMAR_TEST_DATA_DIR) + "/assets"; }
    // Fetched anew at each call, because the tests go on using the settings after RestartEngine.
    engine::PlayerPrefs& Prefs() { return GetEngine().GetPrefs(); }
};

TEST_F(EngineServicesTest, SavedSettingsSurviveACrashAndUnsavedOnesDoNot) {
    Prefs().SetInt("savedLanguageInt", 3);
    Prefs().Save();
    Prefs().SetInt("graphicSaved", 2);   // never saved
    RestartEngine(Restart::AFTER_CRASH);
    EXPECT_EQ(Prefs().GetInt("savedLanguageInt", 0), 3);
    EXPECT_FALSE(Prefs().HasKey("graphicSaved"));

    Prefs().SetString("ln", "en");
    RestartEngine(Restart::CLEAN);   // a clean shutdown saves
    EXPECT_EQ(Prefs().GetString("ln"), "en");
}

class Watcher : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(EngineServicesTest, ApplicationEventsReachComponentsAndQuitIsCaught) {
    engine::Ref<Watcher> w = engine::GameObject::Create("w")->AddComponent<Watcher>();
    GetEngine().SendApplicationPause(true);
    GetEngine().SendApplicationFocus(false);
    GetEngine().SendApplicationPause(false);
    // Set after the last pause and resume, so those events cannot have saved it. The restart below
    // is a crash, which saves nothing either; that leaves Quit as the one that wrote the 9.
    Prefs().SetInt("pauseTick", 9);
    engine::Application::Quit();
    EXPECT_EQ(w->seen, (std::vector<std::string>{"pause", "blur", "resume", "quit"}));
    EXPECT_TRUE(QuitWasRequested());
    EXPECT_TRUE(engine::Application::IsQuitting());
    RestartEngine(Restart::AFTER_CRASH);
    EXPECT_EQ(Prefs().GetInt("pauseTick"), 9) << "quitting saves the settings";
}

TEST_F(EngineServicesTest, PathsComeFromTheOptions) {
    EXPECT_EQ(engine::Application::PersistentDataPath(), DataDir());
    EXPECT_EQ(engine::Application::DataPath(), assetsDir);
}

TEST_F(EngineServicesTest, ResourcesLoadByPathAndRefuseEscapes) {
    engine::Resources& res = GetEngine().GetResources();
    EXPECT_EQ(res.LoadText("Sample/greeting.txt").value_or(""), "hello from the assets\n");
    EXPECT_EQ(res.LoadText("Sample/greeting").value_or(""), "hello from the assets\n") << "extension optional";
    nlohmann::json table;
    ASSERT_TRUE(res.LoadJson("Sample/table", table));
    EXPECT_EQ(table["values"].size(), 3u);
    std::string error;
    EXPECT_FALSE(res.LoadJson("Sample/broken", table, &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
    EXPECT_EQ(table["name"], "sample") << "a failed parse leaves the output alone";
    // In turn: a climb out of the root, an absolute path, a climb hidden behind a valid folder
    // (Sample/../../x ends at ../x), a backslash as separator, although that file exists, and an
    // empty path.
    for (const char* bad : {"../CMakeLists.txt", "/etc/passwd", "Sample/../../x", "Sample\\greeting.txt", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(res.LoadText(bad).has_value());
    }
}

class Loader : public engine::Component {
public:
    std::string text;
    int callbacks = 0;
    std::uint64_t resumedAt = 0;
    void OnLoaded(const engine::ResourceRequest& r) {
        ++callbacks;
        text = r.Text();
    }
    // The path is taken by value so that the coroutine keeps its own copy while suspended; a
    // reference could outlive the caller's string. The request is a local and lives in the
    // coroutine as well.
    engine::Routine Load(std::string path) {
        engine::ResourceRequest request = engine::Engine::Current()->GetResources().LoadTextAsync(
            path, engine::Action<const engine::ResourceRequest&>(*this, &Loader::OnLoaded));
        co_await request.Operation();
        resumedAt = engine::Time::FrameCount();
    }
};

TEST_F(EngineServicesTest, AsyncLoadsCompleteOnALaterFrameWithTheirOwnHandle) {
    engine::Ref<Loader> loader = engine::GameObject::Create("loader")->AddComponent<Loader>();
    StepFrames(1);
    loader->StartRoutine(loader->Load("Sample/greeting.txt"));
    // StartRoutine has already run Load up to its co_await, so zero callbacks shows that loading
    // does not finish within the call. One step later the callback has run and the routine has
    // resumed, both in frame 2.
    EXPECT_EQ(loader->callbacks, 0);
    StepFrames(1);
    EXPECT_EQ(loader->callbacks, 1);
    EXPECT_EQ(loader->text, "hello from the assets\n");
    EXPECT_EQ(loader->resumedAt, 2u);

    // No callback is given here; the handle is polled. A failed load is done too, so IsDone alone
    // does not mean there is text.
    engine::ResourceRequest missing = GetEngine().GetResources().LoadTextAsync("Sample/none");
    StepFrames(1);
    EXPECT_TRUE(missing.IsDone());
    EXPECT_FALSE(missing.Succeeded());
}

class ConfigTest : public engine::testing::EngineTest {
protected:
    ConfigTest() {
        assetsDir = std::string(VEXMAR_TEST_DATA_DIR) + "/assets";
        configFile = std::string(VEXMAR_TEST_DATA_DIR) + "/config-override.json";
    }
};

TEST_F(ConfigTest, ConfigFileOverridesTheShippedSettings) {
    // The reference is const, and [] on a const nlohmann::json needs the key to exist; it inserts
    // nothing.
    const nlohmann::json& config = GetEngine().Config();
    EXPECT_EQ(config["service"]["host"], "override.example");
    EXPECT_EQ(config["service"]["port"], 1) << "keys not overridden stay";
    EXPECT_EQ(config["keep"], true);
}

} // namespace
