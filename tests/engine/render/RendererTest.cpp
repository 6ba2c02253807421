#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/SpriteCatalog.h"
#include "engine/graphics/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/detail/SdlFrame.h"
#include "engine/ui/Image.h"
#include "../ui/ScreenFixture.h"

using namespace engine;

namespace {

class RendererTest : public engine::testing::ScreenTest {
protected:
    RendererTest() { assetsDir = std::string(VEXMAR_TEST_DATA_DIR) + "/assets"; }
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        GetEngine().GetScreen().SetResolution(200, 100);
        canvas->referenceResolution = {200.0f, 100.0f};
        render = GetEngine().GetSystem<RenderSystem>();
        render->clearColor = Color::Black();
    }
    Pixels Frame() {
        Pixels p;
        EXPECT_TRUE(render->RenderToPixels(p));
        return p;
    }
    /// Pixel at screen (x, y), y up.
    static Color At(const Pixels& p, int x, int y) {
        const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(p.height - 1 - y) * p.width + static_cast<std::size_t>(x)) * 4];
        return Color::FromBytes(px[0], px[1], px[2], px[3]);
    }
    Ref<Image> ImageAt(const std::string& name, glm::vec2 pos, glm::vec2 size = {40, 40}) {
        return Make(name, {}, size, pos)->AddComponent<Image>();
    }
    RenderSystem* render = nullptr;
};

TEST_F(RendererTest, SpritesDrawTheirPictureOrANamedPlaceholder) {
    ASSERT_TRUE(render->Sprites().Exists("ghost"));
    EXPECT_EQ(render->Sprites().NativeSize("ghost"), glm::vec2(64, 32));
    EXPECT_EQ(render->Sprites().NativeSize("red_square"), glm::vec2(8, 8));
    ImageAt("Picture", {-60, 0})->sprite = "red_square";
    auto ghost = ImageAt("Ghost", {0, 0}, {60, 40});
    ghost->sprite = "ghost";
    auto plain = ImageAt("Plain", {60, 0});
    plain->color = Color::FromBytes(0, 0, 255);
    const Pixels p = Frame();
    EXPECT_EQ(At(p, 40, 50).ToHex(), "#FF0000FF");
    EXPECT_EQ(At(p, 160, 50).ToHex(), "#0000FFFF");
    const Color placeholder = At(p, 100, 45);
    EXPECT_NE(placeholder.ToHex(), "#000000FF");
    EXPECT_NE(placeholder.ToHex(), "#FF0000FF");
    // The tint multiplies the placeholder too, and a hidden group draws nothing.
    ghost->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(At(Frame(), 100, 45).ToHex(), "#000000FF");
}

TEST_F(RendererTest, FilledImagesShowTheirFraction) {
    auto bar = ImageAt("Bar", {0, 0}, {100, 20});
    bar->color = Color::White();
    bar->type = Image::Type::FILLED;
    bar->fillMethod = Image::FillMethod::HORIZONTAL;
    bar->fillAmount = 0.3f;
    Pixels p = Frame();
    EXPECT_EQ(At(p, 60, 50).ToHex(), "#FFFFFFFF");   // 10% in
    EXPECT_EQ(At(p, 100, 50).ToHex(), "#000000FF");  // 50% in
    bar->fillMethod = Image::FillMethod::RADIAL_360;
    bar->fillAmount = 0.5f;   // from the bottom, clockwise: the left half
    p = Frame();
    EXPECT_EQ(At(p, 70, 50).ToHex(), "#FFFFFFFF");
    EXPECT_EQ(At(p, 130, 50).ToHex(), "#000000FF");
}

TEST_F(RendererTest, RuntimeTexturesShowOnRawImagesAndAsSprites) {
    Pixels green;
    green.width = green.height = 2;
    green.rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const std::vector<std::uint8_t> bytes = EncodePng(green);
    const TextureHandle handle = render->LoadTexture(bytes, "downloaded_icon");
    ASSERT_FALSE(handle.IsNull());
    auto raw = Make("Raw", {}, {40, 40}, {-60, 0})->AddComponent<RawImage>();
    raw->texture = handle;
    ImageAt("Icon", {60, 0})->sprite = "downloaded_icon";
    Pixels p = Frame();
    EXPECT_EQ(At(p, 40, 50).ToHex(), "#00FF00FF");
    EXPECT_EQ(At(p, 160, 50).ToHex(), "#00FF00FF");
    // Bytes that are no picture give no texture.
    EXPECT_TRUE(render->LoadTexture({1, 2, 3}).IsNull());
    EXPECT_TRUE(LogContains(LogLevel::WARNING, "not a PNG or JPEG"));
    // The rendered frame itself becomes a texture, and a JPEG for sharing.
    const TextureHandle frame = render->CaptureFrameTexture();
    EXPECT_EQ(render->Textures().Size(frame), glm::ivec2(200, 100));
    Pixels decoded;
    ASSERT_TRUE(DecodeImage(render->CaptureJpeg(80), decoded));
    EXPECT_EQ(decoded.width, 200);
}

