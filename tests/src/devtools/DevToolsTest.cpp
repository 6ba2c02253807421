/*
 * Runs the developer tools inside a live test engine, stepping it by frames or by seconds and then
 * reading component state, the log, the screen size or written files. It covers the debug overlay,
 * the shrink and grow animations with their looping demo, several test harness components, an
 * image blur and the resolution switch. Completion callbacks are counted by a small component, so
 * a missing or doubled call shows up. Beyond the first include and the guard's own header, the
 * code is compiled only when the developer tools are enabled.
 */
#include <gtest/gtest.h>

#include "devtools/DevToolTypes.h"
#if VEXMAR_DEV_TOOLS
#include "control/AppScenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/graphics/SpriteCatalog.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/N_Constants.h"
#include "foundation/SLogger.h"
#include "net/X_Client.h"
#include "devtools/AnimationObjectManager.h"
#include "devtools/DebugButtonItem.h"
#include "devtools/DebugOverlay.h"
#include "devtools/FrameTimeReadout.h"
#include "devtools/SetGameResolution.h"
#include "devtools/Shrink.h"
#include "devtools/TestDeltaTime.h"
#include "devtools/TestInit.h"
#include "devtools/TestLag.h"
#include "devtools/TestScript.h"

namespace {

class DevToolsTest : public engine::testing::EngineTest {
protected:
    void OnEngineStarted() override { AppScenes::RegisterTypes(GetEngine().GetTypes()); }
    void TearDown() override {
        // The flag is static and outlives the engine of a single test. Resetting it here also
        // covers a test that left early through a failed ASSERT, which would otherwise leave
        // logging on for the tests after it.
        server::SLogger::isDebug = false;
        engine::testing::EngineTest::TearDown();
    }
};

/// Counts calls of completion callbacks.
class Counter : public engine::Component {
public:
    int calls = 0;
    void Count() { ++calls; }
};

TEST_F(DevToolsTest, OverlayTogglesItsPanelShowsTheVersionAndAddsButtons) {
    engine::Ref<engine::GameObject> overlay = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/Debug/DebugOverlay"));
    ASSERT_TRUE(overlay);
    engine::Ref<DebugOverlay> debug = overlay->GetComponent<DebugOverlay>();
    // A frame has to run before the version text is read, since the overlay fills it as a running
    // component.
    StepFrames(1);
    EXPECT_EQ(debug->version->text, "v: 1.0.0");
    EXPECT_FALSE(debug->debugContainer->ActiveSelf());
    ASSERT_TRUE(Ui().Click("DebugOverlay/DebugBtn"));
    EXPECT_TRUE(debug->debugContainer->ActiveSelf());

    engine::Ref<Counter> counter = overlay->AddComponent<Counter>();
    engine::Ref<DebugButtonItem> item = debug->AddButton("Reset", engine::Action<>(*counter, &Counter::Count));
    ASSERT_TRUE(item);
    // The new button must hang under the grid container and not directly under the overlay, so
    // that it shows and hides together with the panel.
    EXPECT_EQ(item->GetTransform().GetParent(), engine::Ref<engine::Transform>(*debug->gridContainer));
    StepFrames(1);
    ASSERT_TRUE(Ui().ClickButton("Reset"));
    EXPECT_EQ(counter->calls, 1);
    ASSERT_TRUE(Ui().Click("DebugOverlay/DebugBtn"));
    EXPECT_FALSE(debug->debugContainer->ActiveSelf());
}

TEST_F(DevToolsTest, OverlayReadsOutTheSmoothedFrameTime) {
    engine::Ref<engine::GameObject> overlay = engine::Instantiate(engine::Resources::Load("Vexmar/Prefabs/Debug/DebugOverlay"));
    engine::Ref<DebugOverlay> debug = overlay->GetComponent<DebugOverlay>();
    SetFrameLength(0.02);
    // The readout is smoothed, so one frame would not reach the true value. After 400 frames of
    // 0.02 s it settles at 20.0 ms, and 1 / 0.02 gives 50 fps.
    StepFrames(400);
    EXPECT_EQ(debug->fpsVal->text, "20.0 ms (50 fps)");
}

/// An object with two children, each with a collider and a body.
class ShrinkGrowTest : public DevToolsTest {
protected:
    void SetUp() override {
        // The base set-up comes first because creating game objects needs the started engine.
        DevToolsTest::SetUp();
        holder = engine::GameObject::Create("Holder");
        for (const char* name : {"A", "B"}) {
            engine::Ref<engine::GameObject> child = engine::GameObject::Create(name, engine::Ref<engine::Transform>(holder->GetTransform()));
            // Without gravity the physics steps do not make the bodies fall while their scale is
            // being watched.
            child->AddComponent<engine::Rigidbody>()->useGravity = false;
            child->AddComponent<engine::BoxCollider>();
            children.push_back(child);
        }
        counter = holder->AddComponent<Counter>();
        // Frames of 10 ms let Step stop close to the phase boundaries: 0.2 s is 20 frames.
        SetFrameLength(0.01);
    }

