/*
 * Draws one camera into a temporary SDL surface with a software renderer and hands the picture
 * back as packed RGBA or writes it as a PNG. The PNG path builds on the pixel path, then encodes
 * and saves the result. The surface and renderer live for a single call and are released on
 * failure too, so no drawing state carries over to the next.
 */
#include "engine/render/CameraSnapshot.h"

#include <cstring>

#include <SDL.h>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture.h"
#include "engine/render/detail/SceneRenderer3D.h"

namespace engine {

bool RenderCameraToPixels(const Camera& camera, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        LogWarning(std::string("snapshot surface failed: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        LogWarning(std::string("software renderer failed: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    {
        // The inner block ends the scene renderer's life before the SDL renderer it was built on
        // is destroyed.
        detail::SceneRenderer3D scene(renderer);
        scene.RenderTargets();
        scene.DrawCamera(camera, width, height);
        // Presenting makes SDL carry out its queued drawing, so the surface holds the finished
        // picture when it is read below.
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    SDL_LockSurface(surface);
    // Copied row by row because `pitch`, the surface's bytes per row, may exceed width * 4, while
    // the output has no padding.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[std::size_t(y) * std::size_t(width) * 4],
                    static_cast<const std::uint8_t*>(surface->pixels) + std::size_t(y) * std::size_t(surface->pitch),
                    std::size_t(width) * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return true;
}

bool RenderCameraToPng(const Camera& camera, int width, int height, const std::string& path) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    if (!RenderCameraToPixels(camera, width, height, pixels.rgba)) return false;
    const std::vector<std::uint8_t> png = EncodePng(pixels);
    // An empty result is how the encoder's failure shows; stopping here leaves a file already at
    // `path` untouched.
    if (png.empty()) {
        LogWarning("cannot write " + path + ": PNG encoding failed");
        return false;
    }
    const FileWriteResult written =
        WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    if (!written) LogWarning("cannot write " + path + ": " + written.error);
    return written.ok;
}

} // namespace engine
