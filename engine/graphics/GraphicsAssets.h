#pragma once
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/graphics/SpriteCatalog.h"
#include "engine/graphics/TextEngine.h"
#include "engine/graphics/Texture.h"

namespace engine {

/// The fonts, sprites and textures of the running engine: what screen controls measure and what
/// the renderer draws. Works headless; added before the renderer, so it is dropped after it.
class GraphicsAssets : public EngineSystem {
public:
    explicit GraphicsAssets(const std::string& assetsDir) : text(assetsDir), sprites(assetsDir) {}
    /// The running engine's, or null.
    static GraphicsAssets* Current();

    TextEngine& Text() { return text; }
    SpriteCatalog& Sprites() { return sprites; }
    TextureStore& Textures() { return textures; }

private:
    TextEngine text;
    SpriteCatalog sprites;
    TextureStore textures;
};

} // namespace engine
