#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// Triangle geometry in an object's own frame: shared by renderers, mesh colliders and the
/// navigation build. Front faces wind so that cross(b - a, c - a) points outward.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;     // one per vertex, or empty
    std::vector<glm::vec2> uv;          // one per vertex, or empty
    std::vector<std::uint32_t> triangles;   // three indices per triangle

    std::size_t TriangleCount() const { return triangles.size() / 3; }
    /// Indices in range, a whole number of triangles, and normals/uv either empty or one per vertex.
    bool IsValid() const;
    /// Smooth normals from the faces around each vertex.
    void RecalculateNormals();
    /// The box that holds every vertex; both zero for an empty mesh.
    void Bounds(glm::vec3& min, glm::vec3& max) const;
};

} // namespace engine
