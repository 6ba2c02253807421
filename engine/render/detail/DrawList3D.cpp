/*
 * Turns the scene into lit, projected triangles sorted far to near. BuildDrawList gathers the
 * lights once, then hands meshes and billboards to a Builder that holds the camera's matrices and
 * appends to the output list. Mesh triangles are culled, lit and split in world space, then
 * clipped at the near plane in view space and projected; billboards are built in view space and
 * skip lighting and splitting. The depth sort runs last, over both kinds together.
 */
#include "engine/render/detail/DrawList3D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/geometry/Mesh.h"
#include "engine/geometry/MeshFilter.h"
#include "engine/graphics/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace engine::detail {

namespace {

constexpr int MAX_SPLITS = 14;   // up to 16384 pieces per triangle

struct LightDir {
    glm::vec3 towards;   // unit vector from the surface to the light
    glm::vec3 color;
};

struct Vertex {
    glm::vec3 p;   // world, then view space
    glm::vec2 uv;
};

class Builder {
public:
    Builder(const Camera& camera, int width, int height, DrawList& out)
        : out(out), width(float(width)), height(float(height)) {
        const Transform& t = camera.GetTransform();
        cameraPos = t.GetPosition();
        // Moves the camera to the origin, then undoes its rotation. The projection is left-handed,
        // so view-space z is the distance in front of the camera; clipping and sorting rely on
        // that.
        view = glm::mat4_cast(glm::inverse(t.GetRotation())) * glm::translate(glm::mat4(1.0f), -cameraPos);
        // A near plane above zero keeps the division by w in Project finite.
        nearPlane = std::max(1e-4f, camera.nearClipPlane);
        farPlane = std::max(nearPlane * 1.001f, camera.farClipPlane);
        proj = glm::perspectiveLH_NO(glm::radians(std::clamp(camera.fieldOfView, 1e-3f, 179.0f)), this->width / this->height,
                                     nearPlane, farPlane);
    }

    void Mesh(const glm::mat4& model, const engine::Mesh& mesh, glm::vec4 color, int texture,
              const std::vector<LightDir>& lights, glm::vec3 ambient) {
        // A negative determinant means the model matrix mirrors, which reverses the winding.
        // Swapping two indices turns the normal back; without it the culling below would drop the
        // wrong faces.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        const bool hasUv = mesh.uv.size() == mesh.vertices.size();
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            std::array<std::uint32_t, 3> idx = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
            if (mirrored) std::swap(idx[1], idx[2]);
            Vertex v[3];
            for (int k = 0; k < 3; ++k) {
                v[k].p = glm::vec3(model * glm::vec4(mesh.vertices[idx[k]], 1.0f));
                v[k].uv = hasUv ? mesh.uv[idx[k]] : glm::vec2(0.0f);
            }
            glm::vec3 n = glm::cross(v[1].p - v[0].p, v[2].p - v[0].p);
            const float len = glm::length(n);
            // The length is twice the triangle's area, so a degenerate triangle is skipped before
            // the division could produce NaN.
            if (len < 1e-12f) continue;
            n /= len;
            if (glm::dot(n, v[0].p - cameraPos) >= 0.0f) continue;   // facing away
            // One normal lights the whole face. The sum may pass 1 and is clamped only after the
            // multiplication: colour 0.8 under ambient 0.35 plus a head-on light of 0.75 gives 0.8
            // * 1.1 = 0.88.
            glm::vec3 light = ambient;
            for (const LightDir& l : lights) light += l.color * std::max(0.0f, glm::dot(n, l.towards));
            const glm::vec4 lit(glm::clamp(glm::vec3(color) * light, 0.0f, 1.0f), std::clamp(color.a, 0.0f, 1.0f));
            Emit(v, lit, texture, 0);
        }
    }

    void Billboards(const std::vector<Billboard>& billboards) {
        for (const Billboard& b : billboards) {
            // The corners are offset in view space, so the square faces the camera and all four
            // share one z. Testing the centre against the planes therefore replaces clipping.
            const glm::vec3 c = glm::vec3(view * glm::vec4(b.position, 1.0f));
            if (c.z <= nearPlane || c.z > farPlane) continue;
            const float h = std::max(0.0f, b.size) * 0.5f;
            const glm::vec3 corners[4] = {c + glm::vec3(-h, -h, 0), c + glm::vec3(h, -h, 0), c + glm::vec3(h, h, 0),
                                          c + glm::vec3(-h, h, 0)};
            glm::vec2 s[4];
            for (int i = 0; i < 4; ++i) s[i] = Project(corners[i]);
            const glm::vec4 color = glm::clamp(b.color, 0.0f, 1.0f);
            for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
                DrawTriangle d;
                for (int k = 0; k < 3; ++k) {
                    d.screen[k] = s[tri[k]];
                    d.uv[k] = glm::vec2(0.0f);
                }
                d.color = color;
                d.depth = c.z;
                out.triangles.push_back(d);
            }
        }
    }

