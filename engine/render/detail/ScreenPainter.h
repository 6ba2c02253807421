#pragma once
// Painting of the screen tree into an SDL renderer, and the per-renderer texture cache.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/graphics/TextEngine.h"
#include "engine/graphics/Texture.h"
#include "engine/render/detail/SdlFrame.h"

namespace engine {

class UiSystem;
class RenderTexture;
namespace detail {
class SceneRenderer3D;
}

/// Textures of one SDL renderer: sprite pictures, runtime textures, render targets, text runs.
class TextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t version = 0;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// A sprite's picture (a registered runtime texture or its PNG); null for a placeholder.
    Entry Sprite(const std::string& name, SpriteCatalog& sprites, TextureStore& store);
    Entry Handle(TextureHandle handle, TextureStore& store);
    /// A text run rendered white (tinted when drawn).
    Entry TextRun(TextEngine& text, FontFace face, const std::string& script, int pixelSize, bool bold, bool italic,
                  const std::string& utf8);
    SDL_Renderer* Renderer() const { return renderer; }

private:
    SDL_Texture* Upload(const Pixels& pixels);
    SDL_Renderer* renderer;
    std::unordered_map<std::string, Entry> sprites;
    std::unordered_map<std::uint64_t, Entry> handles;
    std::unordered_map<std::string, Entry> texts;
};

/// A frame drawn into one renderer with its cache.
class SdlRenderFrame final : public RenderFrame {
public:
    SdlRenderFrame(SDL_Renderer* renderer, int width, int height, TextureCache& cache, TextEngine& text,
                   SpriteCatalog& sprites, TextureStore& store)
        : renderer(renderer), width(width), height(height), cache(cache), text(text), sprites(sprites), store(store) {}

    SDL_Renderer* Renderer() override { return renderer; }
    int Width() override { return width; }
    int Height() override { return height; }
    SDL_Texture* TextureFor(TextureHandle handle) override { return cache.Handle(handle, store).texture; }
    bool SetTarget(TextureHandle handle) override;
    TextEngine& Text() override { return text; }
    SpriteCatalog& Sprites() override { return sprites; }
    TextureStore& Textures() override { return store; }
    TextureCache& Cache() { return cache; }
    /// The cameras' drawing in this renderer (null when none is set up).
    detail::SceneRenderer3D* Scene3D() { return scene3D; }
    void SetScene3D(detail::SceneRenderer3D* scene) { scene3D = scene; }

private:
    SDL_Renderer* renderer;
    int width;
    int height;
    TextureCache& cache;
    TextEngine& text;
    SpriteCatalog& sprites;
    TextureStore& store;
    detail::SceneRenderer3D* scene3D = nullptr;
};

/// Paints every canvas of `ui` (bottom layer first) into the frame; returns the quads drawn.
int PaintScreens(SdlRenderFrame& frame, UiSystem& ui);

} // namespace engine