    engine::Ref<engine::Transform> Holder() { return engine::Ref<engine::Transform>(holder->GetTransform()); }

    engine::Ref<engine::GameObject> holder;
    std::vector<engine::Ref<engine::GameObject>> children;
    engine::Ref<Counter> counter;
};

TEST_F(ShrinkGrowTest, ShrinkingOvershootsThenVanishesAndDeactivatesOnce) {
    Anim::AnimationObjectManager::Shrinked(Holder(), 0.4f, engine::Action<>(*counter, &Counter::Count));
    // Checked before any frame runs: the call itself switches the colliders off, so nothing can
    // hit a child while it shrinks.
    EXPECT_FALSE(children[0]->GetComponent<engine::BoxCollider>()->IsEnabled());
    Step(0.2);
    // The children first swell to about 1.15, reached after 0.2 s, half of the 0.4 s passed in. By
    // 0.65 s in total they are at zero.
    EXPECT_NEAR(children[0]->GetTransform().localScale.x, 1.15f, 0.02f);
    Step(0.45);
    EXPECT_EQ(children[1]->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_FALSE(holder->ActiveSelf());
    // Two children are animated, but the completion is reported once for the whole holder.
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(ShrinkGrowTest, GrowingFreezesBodiesUntilItEndsAtTheTargetSize) {
    holder->SetActive(false);
    Anim::AnimationObjectManager::Growth(Holder(), glm::vec3(2.0f), 0.3f, engine::Action<>(*counter, &Counter::Count));
    // Activation, zero scale and frozen bodies are all in place when the call returns, so no frame
    // can show the children at their old size.
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_EQ(children[0]->GetTransform().localScale, glm::vec3(0.0f));
    EXPECT_EQ(children[0]->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::FREEZE_ALL);
    Step(0.31);
    // Growth also overshoots: after the 0.3 s passed in, the scale is about 0.15 above the target
    // of 2. The second phase brings it back to exactly 2 and only then releases the bodies.
    EXPECT_NEAR(children[0]->GetTransform().localScale.y, 2.15f, 0.02f);
    Step(0.35);
    EXPECT_EQ(children[1]->GetTransform().localScale, glm::vec3(2.0f));
    EXPECT_EQ(children[1]->GetComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::NONE);
    EXPECT_TRUE(children[1]->GetComponent<engine::BoxCollider>()->IsEnabled());
    EXPECT_EQ(counter->calls, 1);
}

TEST_F(DevToolsTest, GrowingWithoutChildrenOnlyActivates) {
    engine::Ref<engine::GameObject> empty = engine::GameObject::Create("Empty");
    engine::Ref<Counter> counter = empty->AddComponent<Counter>();
    empty->SetActive(false);
    Anim::AnimationObjectManager::Growth(engine::Ref<engine::Transform>(empty->GetTransform()), glm::vec3(1.0f), 0.1f,
                                         engine::Action<>(*counter, &Counter::Count));
    EXPECT_TRUE(empty->ActiveSelf());
    Step(0.5);
    // With no child to animate there is no completion either, so a caller must not wait for the
    // callback of an empty holder.
    EXPECT_EQ(counter->calls, 0);
}

TEST_F(ShrinkGrowTest, TheDemoKeepsShrinkingAndGrowing) {
    holder->AddComponent<Shrink>();
    StepFrames(1);
    // The demo starts on a key press. The key is held for one frame and released, so what follows
    // must come from the loop itself.
    GetEngine().GetInput().InjectKeyDown(engine::KeyCode::A);
    StepFrames(1);
    GetEngine().GetInput().InjectKeyUp(engine::KeyCode::A);
    Step(0.47);  // shrunk (0.15 s + 0.3 s), then growing again
    // Shrinking ends by deactivating the holder, so finding it active just after 0.45 s means that
    // growth has begun and switched it on again.
    EXPECT_TRUE(holder->ActiveSelf());
    Step(0.62);  // grown to 5 (0.3 s + 0.3 s), then shrinking again
    EXPECT_TRUE(holder->ActiveSelf());
    EXPECT_GT(children[0]->GetTransform().localScale.x, 1.0f);
    // Growth ends by enabling the colliders, so a disabled one on a child that is still large
    // marks the start of the next shrink.
    EXPECT_FALSE(children[0]->GetComponent<engine::BoxCollider>()->IsEnabled());
}

TEST_F(DevToolsTest, RecordHarnessesPrintOnlyWhileTheNetworkLogDebugs) {
    engine::GameObject::Create("quiet")->AddComponent<TestDeltaTime>();
    StepFrames(2);
    // The check for silence has to come before the flag is raised, because the log keeps its lines
    // and later output would hide the difference.
    EXPECT_FALSE(LogContains(engine::LogLevel::INFO, "[SLOGGER > Inspector] "));
    server::SLogger::isDebug = true;
    engine::GameObject::Create("stages")->AddComponent<TestDeltaTime>();
    engine::GameObject::Create("script")->AddComponent<TestScript>();
    StepFrames(2);
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, R"("dd":95)"));
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, R"("sid":"SH043")"));
    EXPECT_TRUE(LogContains(engine::LogLevel::INFO, R"({"id":"IM174","q":1})"));
}