private:
    glm::vec2 Project(glm::vec3 viewPoint) const {
        const glm::vec4 clip = proj * glm::vec4(viewPoint, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        // Maps -1..1 to pixels and flips y, since rows count downwards. At 800 x 600, (0, 0) lands
        // on (400, 300) and y = 1 on row 0.
        return {(ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height};
    }

    void Emit(const Vertex (&v)[3], glm::vec4 color, int texture, int level) {
        // Halve the longest edge until every edge is short enough: big walls and floors then sort
        // piece by piece against the small objects on and near them.
        const float e[3] = {glm::distance(v[0].p, v[1].p), glm::distance(v[1].p, v[2].p), glm::distance(v[2].p, v[0].p)};
        const int longest = e[0] >= e[1] && e[0] >= e[2] ? 0 : (e[1] >= e[2] ? 1 : 2);
        if (level < MAX_SPLITS && e[longest] > MAX_TRIANGLE_EDGE) {
            const Vertex& a = v[longest];
            const Vertex& b = v[(longest + 1) % 3];
            const Vertex& c = v[(longest + 2) % 3];
            const Vertex m{(a.p + b.p) * 0.5f, (a.uv + b.uv) * 0.5f};
            // Both halves keep the winding. A 2.0 edge becomes 1.0, then 0.5, which is within the
            // limit; at MAX_SPLITS a piece is emitted however long it is.
            const Vertex first[3] = {a, m, c};
            const Vertex second[3] = {m, b, c};
            Emit(first, color, texture, level + 1);
            Emit(second, color, texture, level + 1);
            return;
        }
        // To view space, then clip against the near plane (a polygon of up to four corners).
        Vertex in[3];
        for (int k = 0; k < 3; ++k) in[k] = Vertex{glm::vec3(view * glm::vec4(v[k].p, 1.0f)), v[k].uv};
        // A piece that straddles the far plane is kept uncut.
        if (in[0].p.z > farPlane && in[1].p.z > farPlane && in[2].p.z > farPlane) return;
        Vertex poly[4];
        int n = 0;
        // Walks the edges, keeping corners in front and adding a point where an edge crosses the
        // plane. One corner behind gives four points, two give three, three give none.
        for (int k = 0; k < 3; ++k) {
            const Vertex& a = in[k];
            const Vertex& b = in[(k + 1) % 3];
            const bool aIn = a.p.z >= nearPlane, bIn = b.p.z >= nearPlane;
            if (aIn) poly[n++] = a;
            if (aIn != bIn) {
                // The ends lie on different sides, so the divisor is not zero. With the plane at
                // 0.3 and z going from 0.1 to 0.5, t is 0.5.
                const float t = (nearPlane - a.p.z) / (b.p.z - a.p.z);
                poly[n++] = Vertex{a.p + (b.p - a.p) * t, a.uv + (b.uv - a.uv) * t};
            }
        }
        if (n < 3) return;
        float depth = 0.0f;
        glm::vec2 screen[4];
        for (int k = 0; k < n; ++k) {
            depth += poly[k].p.z;
            screen[k] = Project(poly[k].p);
        }
        depth /= float(n);
        // A fan from corner 0: four points give (0, 1, 2) and (0, 2, 3). Both carry the polygon's
        // mean depth, so the sort keeps them together.
        for (int k = 1; k + 1 < n; ++k) {
            DrawTriangle d;
            const int corner[3] = {0, k, k + 1};
            for (int i = 0; i < 3; ++i) {
                d.screen[i] = screen[corner[i]];
                d.uv[i] = poly[corner[i]].uv;
            }
            d.color = color;
            d.depth = depth;
            d.texture = texture;
            out.triangles.push_back(d);
        }
    }

    DrawList& out;
    float width, height;
    glm::vec3 cameraPos{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 proj{1.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
};

// Equal names share one index, which lets their triangles be batched. Names are only appended, so
// an index stays valid until the list is cleared.
int TextureIndex(DrawList& out, const std::string& name) {
    if (name.empty()) return -1;
    auto it = std::find(out.textures.begin(), out.textures.end(), name);
    if (it != out.textures.end()) return static_cast<int>(it - out.textures.begin());
    out.textures.push_back(name);
    return static_cast<int>(out.textures.size() - 1);
}

} // namespace

void BuildDrawList(const Camera& camera, int width, int height, glm::vec3 ambient, DrawList& out) {
    // Clearing comes before the size check, so an empty target yields an empty list, not the
    // previous one. The check also protects the aspect ratio's division.
    out.Clear();
    if (width <= 0 || height <= 0) return;
    std::vector<LightDir> lights;
    for (const Ref<Light>& light : FindObjectsOfType<Light>()) {
        // Every light is treated as directional: its position plays no part.
        lights.push_back({-light->GetTransform().Forward(), glm::vec3(light->color) * std::max(0.0f, light->intensity)});
    }
    if (lights.empty()) lights.push_back({glm::normalize(glm::vec3(0.3f, 1.0f, -0.5f)), glm::vec3(0.75f)});

    Builder builder(camera, width, height, out);
    for (const Ref<MeshRenderer>& renderer : FindObjectsOfType<MeshRenderer>()) {
        Ref<MeshFilter> filter = renderer->GetComponent<MeshFilter>();
        if (!filter) continue;
        const std::shared_ptr<const engine::Mesh> mesh = filter->GetMesh();
        if (!mesh || !mesh->IsValid()) continue;
        builder.Mesh(renderer->GetTransform().LocalToWorldMatrix(), *mesh, renderer->material.color,
                     TextureIndex(out, renderer->material.texture), lights, ambient);
    }
    std::vector<Billboard> billboards;
    for (const Ref<BillboardSource>& source : FindObjectsOfType<BillboardSource>()) source->CollectBillboards(billboards);
    builder.Billboards(billboards);
    // The stable sort keeps insertion order at equal depth, so a billboard paints over a mesh
    // piece at the same distance.
    std::stable_sort(out.triangles.begin(), out.triangles.end(),
                     [](const DrawTriangle& a, const DrawTriangle& b) { return a.depth > b.depth; });
}

} // namespace engine::detail
