#pragma once
// Drawing-side access for engine/render code (3D passes, the screen painter): SDL types allowed.
#include <SDL.h>

#include "engine/graphics/Texture.h"

namespace engine {

class TextEngine;
class SpriteCatalog;
class TextureStore;

/// One frame being drawn into one renderer (the window's or a software one for a screenshot).
class RenderFrame {
public:
    virtual ~RenderFrame() = default;
    virtual SDL_Renderer* Renderer() = 0;
    virtual int Width() = 0;
    virtual int Height() = 0;
    /// The renderer's texture for a handle: uploaded pixels, or the render target a camera draws
    /// into (created on first use at the handle's size). Null for a dead handle.
    virtual SDL_Texture* TextureFor(TextureHandle handle) = 0;
    /// Makes a render-target handle the current target (null handle: the frame itself).
    virtual bool SetTarget(TextureHandle handle) = 0;
    virtual TextEngine& Text() = 0;
    virtual SpriteCatalog& Sprites() = 0;
    virtual TextureStore& Textures() = 0;
};

} // namespace engine
