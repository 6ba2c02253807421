#include "engine/runtime/StandardSystems.h"

#include <memory>
#include <optional>

#include "engine/anim/RegisterAnim.h"
#include "engine/anim/TweenSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RegisterAudio.h"
#include "engine/core/Engine.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/DisplaySettings.h"
#include "engine/device/Input.h"
#include "engine/device/OutsideServices.h"
#include "engine/device/Screen.h"
#include "engine/geometry/RegisterGeometry.h"
#include "engine/graphics/GraphicsAssets.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/ProtectedStore.h"
#include "engine/io/Resources.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/nav/RegisterNav.h"
#include "engine/net/DnsClient.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/realtime/RealtimeSystem.h"
#include "engine/render/RegisterRender3D.h"
#include "engine/render/Render3DSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/template/Template.h"
#include "engine/template/TemplateRequest.h"
#include "engine/ui/ScreenTypes.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

/// Owns the standard services and takes their part in the frame: resource deliveries first, the
/// frame's input once everything is delivered, the stored settings saved when the app quits.
/// Added before every other system, so it goes last.
class StandardServices final : public EngineSystem {
public:
    explicit StandardServices(Engine& engine)
        : prefs(engine.DataDir() + "/prefs.sqlite"),
          protectedStore(engine.DataDir()),
          resources(engine.AssetsDir()),
          deviceInfo(engine.DataDir(), Pinned(engine.Options())) {}

    EngineServices Services() {
        return {&prefs, &protectedStore, &resources, &deviceInfo, &screen, &input, &quality, &frameRate};
    }

    void Deliver() override { resources.Deliver(); }
    void ReadInput() override { input.BeginFrame(); }
    void Settle() override { resources.Settle(); }
    void OnQuit() override { prefs.Save(); }

private:
    static std::optional<DeviceProfile> Pinned(const EngineOptions& options) {
        if (!options.deviceProfile) return std::nullopt;
        return *options.deviceProfile;
    }

    PlayerPrefs prefs;
    ProtectedStore protectedStore;
    Resources resources;
    DeviceInfo deviceInfo;
    Screen screen;
    Input input;
    // The project's quality levels: six desktop levels, then the three the main game picks by
    // device memory on its first run (6, 7, 8); it starts at the highest.
    QualitySettings quality{{"Very Low", "Low", "Medium", "High", "Very High", "Ultra", "Game Low", "Game Medium",
                             "Game High"},
                            8};
    FrameRateSettings frameRate;
};

} // namespace

void InstallStandardSystems(Engine& engine) {
    auto services = std::make_unique<StandardServices>(engine);
    engine.SetServices(services->Services());
    engine.AddSystem(std::move(services));
    // One line per system, in the order they take part in each frame phase.
    GraphicsAssets& graphics = engine.AddSystem(std::make_unique<GraphicsAssets>(engine.AssetsDir()));
    engine.AddSystem(std::make_unique<RenderSystem>(engine, graphics));   // window events at delivery, drawing last
    engine.AddSystem(std::make_unique<HttpClient>(engine.GetConfiguration()));
    engine.AddSystem(std::make_unique<DnsClient>());
    engine.AddSystem(std::make_unique<OutsideServices>(engine));
    engine.AddSystem(std::make_unique<realtime::RealtimeSystem>());   // the tests' settle barrier only
    RegisterGeometryTypes(engine.GetTypes());
    RegisterPhysicsTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    RegisterNavTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<NavigationSystem>());
    RegisterAudioTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<AudioSystem>(engine.IsHeadless()));
    RegisterRender3DTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<Render3DSystem>());
    RegisterScreenTypes(engine.GetTypes());
    RegisterAnimTypes(engine.GetTypes());
    engine.AddSystem(std::make_unique<TweenSystem>(engine));    // tweens before screen clocks and triggers
    engine.AddSystem(std::make_unique<UiSystem>(engine));       // input routing, animators, triggers
    engine.AddSystem(std::make_unique<TemplateLibrary>(engine));   // parsed templates by path
    engine.AddSystem(std::make_unique<TemplateLoader>(engine));    // asynchronous template loads
}

} // namespace engine
