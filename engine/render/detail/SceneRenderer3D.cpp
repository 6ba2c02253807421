/*
 * Draws camera views through SDL by painting a sorted triangle list back to front. RenderTargets
 * handles cameras with a target texture and DrawScreenCameras the rest; both go through
 * DrawCamera, which refills the shared list and vertex buffer. Material and target textures are
 * cached in two maps, so TextureFor is a mere lookup that finds something only after RenderTargets
 * has drawn to that texture.
 */
#include "engine/render/detail/SceneRenderer3D.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Render3DSystem.h"

namespace engine::detail {

namespace {

constexpr int PATTERN_SIZE = 64;
constexpr int PATTERN_CELL = 8;

// Clamping first keeps the cast from wrapping; 0.5 gives 127.5, rounded to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A checker in white and a hue taken from the name, standing in for a texture that has no file.
std::vector<Uint8> Pattern(const std::string& name) {
    // An FNV-1a hash with wrapping arithmetic, so a name gets the same hue on every run.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    // The hue runs over six sectors. A remainder of 90 gives 1.5, x = 0.5 and the colour (0.5, 1,
    // 0), which the mix with white lightens to (0.725, 1, 0.45).
    const float hue = float(h % 360) / 60.0f;
    const float x = 1.0f - std::abs(std::fmod(hue, 2.0f) - 1.0f);
    glm::vec3 rgb = hue < 1 ? glm::vec3(1, x, 0) : hue < 2 ? glm::vec3(x, 1, 0) : hue < 3 ? glm::vec3(0, 1, x)
                  : hue < 4 ? glm::vec3(0, x, 1) : hue < 5 ? glm::vec3(x, 0, 1) : glm::vec3(1, 0, x);
    rgb = glm::mix(glm::vec3(1.0f), rgb, 0.55f);
    std::vector<Uint8> px(PATTERN_SIZE * PATTERN_SIZE * 4);
    for (int y = 0; y < PATTERN_SIZE; ++y) {
        for (int xx = 0; xx < PATTERN_SIZE; ++xx) {
            const bool alt = ((xx / PATTERN_CELL) + (y / PATTERN_CELL)) % 2 == 1;
            Uint8* p = &px[(y * PATTERN_SIZE + xx) * 4];
            const glm::vec3 c = alt ? rgb : glm::vec3(1.0f);
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
    }
    return px;
}

SDL_Color ToColor(glm::vec4 c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

} // namespace

SceneRenderer3D::SceneRenderer3D(SDL_Renderer* renderer) : renderer(renderer) {}

SceneRenderer3D::~SceneRenderer3D() {
    for (auto& [id, t] : targets) SDL_DestroyTexture(t.texture);
    for (auto& [name, t] : materials) SDL_DestroyTexture(t);
}

// Tries the cache, then a sprite file, then falls back to the pattern. The result is cached even
// when it is a pattern or null, so a file added later is not picked up and a decoding failure is
// logged once per name.
SDL_Texture* SceneRenderer3D::MaterialTexture(const std::string& name) {
    if (auto it = materials.find(name); it != materials.end()) return it->second;
    int w = PATTERN_SIZE, h = PATTERN_SIZE;
    std::vector<Uint8> pixels;
    if (Engine* engine = Engine::Current()) {
        const std::string path = "sprites/" + name + ".png";
        if (engine->GetResources().Exists(path)) {
            if (auto bytes = engine->GetResources().LoadText(path)) {
                int channels = 0;
                // The final 4 asks for RGBA whatever the file holds, matching the texture format
                // and the w * 4 pitch below.
                unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                            static_cast<int>(bytes->size()), &w, &h, &channels, 4);
                if (data) {
                    pixels.assign(data, data + std::size_t(w) * std::size_t(h) * 4);
                    stbi_image_free(data);
                } else {
                    LogWarning("texture " + path + " cannot be decoded: " + stbi_failure_reason());
                }
            }
        }
    }
    if (pixels.empty()) {
        // A failed decode may have changed w and h, and they must match the pattern.
        w = h = PATTERN_SIZE;
        pixels = Pattern(name);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    materials[name] = texture;
    return texture;
}

void SceneRenderer3D::DrawCamera(const Camera& camera, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // Other clear flags leave the target as it is, so this camera draws over earlier ones.
    // Blending is off so the background's alpha is written as given, not mixed in.
    if (camera.clearFlags == CameraClearFlags::SOLID_COLOR) {
        const SDL_Color bg = ToColor(camera.backgroundColor);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, bg.a);
        const SDL_Rect all{0, 0, width, height};
        SDL_RenderFillRect(renderer, &all);
    }
    const Render3DSystem* system = Render3DSystem::Current();
    BuildDrawList(camera, width, height, system ? system->ambientLight : glm::vec3(0.35f), list);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Runs of triangles that share a texture go to SDL together, in the painter's order.
    std::size_t i = 0;
    // Only neighbours are merged, since reaching past another texture would break the depth order:
    // textures A, A, B, A take three calls.
    while (i < list.triangles.size()) {
        const int texture = list.triangles[i].texture;
        vertices.clear();
        for (; i < list.triangles.size() && list.triangles[i].texture == texture; ++i) {
            const DrawTriangle& t = list.triangles[i];
            const SDL_Color c = ToColor(t.color);
            for (int k = 0; k < 3; ++k) {
                vertices.push_back(SDL_Vertex{SDL_FPoint{t.screen[k].x, t.screen[k].y}, c, SDL_FPoint{t.uv[k].x, t.uv[k].y}});
            }
        }
        SDL_Texture* tex = texture >= 0 ? MaterialTexture(list.textures[static_cast<std::size_t>(texture)]) : nullptr;
        SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }
}

SDL_Texture* SceneRenderer3D::TargetFor(const RenderTexture& texture) {
    Target& t = targets[texture.Id()];
    // A size change replaces the SDL texture, so a pointer obtained earlier from TextureFor is no
    // longer valid. A failed creation leaves null, which makes the next call try again.
    if (!t.texture || t.width != texture.Width() || t.height != texture.Height()) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, texture.Width(),
                                      texture.Height());
        if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        t.width = texture.Width();
        t.height = texture.Height();
    }
    return t.texture;
}

void SceneRenderer3D::RenderTargets() {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    for (const Ref<Camera>& camera : Camera::AllCameras()) {
        if (!camera->targetTexture) continue;
        SDL_Texture* target = TargetFor(*camera->targetTexture);
        // A camera whose target cannot be set is skipped; otherwise it would paint over whatever
        // target is current.
        if (!target || SDL_SetRenderTarget(renderer, target) != 0) continue;
        DrawCamera(*camera, camera->targetTexture->Width(), camera->targetTexture->Height());
    }
    // Puts back the caller's target, so later drawing does not land in the last camera's texture.
    SDL_SetRenderTarget(renderer, previous);
}

void SceneRenderer3D::DrawScreenCameras(int width, int height) {
    for (const Ref<Camera>& camera : Camera::AllCameras()) {
        if (!camera->targetTexture) DrawCamera(*camera, width, height);
    }
}

SDL_Texture* SceneRenderer3D::TextureFor(const RenderTexture& texture) const {
    // Uses find because operator[] would add an empty entry and is not available in a const
    // method.
    auto it = targets.find(texture.Id());
    return it == targets.end() ? nullptr : it->second.texture;
}

} // namespace engine::detail
