/*
 * Runs the app and the devserver side by side in one test and keeps a record of how far the test
 * got. The constructor starts the services and writes the config that points at them; SetUp then
 * starts the engine, which registers the scenes and loads the hub. Test steps advance through
 * Frames, which moves the app and the server clock together, and the waits and taps are built on
 * it. TearDown collects the server's complaints, writes the outcome, and only then shuts down the
 * engine and the services.
 */
#include "JourneyTest.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "control/AppScenes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/UiDriver.h"
#include "tools/devserver/DevServer.h"

namespace journeys {
namespace {

/// A step's number as its screenshot's name starts: two digits at least, so the files sort.
std::string StepNumber(int n) {
    // 7 becomes "07", while 12 and 123 stay as they are.
    std::string text = std::to_string(n);
    return text.size() < 2 ? std::string(2 - text.size(), '0') + text : text;
}

std::string SourcePath(const std::string& relative) { return std::string(VEXMAR_TEST_DATA_DIR) + "/../../" + relative; }

/// A loopback address of this process's own: the app dials the region's fixed port, so journeys
/// running side by side (and a demo run on 127.0.0.1) are told apart by address.
std::string OwnLoopbackAddress() {
    // Spreads 23 bits of the pid over the last three octets: pid 70000 gives 2, 17 and 112. The
    // added 1 keeps the second octet from being 0, which the demo run uses.
    const unsigned pid = static_cast<unsigned>(getpid());
    return "127." + std::to_string(1 + ((pid >> 16) & 0x7f)) + "." + std::to_string((pid >> 8) & 0xff) + "." +
           std::to_string(pid & 0xff);
}

const char* LevelName(engine::LogLevel level) {
    switch (level) {
    case engine::LogLevel::DEBUG: return "debug";
    case engine::LogLevel::INFO: return "info";
    case engine::LogLevel::WARNING: return "warning";
    case engine::LogLevel::ERROR: return "error";
    }
    return "?";
}

/// The driver's path of an object: names from its root, "[i]" where siblings share the name.
std::string PathOf(const engine::GameObject& go) {
    std::string path;
    // Walks from the object up to its root, putting each name in front of the path so far.
    for (const engine::Transform* t = &go.GetTransform(); t; t = t->ParentPtr()) {
        const std::string& name = t->GetGameObject().name;
        std::string part = name;
        if (const engine::Transform* parent = t->ParentPtr()) {
            int index = 0;
            int same = 0;
            for (int i = 0; i < parent->ChildCount(); ++i) {
                const engine::Ref<engine::Transform> child = parent->GetChild(i);
                // Destroyed siblings are left out of the count. With two live children named "Row"
                // the second is "Row[1]"; a lone one stays "Row".
                if (child->IsDestroyed() || child->GetGameObject().name != name) continue;
                if (child.Get() == t) index = same;
                ++same;
            }
            if (same > 1) part += "[" + std::to_string(index) + "]";
        }
        path = path.empty() ? part : part + "/" + path;
    }
    return path;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines) out << line << '\n';
}

} // namespace

JourneyTest::JourneyTest() {
    journey = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    devserver::DemoOptions options;
    options.script = SourcePath("tools/devserver/scripts/demo.json");
    options.platformKeys = SourcePath("assets/config.json");
    options.gameBind = OwnLoopbackAddress();
    options.gameTls = true;
    options.webPort = 0;
    // The devserver's clock moves with the app's frames, so delays and battle times are game time.
    options.manualClock = true;
    // A fatal assertion can't be used in a constructor, so the outcome is kept in fields for SetUp
    // to assert on.
    servicesStarted = services.Start(options, servicesError);
    if (!servicesStarted) return;
    // The certificate is written first because the config is built from what this write returns.
    const std::string ca = servicesFolder.Write("devserver-ca.pem", services.Certificates().caPem);
    configFile = servicesFolder.Write("config.json", services.AppConfig(ca).dump(2));
    // A fresh recording for this journey.
    if (const std::string folder = RecordingFolder(); !folder.empty()) {
        // With an error code these calls don't throw; a folder that can't be made shows up later,
        // when Record fails to save.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder, ec);
    }
}

JourneyTest::~JourneyTest() = default;

void JourneyTest::SetUp() {
    ASSERT_TRUE(servicesStarted) << "devserver: " << servicesError;
    EngineTest::SetUp();
    Frames(2);   // the hub's first frames: its screen set up and laid out, as a person first sees it
}

void JourneyTest::OnEngineStarted() {
    // As the program does: every type, every scene, then the hub.
    AppScenes::RegisterTypes(GetEngine().GetTypes());
    // Must come before LoadScene, which picks the hub by its index among the registered scenes.
    AppScenes::Register(GetEngine().GetScenes());
    engine::SceneManager::LoadScene(AppScenes::GAME_SELECTION_INDEX);
}

// The order matters: server failures are added first so that HasFailure sees them, and the failure
// record needs the engine still up for its screenshot and log. The services stop last, so the app
// shuts down with its server still there.
void JourneyTest::TearDown() {
    if (servicesStarted) {
        for (const std::string& failure : services.Game().TakeFailures()) ADD_FAILURE() << "devserver: " << failure;
    }
    if (HasFailure()) WriteFailureRecord();
    else if (const std::string folder = RecordingFolder(); !folder.empty()) {
        std::ofstream(std::filesystem::path(folder) / "result.txt") << "passed\n";
    }
    EngineTest::TearDown();
    services.Stop();
}