TEST_F(DevToolsTest, PageHarnessCopiesTheSamplePageToTheWritableFolder) {
    const std::filesystem::path target =
        std::filesystem::path(engine::Application::PersistentDataPath()) / TestInit::PAGE;
    // Removing an earlier copy makes the final check prove that this run wrote the file. Removing
    // a file that does not exist is no error.
    std::filesystem::remove(target);
    engine::GameObject::Create("init")->AddComponent<TestInit>();
    StepFrames(2);
    EXPECT_TRUE(std::filesystem::exists(target));
}

TEST_F(DevToolsTest, LagHarnessAsksForTheShopUntilStoppedAfterItsPass) {
    // The request-code tables are filled by this call, so it comes before the harness sends
    // anything.
    N_Constants::REQUEST::InitDict();
    engine::Ref<X_Client> client = X_Client::Instance();
    engine::Ref<TestLag> lag = engine::GameObject::Create("lag")->AddComponent<TestLag>();
    SetFrameLength(0.02);   // one physics step a frame
    lag->StartTest();
    // A second loop would roughly double the packet count checked below.
    lag->StartTest();       // still one loop
    Step(0.5);
    // A pass is 0.1 s, then the next physics step, each ending in a later frame: three passes
    // fit in half a second of 20 ms frames.
    EXPECT_EQ(client->packetSeq, 3);
    // Stopping is a request, not a cut: the loop reports that it is running until its current pass
    // ends, which raises the count from 3 to 4.
    lag->StopTest();
    EXPECT_TRUE(lag->IsRunning());
    Step(0.5);
    EXPECT_EQ(client->packetSeq, 4);   // the pass under way still sends
    EXPECT_FALSE(lag->IsRunning());
}

