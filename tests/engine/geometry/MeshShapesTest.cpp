/*
 * Builds the primitive meshes by name and measures them instead of comparing vertex lists. Closed
 * shapes are checked through their signed volume, which catches wrong sizes and inward winding
 * together. Flat shapes enclose nothing, so their triangles are checked for direction and summed
 * area.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/geometry/Mesh.h"
#include "engine/geometry/MeshShapes.h"

using namespace engine;

namespace {

// Volume enclosed by a closed mesh; positive when its faces wind outward.
float SignedVolume(const Mesh& m) {
    double v = 0.0;
    for (std::size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
        // This is the signed volume of the tetrahedron from the origin to the triangle. Over a
        // closed mesh the parts outside the surface cancel, so the origin need not lie inside.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

TEST(MeshShapesTest, ClosedShapesEncloseTheirVolumeWithOutwardFaces) {
    const float pi = glm::pi<float>();
    struct Case {
        const char* name;
        float volume;
        float tolerance;
    };
    // Radius 0.5 gives the 0.25 (squared) and 0.125 (cubed). The cylinder is 2 high; the capsule
    // is a cylinder of height 1 plus one full sphere. Round shapes made of flat faces only come
    // near these values, hence the wider tolerances.
    const Case cases[] = {
        {"box", 1.0f, 1e-5f},
        {"sphere", 4.0f / 3.0f * pi * 0.125f, 0.03f},
        {"cylinder", pi * 0.25f * 2.0f, 0.03f},
        {"capsule", pi * 0.25f + 4.0f / 3.0f * pi * 0.125f, 0.04f},
        {"cone", pi * 0.25f / 3.0f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = BuildPrimitiveMesh(c.name);
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(mesh->IsValid());
        EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.tolerance);
    }
    auto top = BuildPrimitiveMesh("top");
    ASSERT_TRUE(top);
    EXPECT_GT(SignedVolume(*top), 0.1f);
    glm::vec3 lo, hi;
    top->Bounds(lo, hi);
    EXPECT_FLOAT_EQ(lo.y, 0.0f);   // stands on its tip
    EXPECT_NEAR(hi.x, 0.5f, 1e-5f);
}

TEST(MeshShapesTest, FlatShapesFaceTheirNormal) {
    struct Case {
        const char* name;
        glm::vec3 normal;
        float area;
    };
    const Case cases[] = {{"plane", {0, 1, 0}, 100.0f}, {"quad", {0, 0, -1}, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = BuildPrimitiveMesh(c.name);
        ASSERT_TRUE(mesh && mesh->IsValid());
        float area = 0.0f;
        for (std::size_t t = 0; t + 2 < mesh->triangles.size(); t += 3) {
            const glm::vec3 a = mesh->vertices[mesh->triangles[t]], b = mesh->vertices[mesh->triangles[t + 1]],
                            cc = mesh->vertices[mesh->triangles[t + 2]];
            // The cross product points to the side the winding faces, and its length is twice the
            // triangle's area.
            const glm::vec3 n = glm::cross(b - a, cc - a);
            EXPECT_NEAR(glm::dot(glm::normalize(n), c.normal), 1.0f, 1e-5f);
            area += glm::length(n) * 0.5f;
        }
        EXPECT_NEAR(area, c.area, 1e-3f);
    }
    EXPECT_EQ(BuildPrimitiveMesh("teapot"), nullptr);
}

} // namespace
