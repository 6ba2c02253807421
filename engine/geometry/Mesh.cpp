/*
 * Checks a mesh's index and attribute counts, and derives normals and bounds from its vertices and
 * triangles.
 */
#include "engine/geometry/Mesh.h"

#include <algorithm>

namespace engine {

bool Mesh::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    if (!normals.empty() && normals.size() != vertices.size()) return false;
    if (!uv.empty() && uv.size() != vertices.size()) return false;
    return std::all_of(triangles.begin(), triangles.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

void Mesh::RecalculateNormals() {
    // Sized before the check, so old normals of a wrong count cannot fail it. A mesh that is still
    // invalid returns with zero normals.
    normals.assign(vertices.size(), glm::vec3(0.0f));
    if (!IsValid()) return;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const glm::vec3& a = vertices[triangles[t]];
        const glm::vec3& b = vertices[triangles[t + 1]];
        const glm::vec3& c = vertices[triangles[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);   // area-weighted
        for (int k = 0; k < 3; ++k) normals[triangles[t + k]] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices without a face, or whose faces cancel out, get straight up instead of a
        // division by zero.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void Mesh::Bounds(glm::vec3& min, glm::vec3& max) const {
    if (vertices.empty()) {
        min = max = glm::vec3(0.0f);
        return;
    }
    // Starting from a real vertex matters: starting from zero would stretch the box of a mesh far
    // from the origin back to it.
    min = max = vertices.front();
    for (const glm::vec3& v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

} // namespace engine
