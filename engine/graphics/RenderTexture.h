#pragma once
#include <cstdint>

namespace engine {

/// A picture a camera renders into instead of the screen; a `RawImage` shows it. The pixels live
/// with the renderer that draws them (engine/render/detail/SceneRenderer3D.h); this is the handle.
class RenderTexture {
public:
    /// Sizes below 1 are raised to 1.
    RenderTexture(int width, int height);
    int Width() const { return width; }
    int Height() const { return height; }
    void Resize(int newWidth, int newHeight);
    /// Never repeats within a process; renderers key their textures by it.
    std::uint64_t Id() const { return id; }

private:
    int width = 1;
    int height = 1;
    std::uint64_t id = 0;
};

} // namespace engine