/// A 3D pass stand-in: fills the frame, or a camera's render target, with a colour.
class FillPass : public RenderPass {
public:
    FillPass(Color c, TextureHandle target = {}) : color(c), target(target) {}
    void Render(RenderFrame& frame) override {
        ++runs;
        if (!target.IsNull()) {
            ASSERT_TRUE(frame.SetTarget(target));
        }
        SDL_SetRenderDrawColor(frame.Renderer(), color.R8(), color.G8(), color.B8(), 255);
        SDL_RenderFillRect(frame.Renderer(), nullptr);
        frame.SetTarget({});
    }
    Color color;
    TextureHandle target;
    int runs = 0;
};

TEST_F(RendererTest, PassesDrawBeforeOrAfterTheScreenTreeAndCameraTargetsShowOnRawImages) {
    FillPass scene(Color::FromBytes(0, 0, 200));
    render->AddPass(scene, -10);
    ImageAt("Panel", {60, 0});   // white, over the scene
    Pixels p = Frame();
    EXPECT_EQ(At(p, 10, 10).ToHex(), "#0000C8FF");
    EXPECT_EQ(At(p, 160, 50).ToHex(), "#FFFFFFFF");
    // A camera's render target shown by a RawImage.
    const TextureHandle target = render->Textures().CreateRenderTarget(32, 32);
    FillPass camera(Color::FromBytes(255, 128, 0), target);
    render->AddPass(camera, -20);
    Make("View", {}, {40, 40}, {-60, 0})->AddComponent<RawImage>()->texture = target;
    p = Frame();
    EXPECT_EQ(At(p, 40, 50).ToHex(), "#FF8000FF");
    // A pass after the tree covers it.
    FillPass overlay(Color::FromBytes(10, 10, 10));
    render->AddPass(overlay, 5);
    EXPECT_EQ(At(Frame(), 160, 50).ToHex(), "#0A0A0AFF");
    render->RemovePass(overlay);
    render->RemovePass(camera);
    render->RemovePass(scene);
    EXPECT_EQ(scene.runs, 3);
}

TEST_F(RendererTest, CamerasDrawUnderTheScreensAndIntoTexturesThatRawImagesShow) {
    auto screenCamera = GameObject::Create("Main")->AddComponent<Camera>();
    screenCamera->backgroundColor = {0.0f, 0.5f, 0.0f, 1.0f};
    auto viewCamera = GameObject::Create("Preview")->AddComponent<Camera>();
    viewCamera->backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
    viewCamera->targetTexture = std::make_shared<RenderTexture>(16, 16);
    auto raw = Make("TorqaView", {}, {40, 40}, {-60, 0})->AddComponent<RawImage>();
    raw->renderTexture = viewCamera->targetTexture;
    const Pixels p = Frame();
    EXPECT_EQ(At(p, 150, 90).ToHex(), "#008000FF");   // the screen camera's background
    EXPECT_EQ(At(p, 40, 50).ToHex(), "#FF00FFFF");    // the preview camera's picture
}

TEST_F(RendererTest, HeadlessNothingIsDrawnUntilAScreenshotIsAsked) {
    ImageAt("Panel", {0, 0});
    StepFrames(3);
    EXPECT_FALSE(render->HasWindow());
    EXPECT_EQ(render->LastDrawCount(), 0);
    const std::string file = DataDir() + "/shot.png";
    ASSERT_TRUE(render->SaveScreenshot(file));
    EXPECT_GT(render->LastDrawCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(file));
    ExpectError("screenshot: cannot write");
    EXPECT_FALSE(render->SaveScreenshot(DataDir() + "/no/such/folder/shot.png"));
}

TEST_F(RendererTest, AWindowDrawsEachFrameAndFeedsItsEventsToInput) {
    // SDL's dummy video driver stands in for a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(render->OpenWindow("test"));
    ImageAt("Panel", {0, 0});
    StepFrames(1);
    EXPECT_GT(render->LastDrawCount(), 0);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 10;   // from the top
    SDL_PushEvent(&e);
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    StepFrames(1);
    EXPECT_TRUE(GetEngine().GetInput().GetMouseButtonDown(0));
    EXPECT_EQ(GetEngine().GetInput().MousePosition(), glm::vec2(30, 10));   // window coordinates
    EXPECT_TRUE(GetEngine().GetInput().BackKeyPressed());
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    StepFrames(1);
    EXPECT_TRUE(QuitWasRequested());
    render->CloseWindow();
    unsetenv("SDL_VIDEODRIVER");
}

} // namespace