std::string JourneyTest::RecordingFolder() const {
    const char* root = std::getenv("VEXMAR_JOURNEYS_DIR");
    // Unset and empty both mean no recording, which callers recognise by the empty string.
    if (!root || !*root) return {};
    return (std::filesystem::path(root) / journey).string();
}

void JourneyTest::Record(std::string_view step) {
    // Number and name advance even when nothing is recorded, because a failure record names the
    // last step reached.
    ++stepNumber;
    lastStep = std::string(step);
    const std::string folder = RecordingFolder();
    if (folder.empty()) return;
    engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render);
    const std::string png = (std::filesystem::path(folder) / (StepNumber(stepNumber) + "-" + lastStep + ".png")).string();
    EXPECT_TRUE(render->SaveScreenshot(png)) << png;
}

// Appends the current engine's entries, so lines from before a restart stay ahead of later ones.
void JourneyTest::KeepLog() {
    for (const engine::LogEntry& e : GetEngine().GetLog().Entries())
        appLog.push_back(std::string(LevelName(e.level)) + ": " + e.text);
}

void JourneyTest::WriteFailureRecord() {
    KeepLog();
    std::vector<std::string> folders = {DataDir()};
    if (const std::string recording = RecordingFolder(); !recording.empty()) folders.push_back(recording);
    engine::RenderSystem* render = GetEngine().GetSystem<engine::RenderSystem>();
    // One past the last step, so the picture sorts after it: a failure after step 3 is numbered
    // "04". stepNumber itself stays, as result.txt reports it.
    const std::string number = StepNumber(stepNumber + 1);
    const std::vector<std::string> serverLog = servicesStarted ? services.Game().LogLines() : std::vector<std::string>();
    for (const std::string& folder : folders) {
        const std::filesystem::path at(folder);
        if (render) render->SaveScreenshot((at / (number + "-failed-after-" + lastStep + ".png")).string());
        WriteLines(at / "app.log", appLog);
        WriteLines(at / "devserver.log", serverLog);
        std::ofstream(at / "result.txt") << "failed after step " << stepNumber << " (" << lastStep << ")\n";
    }
}

void JourneyTest::Frames(int frames) {
    // Goes one frame at a time so the server's clock never runs more than a frame apart from the
    // app's. While the services are stopped, the app's frames go on alone.
    for (int i = 0; i < frames; ++i) {
        StepFrames(1);
        if (services.Running()) services.Game().AdvanceClock(FrameLength());
    }
}

// Adding a half rounds to the nearest frame, so a quotient of 24.999 gives 25 frames, not 24.
void JourneyTest::Play(double seconds) { Frames(static_cast<int>(seconds / FrameLength() + 0.5)); }

bool JourneyTest::Shown(std::string_view path) { return Ui().IsShown(path); }

std::string JourneyTest::TextAt(std::string_view path) {
    // Looks first, so a missing label gives "" and callers can poll for it; an empty label reads
    // the same.
    if (!Ui().TryFind(path)) return {};
    return Ui().Text(path);
}

bool JourneyTest::TapAtRest(const std::function<engine::Ref<engine::GameObject>()>& find, const std::string& what,
                            double seconds) {
    // A person taps what has come to rest: popups open with a scale tween, and a tap during it
    // lands where the button is no longer when the finger lifts.
    glm::vec2 last(-1.0f);
    int stillFrames = 0;
    engine::Ref<engine::GameObject> target;
    // Looks the object up again on every poll, since it may not exist yet, and leaves it in target
    // for the click.
    const auto atRest = [&] {
        target = find();
        if (!target || !Ui().CanClick(PathOf(*target))) {
            stillFrames = 0;
            return false;
        }
        const glm::vec2 now = Ui().CenterOf(*target);
        // Counts looks at an unchanged centre; any movement starts again from 0. From a first
        // look, 3 is reached on the fourth look at the same spot.
        stillFrames = now == last ? stillFrames + 1 : 0;
        last = now;
        return stillFrames >= 3;
    };
    // A timeout is reported here with the visible tree, so callers need only pass the false on.
    if (!Until(atRest, seconds)) {
        ADD_FAILURE() << "never open to a tap: " << what << "\n" << Ui().VisibleTree();
        return false;
    }
    return Ui().Click(target);
}

bool JourneyTest::TapWhenShown(std::string_view path, double seconds) {
    const std::string at(path);
    return TapAtRest([this, at] { return Ui().TryFind(at); }, at, seconds);
}

bool JourneyTest::TapButtonWhenShown(std::string_view label, double seconds) {
    const std::string text(label);
    return TapAtRest([this, text] { return Ui().TryFindButton(text); }, "the button labelled \"" + text + "\"", seconds);
}

void JourneyTest::RestartApp(engine::testing::Restart how) {
    // Has to come before the restart, while the old engine's log can still be read.
    KeepLog();
    RestartEngine(how);
    Frames(2);
}

void JourneyTest::StopServices() {
    // Taken before the stop, so complaints from this run of the server still fail the test.
    for (const std::string& failure : services.Game().TakeFailures()) ADD_FAILURE() << "devserver: " << failure;
    services.Stop();
}

void JourneyTest::StartServicesAgain() {
    std::string error;
    // A failure here returns only from this helper; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_TRUE(services.Start(error)) << error;
}

} // namespace journeys
