#pragma once
// Draws cameras' views through an SDL renderer (software or accelerated) with
// SDL_RenderGeometry. The window layer owns one per SDL_Renderer; the snapshot code makes its
// own on a surface. Private to the engine: SDL types appear here only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/render/detail/DrawList3D.h"

namespace engine {
class Camera;
class RenderTexture;
}

namespace engine::detail {

class SceneRenderer3D {
public:
    explicit SceneRenderer3D(SDL_Renderer* renderer);
    /// Frees the textures it made; destroy it before its SDL_Renderer.
    ~SceneRenderer3D();
    SceneRenderer3D(const SceneRenderer3D&) = delete;
    SceneRenderer3D& operator=(const SceneRenderer3D&) = delete;

    /// `camera`'s view into the renderer's current target, over (0, 0) to (width, height).
    void DrawCamera(const Camera& camera, int width, int height);
    /// Every enabled camera with a target texture draws into it (before the screen is drawn).
    void RenderTargets();
    /// The cameras without a target texture, in depth order, into the current target.
    void DrawScreenCameras(int width, int height);
    /// The SDL texture holding what was last rendered into `texture`; null before that.
    SDL_Texture* TextureFor(const RenderTexture& texture) const;

private:
    SDL_Texture* MaterialTexture(const std::string& name);
    SDL_Texture* TargetFor(const RenderTexture& texture);

    SDL_Renderer* renderer;
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    std::map<std::uint64_t, Target> targets;
    std::map<std::string, SDL_Texture*> materials;
    DrawList list;
    std::vector<SDL_Vertex> vertices;
};

} // namespace engine::detail
