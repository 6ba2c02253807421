#pragma once
// What a camera sees as a list of lit, screen-space triangles, far to near (painter's order:
// SDL's renderer has no depth buffer). Kept free of SDL so it can be tested alone.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace engine::detail {

struct DrawTriangle {
    glm::vec2 screen[3];      // pixels, top-left origin
    glm::vec2 uv[3];
    glm::vec4 color{1.0f};    // RGBA 0..1, lighting applied
    float depth = 0.0f;       // distance in front of the camera, for the order
    int texture = -1;         // index into DrawList::textures, -1 for none
};

struct DrawList {
    std::vector<DrawTriangle> triangles;   // far to near
    std::vector<std::string> textures;     // material texture names in use
    void Clear() {
        triangles.clear();
        textures.clear();
    }
};

/// Triangles longer than this (world units) are split before sorting, so large walls and floors
/// sort against small objects near them.
inline constexpr float MAX_TRIANGLE_EDGE = 0.6f;

/// Every visible mesh renderer and billboard of the scene as `camera` sees it on a target of
/// `width` x `height` pixels, lit by the scene's lights and `ambient`.
void BuildDrawList(const Camera& camera, int width, int height, glm::vec3 ambient, DrawList& out);

} // namespace engine::detail
