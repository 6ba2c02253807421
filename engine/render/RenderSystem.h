#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/graphics/Texture.h"

namespace engine {

class Engine;
class GraphicsAssets;
class TextEngine;
class SpriteCatalog;
class RenderFrame;

/// Something drawn each frame besides the screen tree: a camera's 3D pass, an overlay. Passes
/// with an order below 0 draw before the screen tree (the 3D scene), the others after it; equal
/// orders draw in the order they were added. `RenderFrame` (engine/render/detail/SdlFrame.h) gives
/// the renderer and the render targets of TextureHandles.
class RenderPass {
public:
    virtual ~RenderPass() = default;
    virtual void Render(RenderFrame& frame) = 0;
};

/// Drawing: the window and its renderer in a windowed run, the software renderer for screenshots,
/// with the fonts, sprites and textures of `GraphicsAssets`. Each frame it clears to `clearColor`,
/// runs the passes below 0, paints every canvas's draw list, then the other passes. Headless,
/// nothing is drawn until a screenshot asks for it; layout and text measurement still run.
class RenderSystem : public EngineSystem {
public:
    /// `graphics` must outlive the render system.
    RenderSystem(Engine& engine, GraphicsAssets& graphics);
    ~RenderSystem() override;
    static RenderSystem* Current();

    TextEngine& Text();
    SpriteCatalog& Sprites();
    TextureStore& Textures();

    /// Opens the window at the screen's size (a windowed run with a display); false when it
    /// cannot. From then on each frame is drawn and window events feed Input.
    bool OpenWindow(const std::string& title);
    bool HasWindow() const;
    void CloseWindow();

    /// `pass` must outlive its registration; remove it before it goes.
    void AddPass(RenderPass& pass, int order);
    void RemovePass(RenderPass& pass);

    /// Renders the current state once with the software renderer, at the screen's size.
    bool RenderToPixels(Pixels& out);
    /// A PNG of the current state; false (with a logged error) when it cannot be written.
    bool SaveScreenshot(const std::string& pngPath);
    /// The current state as JPEG bytes (quality 1..100); empty on failure.
    std::vector<std::uint8_t> CaptureJpeg(int quality = 90);
    /// The current state as a texture (for showing it on a RawImage or as a sprite).
    TextureHandle CaptureFrameTexture();
    /// Creates a texture from downloaded PNG or JPEG bytes and, when `spriteName` is given,
    /// registers it as that sprite. Null handle when the bytes are not a picture.
    TextureHandle LoadTexture(const std::vector<std::uint8_t>& bytes, const std::string& spriteName = {});

    Color clearColor = Color(0.12f, 0.12f, 0.14f, 1.0f);
    /// Quads drawn by the last painted frame (for the benchmark and tests).
    int LastDrawCount() const;

    void Deliver() override;
    void Draw() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
