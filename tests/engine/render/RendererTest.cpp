/*
 * Checks the 2D renderer by drawing a 200 x 100 screen into memory and comparing single pixels
 * with exact colours. The fixture makes one canvas unit equal one pixel, so sizes and positions in
 * the tests can be read as pixels. Most tests follow one path: place an image, set its sprite or
 * texture, take a frame, probe points. Others build a sprite catalog from a manifest they write
 * themselves, put passes and cameras before or after the screen tree, or push SDL events through a
 * window. Errors that a step is meant to log are announced before that step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/TextHelper.h"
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
    // Set in the constructor, so that the directory is known before the engine starts.
    RendererTest() { assetsDir = std::string(VEXMAR_TEST_DATA_DIR) + "/assets"; }
    // The base class goes first, as the canvas is used right after it. With the reference
    // resolution equal to the screen's, the canvas is not scaled.
    void OnEngineStarted() override {
        ScreenTest::OnEngineStarted();
        GetEngine().GetScreen().SetResolution(200, 100);
        canvas->referenceResolution = {200.0f, 100.0f};
        render = GetEngine().GetSystem<RenderSystem>();
        render->clearColor = Color::Black();
    }
    // Draws one frame into memory, with no window needed. Each call is a real frame, which matters
    // where a test counts reports or pass runs.
    Pixels Frame() {
        Pixels p;
        EXPECT_TRUE(render->RenderToPixels(p));
        return p;
    }
    /// Pixel at screen (x, y), y up.
    static Color At(const Pixels& p, int x, int y) {
        // Rows are stored from the top, so y is turned over: (40, 50) is row 100 - 1 - 50 = 49 and
        // starts at byte (49 * 200 + 40) * 4 = 39360.
        const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(p.height - 1 - y) * p.width + static_cast<std::size_t>(x)) * 4];
        return Color::FromBytes(px[0], px[1], px[2], px[3]);
    }
    // The position counts from the middle of the screen to the middle of the image: {-60, 0} with
    // the default size covers x from 20 to 60 around pixel (40, 50).
    Ref<Image> ImageAt(const std::string& name, glm::vec2 pos, glm::vec2 size = {40, 40}) {
        return Make(name, {}, size, pos)->AddComponent<Image>();
    }
    RenderSystem* render = nullptr;
};

TEST_F(RendererTest, SpritesDrawTheirPictureOrANamedPlaceholder) {
    // The catalog knows this sprite and its size although no picture belongs to it, which is the
    // case that gets a placeholder.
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
    // The placeholder's own colour is left open; it just has to differ from the background and
    // from the real sprite beside it.
    const Color placeholder = At(p, 100, 45);
    EXPECT_NE(placeholder.ToHex(), "#000000FF");
    EXPECT_NE(placeholder.ToHex(), "#FF0000FF");
    // The tint multiplies the placeholder too, and a hidden group draws nothing.
    ghost->GetGameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_EQ(At(Frame(), 100, 45).ToHex(), "#000000FF");
    // A sprite without a picture is reported once, however often it is drawn.
    ghost->GetGameObject().GetComponent<CanvasGroup>()->alpha = 1.0f;
    // One more visible drawing of the same sprite, so a report per frame would bring the count
    // above one.
    Frame();
    int reports = 0;
    for (const LogEntry& e : GetEngine().GetLog().Entries())
        reports += e.level == LogLevel::WARNING && e.text.find("sprite 'ghost' has no picture") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// slice9 is 12 x 12 pixels with insets of 4: red corners, green edges, a blue centre.
TEST_F(RendererTest, SlicedImagesKeepTheirCornersAtEverySize) {
    EXPECT_EQ(render->Sprites().Border("slice9"), glm::vec4(4, 4, 4, 4));
    // A sprite without a border reports zero insets, not an error.
    EXPECT_EQ(render->Sprites().Border("red_square"), glm::vec4(0.0f));
    // A screen point with y up, and the exact colour expected there.
    struct Probe {
        int x, y;
        const char* color;
    };
    // The insets are 4 picture pixels. In "square", x = 81 is 1 pixel in and red, x = 85 is 5 in
    // and green. In "simple" the corner grows to 4 * 40 / 12 = 13.3, so x = 85 is still red. In
    // "small" two insets need 8 but have 6, so each shrinks to 3. In "denser" an inset is 4 / 2 =
    // 2 units, so x = 83 is already green.
    struct Case {
        const char* what;
        glm::vec2 size;
        Image::Type type;
        float pixelsPerUnit;
        bool fillCenter;
        std::vector<Probe> probes;
    } cases[] = {
        // 40 x 40 from (80, 30): 4-pixel corners, whatever the size.
        {"square", {40, 40}, Image::Type::SLICED, 1, true,
         {{81, 31, "#FF0000FF"}, {85, 31, "#00FF00FF"}, {81, 50, "#00FF00FF"}, {100, 50, "#0000FFFF"},
          {118, 68, "#FF0000FF"}, {114, 68, "#00FF00FF"}}},
        // 80 x 20 from (60, 40): the same corners on a wide, low rectangle.
        {"wide", {80, 20}, Image::Type::SLICED, 1, true,
         {{61, 41, "#FF0000FF"}, {65, 41, "#00FF00FF"}, {61, 50, "#00FF00FF"}, {100, 50, "#0000FFFF"},
          {138, 58, "#FF0000FF"}, {134, 58, "#00FF00FF"}}},
        // Stretched whole, the corner would cover 13 pixels.
        {"simple", {40, 40}, Image::Type::SIMPLE, 1, true, {{85, 31, "#FF0000FF"}, {100, 50, "#0000FFFF"}}},
        // Smaller than its insets: the corners shrink in proportion and meet (6 x 6 from (97, 47)).
        {"small", {6, 6}, Image::Type::SLICED, 1, true, {{97, 47, "#FF0000FF"}, {102, 52, "#FF0000FF"}}},
        // Two picture pixels a unit: 2-unit corners.
        {"denser", {40, 40}, Image::Type::SLICED, 2, true, {{81, 31, "#FF0000FF"}, {83, 31, "#00FF00FF"}}},
        // A frame without its centre.
        {"hollow", {40, 40}, Image::Type::SLICED, 1, false, {{81, 50, "#00FF00FF"}, {100, 50, "#000000FF"}}},
    };
    // One image serves all the cases, so each pass of the loop sets all four properties; one left
    // out would carry over from the case before.
    auto image = ImageAt("Sliced", {0, 0});
    image->sprite = "slice9";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image->Rect()->sizeDelta = c.size;
        image->type = c.type;
        image->pixelsPerUnitMultiplier = c.pixelsPerUnit;
        image->fillCenter = c.fillCenter;
        const Pixels p = Frame();
        for (const Probe& probe : c.probes) {
            SCOPED_TRACE(std::to_string(probe.x) + "," + std::to_string(probe.y));
            EXPECT_EQ(At(p, probe.x, probe.y).ToHex(), probe.color);
        }
    }
}

// tile_checker is 16 x 16 pixels: 8 x 8 blocks, white at the top left.
TEST_F(RendererTest, TiledImagesRepeatThePictureAtItsSize) {
    auto image = ImageAt("Tiled", {0, 0}, {40, 16});   // from (80, 42); the third tile is cut in half
    image->sprite = "tile_checker";
    image->type = Image::Type::TILED;
    Pixels p = Frame();
    // Tiles start at the lower-left corner: its lower half shows the picture's lower half.
    EXPECT_EQ(At(p, 84, 46).ToHex(), "#0000FFFF");
    // x = 92 is 12 pixels into the first tile, in its right-hand block, and y = 46 is in its lower
    // half. x = 100 is 4 pixels into the second tile, which starts at 96, so the colours repeat
    // from there.
    EXPECT_EQ(At(p, 92, 46).ToHex(), "#FFFFFFFF");
    EXPECT_EQ(At(p, 100, 46).ToHex(), "#0000FFFF");
    EXPECT_EQ(At(p, 108, 46).ToHex(), "#FFFFFFFF");
    EXPECT_EQ(At(p, 116, 46).ToHex(), "#0000FFFF");   // the cut tile shows its left half
    // 12 pixels above the lower edge, so this is the upper left block of the same tile.
    EXPECT_EQ(At(p, 84, 54).ToHex(), "#FFFFFFFF");
    // A sliced picture tiles its edges and centre and keeps its corners.
    image->sprite = "slice9";
    image->Rect()->sizeDelta = {40, 40};
    // The image now covers (80, 30) to (120, 70), so (81, 31) lies in a corner and (100, 50) in
    // the centre.
    p = Frame();
    EXPECT_EQ(At(p, 81, 31).ToHex(), "#FF0000FF");
    EXPECT_EQ(At(p, 100, 50).ToHex(), "#0000FFFF");
    // Tiles of a fraction of a pixel grow until their count is bounded, and the frame still draws.
    image->sprite = "tile_checker";
    // A 16-pixel tile would shrink to 0.016 units, and 200 x 100 units would take 12500 * 6250,
    // about 78 million tiles. The test asks just that something is drawn, not which colour.
    image->pixelsPerUnitMultiplier = 1000.0f;
    image->Rect()->sizeDelta = {200, 100};
    p = Frame();
    EXPECT_NE(At(p, 100, 50).ToHex(), "#000000FF");
}

TEST_F(RendererTest, AManifestBorderThatIsNotFourInsetsIsIgnored) {
    const std::string dir = DataDir() + "/borders";
    std::filesystem::create_directories(dir + "/sprites");
    {
        // The inner block closes the stream, so the manifest is completely written before the
        // catalog reads it.
        std::ofstream out(dir + "/sprites/manifest.json");
        out << R"({"sprites": [{"name": "short", "border": [4, 4, 4]}, {"name": "negative", "border": [4, -1, 4, 4]},
                              {"name": "fine", "border": [1, 2, 3, 4.5]}]})";
    }
    // Announced before the catalog is built, since its constructor reads the manifest and logs the
    // errors.
    ExpectError("the border of 'short'");
    ExpectError("the border of 'negative'");
    const SpriteCatalog catalog(dir);
    // A bad border costs the sprite its insets, not its place in the catalog.
    EXPECT_TRUE(catalog.Exists("short"));
    EXPECT_EQ(catalog.Border("short"), glm::vec4(0.0f));
    EXPECT_EQ(catalog.Border("negative"), glm::vec4(0.0f));
    // Four numbers that are not negative are taken as they stand, fractions included.
    EXPECT_EQ(catalog.Border("fine"), glm::vec4(1, 2, 3, 4.5f));
}

TEST_F(RendererTest, ABrokenManifestIsReportedWithItsBytesEscapedAndCut) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    // In "NUL then junk" the valid JSON is 18 characters long, so the NUL stands in column 19. It
    // is appended as a single char to a std::string, because in a plain literal it would end the
    // text.
    const Case cases[] = {
        {"raw bytes", "{\"sprites\": [\"a\", \xFF\xFE\x1B[2J" + std::string(5000, '\x90') + "]}",
         "sprites/manifest.json: invalid JSON: "},
        {"a long name cut by a raw byte", "{\"sprites\": [\"" + std::string(5000, 'n') + "\x01\"]}", " bytes)"},
        {"NUL then junk", std::string(R"({"sprites": ["a"]})") + '\0' + "\xFF{", "NUL byte at line 1, column 19"},
        {"a name with control characters", R"({"sprites": [{"name": "bell\u0007\u001b[0m", "border": [1]}]})",
         "the border of 'bell\\x07\\x1B[0m'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The distance from the start of the array is the case's index, which gives each case a
        // folder of its own.
        const std::string dir = DataDir() + "/broken-" + std::to_string(&c - cases);
        std::filesystem::create_directories(dir + "/sprites");
        // Binary mode keeps the bytes as they are, and the temporary stream is closed at the end
        // of the statement, before the catalog reads the file.
        std::ofstream(dir + "/sprites/manifest.json", std::ios::binary) << c.text;
        ExpectError(c.error);
        const SpriteCatalog catalog(dir);
        for (const LogEntry& line : GetEngine().GetLog().Entries()) {
            if (line.level != LogLevel::ERROR) continue;
            // Two of the manifests contain a run of 5000 bytes, so a message that quoted its
            // source in full would break this limit.
            EXPECT_LT(line.text.size(), 400u);
            // Rules out line breaks and escape sequences in a logged line. The cast is needed
            // because char may be signed, and bytes from 0x80 up would then compare as negative.
            for (const char ch : line.text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << line.text;
            EXPECT_TRUE(text::IsValidUtf8(line.text)) << line.text;
        }
    }
}

TEST_F(RendererTest, FilledImagesShowTheirFraction) {
    auto bar = ImageAt("Bar", {0, 0}, {100, 20});
    bar->color = Color::White();
    bar->type = Image::Type::FILLED;
    bar->fillMethod = Image::FillMethod::HORIZONTAL;
    // The bar covers x from 50 to 150, so 0.3 fills it up to 80: x = 60 is lit and x = 100 is not.
    bar->fillAmount = 0.3f;
    Pixels p = Frame();
    EXPECT_EQ(At(p, 60, 50).ToHex(), "#FFFFFFFF");   // 10% in
    EXPECT_EQ(At(p, 100, 50).ToHex(), "#000000FF");  // 50% in
    bar->fillMethod = Image::FillMethod::RADIAL_360;
    bar->fillAmount = 0.5f;   // from the bottom, clockwise: the left half
    p = Frame();
    // Half a turn lights x from 50 to 100, so 70 is inside and 130 outside.
    EXPECT_EQ(At(p, 70, 50).ToHex(), "#FFFFFFFF");
    EXPECT_EQ(At(p, 130, 50).ToHex(), "#000000FF");
}

TEST_F(RendererTest, RuntimeTexturesShowOnRawImagesAndAsSprites) {
    Pixels green;
    green.width = green.height = 2;
    // Four opaque green pixels of four bytes each, matching width and height.
    green.rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    const std::vector<std::uint8_t> bytes = EncodePng(green);
    // The loaded texture can be reached in two ways: by its handle, as the RawImage does, and by
    // its name, as the sprite of an Image does.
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
    // The capture has the size of the screen.
    EXPECT_EQ(render->Textures().Size(frame), glm::ivec2(200, 100));
    Pixels decoded;
    // JPEG does not keep exact colours, so the test compares the decoded width and no pixels.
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
            // ASSERT returns from Render when it fails, so a target that cannot be set is not
            // followed by a fill of the frame itself.
            ASSERT_TRUE(frame.SetTarget(target));
        }
        SDL_SetRenderDrawColor(frame.Renderer(), color.R8(), color.G8(), color.B8(), 255);
        SDL_RenderFillRect(frame.Renderer(), nullptr);
        // Puts the frame's own target back, so that whatever draws next does not land in the
        // camera's texture.
        frame.SetTarget({});
    }
    Color color;
    TextureHandle target;
    int runs = 0;
};

TEST_F(RendererTest, PassesDrawBeforeOrAfterTheScreenTreeAndCameraTargetsShowOnRawImages) {
    FillPass scene(Color::FromBytes(0, 0, 200));
    // Negative orders draw before the screen tree and positive ones after it: this fill lies under
    // the white panel, while the overlay at 5 covers everything.
    render->AddPass(scene, -10);
    ImageAt("Panel", {60, 0});   // white, over the scene
    Pixels p = Frame();
    EXPECT_EQ(At(p, 10, 10).ToHex(), "#0000C8FF");
    EXPECT_EQ(At(p, 160, 50).ToHex(), "#FFFFFFFF");
    // A camera's render target shown by a RawImage.
    const TextureHandle target = render->Textures().CreateRenderTarget(32, 32);
    FillPass camera(Color::FromBytes(255, 128, 0), target);
    // At -20 the texture is filled before the tree draws the RawImage that shows it, so the
    // picture appears in the same frame.
    render->AddPass(camera, -20);
    Make("View", {}, {40, 40}, {-60, 0})->AddComponent<RawImage>()->texture = target;
    p = Frame();
    EXPECT_EQ(At(p, 40, 50).ToHex(), "#FF8000FF");
    // A pass after the tree covers it.
    FillPass overlay(Color::FromBytes(10, 10, 10));
    render->AddPass(overlay, 5);
    EXPECT_EQ(At(Frame(), 160, 50).ToHex(), "#0A0A0AFF");
    // The passes are locals that the render system was given by reference, so they are taken out
    // before they go out of scope.
    render->RemovePass(overlay);
    render->RemovePass(camera);
    render->RemovePass(scene);
    // One run for each of the three frames taken in this test.
    EXPECT_EQ(scene.runs, 3);
}

TEST_F(RendererTest, CamerasDrawUnderTheScreensAndIntoTexturesThatRawImagesShow) {
    auto screenCamera = GameObject::Create("Main")->AddComponent<Camera>();
    // Half green becomes 127.5 of 255 and is rounded up to 0x80.
    screenCamera->backgroundColor = {0.0f, 0.5f, 0.0f, 1.0f};
    auto viewCamera = GameObject::Create("Preview")->AddComponent<Camera>();
    viewCamera->backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
    viewCamera->targetTexture = std::make_shared<RenderTexture>(16, 16);
    auto raw = Make("TorqaView", {}, {40, 40}, {-60, 0})->AddComponent<RawImage>();
    // Camera and RawImage share one texture object. Its 16 x 16 pixels are stretched over the 40 x
    // 40 image.
    raw->renderTexture = viewCamera->targetTexture;
    const Pixels p = Frame();
    EXPECT_EQ(At(p, 150, 90).ToHex(), "#008000FF");   // the screen camera's background
    EXPECT_EQ(At(p, 40, 50).ToHex(), "#FF00FFFF");    // the preview camera's picture
}

TEST_F(RendererTest, HeadlessNothingIsDrawnUntilAScreenshotIsAsked) {
    ImageAt("Panel", {0, 0});
    // Frames without a window advance the engine but draw nothing, so the draw count stays at zero
    // until the screenshot asks for a picture.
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
    // The driver variable has to be set before this call, because SDL picks its video driver when
    // video starts.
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
    // SDL_Event is a union, so it is cleared before it is used as another kind of event; otherwise
    // the mouse fields would show through in the key event. SDL copies a pushed event, so the
    // variable can be reused at once.
    e = SDL_Event{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    StepFrames(1);
    EXPECT_TRUE(GetEngine().GetInput().GetMouseButtonDown(0));
    // The y here counts from the top, as the event gave it, unlike the y of At.
    EXPECT_EQ(GetEngine().GetInput().MousePosition(), glm::vec2(30, 10));   // window coordinates
    EXPECT_TRUE(GetEngine().GetInput().BackKeyPressed());
    e = SDL_Event{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    StepFrames(1);
    EXPECT_TRUE(QuitWasRequested());
    render->CloseWindow();
    // Restored after the window is closed, so that later tests in the process do not inherit the
    // dummy driver.
    unsetenv("SDL_VIDEODRIVER");
}

} // namespace