TEST_F(DevToolsTest, BlurMakesAHalfSizeAveragedPictureAndShowsIt) {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    ASSERT_NE(render, nullptr);
    // 40 x 20: left half black, right half white.
    engine::Pixels pixels;
    // The loops below write rows of RGBA bytes: alpha is 255 everywhere, and the colours are 0 for
    // x below 20 and 255 from there on.
    pixels.width = 40;
    pixels.height = 20;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            for (int c = 0; c < 4; ++c) pixels.rgba.push_back(c == 3 || x >= 20 ? 255 : 0);
    render->Sprites().RegisterTexture("photo", render->Textures().CreateFromPixels(pixels), {40.0f, 20.0f});

    engine::Ref<engine::GameObject> host = engine::GameObject::Create("host");
    // The host stays inactive while both image fields are assigned, so the script does not start
    // with them unset.
    host->SetActive(false);
    engine::Ref<TestScript> script = host->AddComponent<TestScript>();
    script->img = host->AddComponent<engine::Image>();
    script->img->sprite = "photo";
    engine::Ref<engine::GameObject> shown = engine::GameObject::Create("shown");
    script->imgBlur = shown->AddComponent<engine::Image>();
    host->SetActive(true);
    script->StartRoutine(script->CreateBlurImage());
    // Polls for at most 10 frames and stops once the blurred sprite appears, so a blur that never
    // finishes fails the next check and does not hang the test.
    for (int i = 0; i < 10 && script->imgBlur->sprite.Str() != "photo-blur"; ++i) StepFrames(1);
    EXPECT_EQ(script->imgBlur->sprite.Str(), "photo-blur");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(engine::Application::PersistentDataPath()) / "photo-blur.jpg"));
    EXPECT_TRUE(LogContains(engine::LogLevel::DEBUG, "textureLoaded : 20 -- 10"));
    const engine::Pixels* blurred = render->Textures().GetPixels(render->Sprites().RuntimeTexture("photo-blur"));
    ASSERT_NE(blurred, nullptr);
    // A block that starts at the edge of the white half averages black and white; one well inside stays white.
    const auto red = [&](int x, int y) { return blurred->rgba[(static_cast<std::size_t>(y) * 20 + x) * 4]; };
    // The result is 20 pixels wide with 4 bytes each, so (5, 5) reads byte (5 x 20 + 5) x 4 = 420.
    // The source holds only 0 and 255, so a value near 127 can come only from averaging.
    EXPECT_NEAR(red(5, 5), 127, 12);
    EXPECT_NEAR(red(12, 5), 255, 12);
    EXPECT_NEAR(red(0, 5), 0, 12);
}

TEST_F(DevToolsTest, ResolutionSwitchKeepsNativeOrUsesATenth) {
    GetEngine().GetScreen().SetResolution(1920, 1080);
    // The native case runs first because the second component changes the screen that both share.
    engine::Ref<engine::GameObject> native = engine::GameObject::Create("native");
    native->AddComponent<SetGameResolution>();
    EXPECT_EQ(GetEngine().GetScreen().Width(), 1920);

    engine::Ref<engine::GameObject> small = engine::GameObject::Create("small");
    // NativeRes has to be set before the component starts, hence the object is inactive until
    // then. A tenth of 1920 x 1080 is 192 x 108.
    small->SetActive(false);
    small->AddComponent<SetGameResolution>()->NativeRes = false;
    small->SetActive(true);
    EXPECT_EQ(GetEngine().GetScreen().Width(), 192);
    EXPECT_EQ(GetEngine().GetScreen().Height(), 108);
}

TEST(FrameTimeReadoutTest, SteadyFramesSettleOnTheirTime) {
    FrameTimeReadout readout;
    // With no frames added, the rate reads 0 and is not computed from a zero frame time.
    EXPECT_EQ(readout.Text(), "0.0 ms (0 fps)");
    for (int i = 0; i < 400; ++i) readout.Add(0.016);
    // 1 / 0.016 is 62.5, which is shown as 63.
    EXPECT_EQ(readout.Text(), "16.0 ms (63 fps)");
}

} // namespace
#endif
