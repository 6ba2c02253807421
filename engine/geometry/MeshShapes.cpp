/*
 * Builds the built-in shapes in code. BuildPrimitiveMesh picks a builder by name: box, plane and
 * quad write out their own vertices, normals and triangles, while the round shapes describe a
 * profile that Lathe turns about the Y axis. HalfCircle supplies the curved parts of the sphere
 * and capsule profiles. Every builder winds its triangles so that cross(b - a, c - a) points out
 * of the visible side, which Mesh expects and RecalculateNormals depends on.
 */
#include "engine/geometry/MeshShapes.h"

#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Steps around the axis, 15 degrees each; Lathe makes one more column of vertices than this.
constexpr int ROUND_SEGMENTS = 24;

// A surface of revolution about Y from a profile of (radius, height) points, bottom to top.
// Points on the axis close the surface; faces wind outward.
std::shared_ptr<Mesh> Lathe(std::string_view name, const std::vector<glm::vec2>& profile) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(name);
    const int rows = static_cast<int>(profile.size());
    for (int k = 0; k < rows; ++k) {
        // Runs to ROUND_SEGMENTS inclusive: the last column lies on the first but has u = 1
        // instead of 0, so a texture closes without running backwards across the last segment.
        for (int j = 0; j <= ROUND_SEGMENTS; ++j) {
            const float theta = 2.0f * glm::pi<float>() * float(j) / ROUND_SEGMENTS;
            const glm::vec2 p = profile[static_cast<std::size_t>(k)];
            mesh->vertices.emplace_back(p.x * std::cos(theta), p.y, p.x * std::sin(theta));
            mesh->uv.emplace_back(float(j) / ROUND_SEGMENTS, rows > 1 ? float(k) / float(rows - 1) : 0.0f);
        }
    }
    const int stride = ROUND_SEGMENTS + 1;
    auto add = [&](int a, int b, int c) {
        const glm::vec3& pa = mesh->vertices[a];
        const glm::vec3& pb = mesh->vertices[b];
        const glm::vec3& pc = mesh->vertices[c];
        // A tolerance and not a test for zero, because the cosine of a rounded half pi leaves a
        // tiny radius at the sphere's and capsule's poles.
        if (glm::length(glm::cross(pb - pa, pc - pa)) < 1e-9f) return;   // collapsed at the axis
        mesh->triangles.insert(mesh->triangles.end(), {std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)});
    };
    for (int k = 0; k + 1 < rows; ++k) {
        for (int j = 0; j < ROUND_SEGMENTS; ++j) {
            // Vertices lie row by row, 25 to a row, so the first cell has a = 0, b = 1, c = 25, d
            // = 26. The order a, c, b faces outward only if the profile runs from bottom to top.
            const int a = k * stride + j, b = a + 1, c = a + stride, d = c + 1;
            add(a, c, b);
            add(b, c, d);
        }
    }
    // Needs the finished triangle list. Neighbouring bands share a row of vertices, so their
    // normals blend there, for instance where a cylinder's cap meets its side.
    mesh->RecalculateNormals();
    return mesh;
}

// Gives each face its own four vertices, 24 in all, so that normals stay flat and edges hard;
// shared corners could hold only one normal each.
std::shared_ptr<Mesh> Box() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "box";
    // Each face: its normal and two edge directions whose cross product is that normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        const std::uint32_t base = static_cast<std::uint32_t>(mesh->vertices.size());
        const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (const glm::vec2& c : corners) {
            // For the +X face, corner (-0.5, -0.5) lands at (0.5, -0.5, 0.5).
            mesh->vertices.push_back(n * 0.5f + u * c.x + v * c.y);
            mesh->normals.push_back(n);
            mesh->uv.emplace_back(c.x + 0.5f, c.y + 0.5f);
        }
        // Corners turn from u towards v: outward when u x v is the normal, reversed otherwise.
        if (glm::dot(glm::cross(u, v), n) > 0.0f) {
            mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        } else {
            mesh->triangles.insert(mesh->triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Plane() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "plane";
    constexpr int CELLS = 10;
    for (int z = 0; z <= CELLS; ++z) {
        for (int x = 0; x <= CELLS; ++x) {
            mesh->vertices.emplace_back(-5.0f + float(x), 0.0f, -5.0f + float(z));
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
            mesh->uv.emplace_back(float(x) / CELLS, float(z) / CELLS);
        }
    }
    for (int z = 0; z < CELLS; ++z) {
        for (int x = 0; x < CELLS; ++x) {
            // Here b is one row further along +Z and c one column along +X, so a, b, c faces up.
            // The first cell uses 0, 11, 1 and 12.
            const std::uint32_t a = z * (CELLS + 1) + x, c = a + 1, b = a + CELLS + 1, d = b + 1;
            mesh->triangles.insert(mesh->triangles.end(), {a, b, c, c, b, d});
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "quad";
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->normals.assign(4, glm::vec3(0.0f, 0.0f, -1.0f));
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Clockwise in the XY plane as seen from +Z, so the front faces -Z like the normals.
    mesh->triangles = {0, 3, 2, 0, 2, 1};
    return mesh;
}

// Returns steps + 1 points with rising heights in both halves, so a lower and an upper half can be
// joined into one profile for Lathe.
std::vector<glm::vec2> HalfCircle(float radius, float centreY, bool upper, int steps) {
    std::vector<glm::vec2> out;
    for (int i = 0; i <= steps; ++i) {
        // Lower half from the pole to the equator, upper half from the equator to the pole.
        const float t = float(i) / steps * glm::half_pi<float>();
        const float a = upper ? t : glm::half_pi<float>() - t;
        out.emplace_back(radius * std::cos(a), centreY + (upper ? 1.0f : -1.0f) * radius * std::sin(a));
    }
    return out;
}

} // namespace

// Names must match exactly, and a shape added here also belongs in PRIMITIVE_MESHES, which is kept
// by hand.
std::shared_ptr<Mesh> BuildPrimitiveMesh(std::string_view name) {
    if (name == "box") return Box();
    if (name == "plane") return Plane();
    if (name == "quad") return Quad();
    if (name == "sphere") {
        std::vector<glm::vec2> p = HalfCircle(0.5f, 0.0f, false, 8);
        const std::vector<glm::vec2> top = HalfCircle(0.5f, 0.0f, true, 8);
        // Skips the upper half's first point, as the lower half already ends on the equator: 9 + 8
        // gives 17 rows.
        p.insert(p.end(), top.begin() + 1, top.end());
        return Lathe(name, p);
    }
    if (name == "capsule") {
        std::vector<glm::vec2> p = HalfCircle(0.5f, -0.5f, false, 6);
        const std::vector<glm::vec2> top = HalfCircle(0.5f, 0.5f, true, 6);
        // Keeps both equators, unlike the sphere: they lie at y -0.5 and 0.5, and the band between
        // them is the straight side.
        p.insert(p.end(), top.begin(), top.end());
        return Lathe(name, p);
    }
    // The end points on the axis produce the flat caps; without them the tube would be open.
    if (name == "cylinder") return Lathe(name, {{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
    if (name == "cone") return Lathe(name, {{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}});
    if (name == "top") {
        // Tip, body, rim, crown and a short stem on top.
        return Lathe(name, {{0.0f, 0.0f}, {0.12f, 0.08f}, {0.42f, 0.38f}, {0.5f, 0.48f}, {0.5f, 0.56f},
                            {0.32f, 0.68f}, {0.08f, 0.72f}, {0.08f, 0.95f}, {0.0f, 0.95f}});
    }
    return nullptr;
}

} // namespace engine
