/*
 * Does geometry on collider shapes without Bullet: triangulation, point containment and ray casts.
 * Everything works in the space of the ColliderGeometry, where boxes are axis-aligned and capsules
 * lie along a coordinate axis, so points and rays must be given in that space. CapsuleSegment
 * reduces a capsule to its core segment for the other three functions. ShapeRaycast first asks
 * ShapeContains whether the ray starts inside, then solves spheres, capsules and boxes
 * analytically, and walks the triangles from ShapeTriangles for meshes.
 */
#include "engine/physics/detail/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/geometry/Mesh.h"

namespace engine::detail {

namespace {

// A ball gets 9 rings of 12 vertices, 108 in all, and 8 x 12 x 2 = 192 triangles. A capsule has
// one ring more.
constexpr int SPHERE_SEGMENTS = 12;
constexpr int SPHERE_RINGS = 8;

glm::vec3 AxisVector(int axis) {
    glm::vec3 v(0.0f);
    // An axis outside 0 to 2 is clamped rather than indexing past the vector.
    v[std::clamp(axis, 0, 2)] = 1.0f;
    return v;
}

// Two unit vectors perpendicular to `axis` and to each other, right-handed with it.
void Basis(int axis, glm::vec3& u, glm::vec3& w) {
    const int a = std::clamp(axis, 0, 2);
    // Taking the axes in cyclic order keeps the frame right-handed: for y, u is z and w is x, and
    // z cross x is y. The winding in AppendBall depends on it.
    u = AxisVector((a + 1) % 3);
    w = AxisVector((a + 2) % 3);
}

// A latitude/longitude ball around `c`; with `stretch` > 0 its upper half moves up by it along
// `up` (a capsule is a stretched ball).
void AppendBall(glm::vec3 c, float r, int axis, float stretch, std::vector<glm::vec3>& v, std::vector<int>& idx) {
    glm::vec3 u, w;
    Basis(axis, u, w);
    const glm::vec3 up = AxisVector(axis);
    // The lists may already hold other shapes, so the new indices start after the existing
    // vertices.
    const int base = static_cast<int>(v.size());
    // Two extra rings on a capsule so the cylinder part has straight sides.
    const bool capsule = stretch > 0.0f;
    std::vector<float> ringAngles;
    for (int i = 0; i <= SPHERE_RINGS; ++i) {
        const float phi = glm::pi<float>() * float(i) / SPHERE_RINGS;   // 0 at the top
        ringAngles.push_back(phi);
        // The equator ring is entered twice, at indices 4 and 5, giving a capsule 10 rings.
        if (capsule && i == SPHERE_RINGS / 2) ringAngles.push_back(phi);
    }
    const int rings = static_cast<int>(ringAngles.size());
    for (int i = 0; i < rings; ++i) {
        const float phi = ringAngles[i];
        // Rings 0 to 4 move up with the top cap and 5 to 9 stay at c, so the strip between the two
        // equator rings becomes the cylinder wall.
        const bool upper = capsule ? i <= SPHERE_RINGS / 2 : false;
        const glm::vec3 centre = c + (upper ? up * stretch : glm::vec3(0.0f));
        for (int j = 0; j < SPHERE_SEGMENTS; ++j) {
            const float theta = 2.0f * glm::pi<float>() * float(j) / SPHERE_SEGMENTS;
            const glm::vec3 dir = up * std::cos(phi) + (u * std::cos(theta) + w * std::sin(theta)) * std::sin(phi);
            v.push_back(centre + dir * r);
        }
    }
    for (int i = 0; i + 1 < rings; ++i) {
        for (int j = 0; j < SPHERE_SEGMENTS; ++j) {
            const int a = base + i * SPHERE_SEGMENTS + j;
            // The modulo joins the last column to the first: after j = 11 comes column 0.
            const int b = base + i * SPHERE_SEGMENTS + (j + 1) % SPHERE_SEGMENTS;
            const int c2 = a + SPHERE_SEGMENTS;
            const int d = b + SPHERE_SEGMENTS;
            // Rows run from the top pole downwards and columns turn from u towards w.
            idx.insert(idx.end(), {a, c2, b, b, c2, d});
        }
    }
}

void AppendBox(glm::vec3 c, glm::vec3 h, std::vector<glm::vec3>& v, std::vector<int>& idx) {
    const int base = static_cast<int>(v.size());
    for (int i = 0; i < 8; ++i) {
        // Corner 5 has bits x and z set, so it lies at (+x, -y, +z).
        v.push_back(c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Corner index bits: x = 1, y = 2, z = 4. Each face as two triangles, outward winding.
    const int faces[6][4] = {
        {0, 4, 6, 2},   // -x
        {1, 3, 7, 5},   // +x
        {0, 1, 5, 4},   // -y
        {2, 6, 7, 3},   // +y
        {0, 2, 3, 1},   // -z
        {4, 5, 7, 6},   // +z
    };
    for (const auto& f : faces) {
        idx.insert(idx.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
    }
}

// Finds the first crossing of a ray with a sphere. The direction must have unit length, as the
// quadratic is solved with a leading factor of 1. From (0, 0, -5) along +z to a unit sphere at the
// origin: b = -5, cc = 24, disc = 1, t = 4.
bool RaySphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r, float& t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    // Starting outside and heading away, the ray cannot meet the sphere.
    if (cc > 0.0f && b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // Only the nearer root is used; from inside the sphere it is negative, so the call returns
    // false.
    t = -b - std::sqrt(disc);
    return t >= 0.0f;
}

} // namespace

void CapsuleSegment(const ColliderGeometry& g, glm::vec3& a, glm::vec3& b) {
    // The height includes both caps: height 2 and radius 0.5 put the ends 0.5 from the centre.
    // When the height is no more than the diameter, both ends fall on the centre and the capsule
    // acts as a sphere.
    const float half = std::max(0.0f, g.height * 0.5f - g.radius);
    const glm::vec3 up = AxisVector(g.axis);
    a = g.center - up * half;
    b = g.center + up * half;
}

void ShapeTriangles(const ColliderGeometry& g, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
    switch (g.kind) {
    case ColliderGeometry::Kind::SPHERE:
        AppendBall(g.center, g.radius, 1, 0.0f, vertices, indices);
        break;
    case ColliderGeometry::Kind::CAPSULE: {
        glm::vec3 a, b;
        CapsuleSegment(g, a, b);
        // Starts from the lower end and stretches upwards; a zero-length segment yields a plain
        // ball.
        AppendBall(a, g.radius, g.axis, glm::length(b - a), vertices, indices);
        break;
    }
    case ColliderGeometry::Kind::BOX:
        AppendBox(g.center, g.halfExtents, vertices, indices);
        break;
    case ColliderGeometry::Kind::MESH: {
        if (!g.mesh || !g.mesh->IsValid()) break;
        // Must be read before the vertices are appended, or every index would be off by the size
        // of the mesh.
        const int base = static_cast<int>(vertices.size());
        for (const glm::vec3& p : g.mesh->vertices) vertices.push_back(g.center + p * g.meshScale);
        // A mirroring scale turns faces inside out; swap the winding back.
        const bool mirrored = g.meshScale.x * g.meshScale.y * g.meshScale.z < 0.0f;
        for (std::size_t t = 0; t + 2 < g.mesh->triangles.size(); t += 3) {
            const int i0 = base + int(g.mesh->triangles[t]);
            const int i1 = base + int(g.mesh->triangles[t + 1]);
            const int i2 = base + int(g.mesh->triangles[t + 2]);
            if (mirrored) indices.insert(indices.end(), {i0, i2, i1});
            else indices.insert(indices.end(), {i0, i1, i2});
        }
        break;
    }
    }
}

// Tests for strictly inside: a point exactly on the surface counts as outside, so a ray may start
// there and still hit.
bool ShapeContains(const ColliderGeometry& g, glm::vec3 p) {
    switch (g.kind) {
    case ColliderGeometry::Kind::SPHERE:
        return glm::dot(p - g.center, p - g.center) < g.radius * g.radius;
    case ColliderGeometry::Kind::CAPSULE: {
        glm::vec3 a, b;
        CapsuleSegment(g, a, b);
        const glm::vec3 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Nearest point on the core segment, as a fraction clamped to its ends. A zero-length
        // segment would divide by zero, so it uses its single point.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + ab * t;
        return glm::dot(p - q, p - q) < g.radius * g.radius;
    }
    case ColliderGeometry::Kind::BOX: {
        const glm::vec3 q = glm::abs(p - g.center);
        return q.x < g.halfExtents.x && q.y < g.halfExtents.y && q.z < g.halfExtents.z;
    }
    case ColliderGeometry::Kind::MESH:
        // A mesh is treated as a surface without an interior.
        return false;
    }
    return false;
}

// Finds where a ray first enters the shape. The direction must have unit length for the sphere and
// capsule solutions to hold and for the result to be a distance. The outputs are written only when
// the function returns true.
bool ShapeRaycast(const ColliderGeometry& g, glm::vec3 o, glm::vec3 d, float maxDistance, float& distance,
                  glm::vec3& normal) {
    // A ray starting inside a solid shape does not hit that shape, not even on its way out.
    if (ShapeContains(g, o)) return false;
    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestNormal(0.0f);
    switch (g.kind) {
    case ColliderGeometry::Kind::SPHERE: {
        float t;
        if (RaySphere(o, d, g.center, g.radius, t)) {
            best = t;
            bestNormal = glm::normalize(o + d * t - g.center);
        }
        break;
    }
    case ColliderGeometry::Kind::CAPSULE: {
        glm::vec3 a, b;
        CapsuleSegment(g, a, b);
        // Testing whole spheres is enough: their inner halves lie inside the capsule, so a ray
        // from outside crosses the real surface earlier, at a smaller t.
        for (glm::vec3 c : {a, b}) {
            float t;
            if (RaySphere(o, d, c, g.radius, t) && t < best) {
                best = t;
                bestNormal = glm::normalize(o + d * t - c);
            }
        }
        // The cylinder between the caps: solve in the plane across the axis.
        const glm::vec3 axis = b - a;
        const float len = glm::length(axis);
        if (len > 0.0f) {
            const glm::vec3 n = axis / len;
            const glm::vec3 m = o - a;
            // Removing the part along the axis leaves a ray against a circle. The parameter t is
            // still the one of the full ray.
            const glm::vec3 dp = d - n * glm::dot(d, n);
            const glm::vec3 mp = m - n * glm::dot(m, n);
            const float qa = glm::dot(dp, dp);
            const float qb = 2.0f * glm::dot(dp, mp);
            const float qc = glm::dot(mp, mp) - g.radius * g.radius;
            const float disc = qb * qb - 4.0f * qa * qc;
            // A ray parallel to the axis has qa near 0 and can enter only through a cap; skipping
            // it also avoids the division.
            if (qa > 1e-12f && disc >= 0.0f) {
                const float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
                // Distance of the hit along the axis from a. Outside 0 to len the infinite
                // cylinder was hit beyond the real wall, where the caps decide.
                const float along = glm::dot(m + d * t, n);
                if (t >= 0.0f && along >= 0.0f && along <= len && t < best) {
                    best = t;
                    const glm::vec3 hp = o + d * t;
                    bestNormal = glm::normalize(hp - (a + n * along));
                }
            }
        }
        break;
    }
    case ColliderGeometry::Kind::BOX: {
        // Slabs: the ray enters where the last of the three axes lets it in.
        float tEnter = -std::numeric_limits<float>::infinity();
        float tExit = std::numeric_limits<float>::infinity();
        int enterAxis = -1;
        float enterSign = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float lo = g.center[i] - g.halfExtents[i];
            const float hi = g.center[i] + g.halfExtents[i];
            // A ray parallel to this slab never crosses its planes: it either misses the box
            // outright or gets no limit from this axis.
            if (std::abs(d[i]) < 1e-12f) {
                if (o[i] < lo || o[i] > hi) return false;
                continue;
            }
            float t0 = (lo - o[i]) / d[i];
            float t1 = (hi - o[i]) / d[i];
            float sign = -1.0f;   // entering through the low face
            // With lo = -1, hi = 1, origin 5 and direction -1, t0 is 6 and t1 is 4; swapped, the
            // ray enters at 4 through the high face, so the normal is positive.
            if (t0 > t1) {
                std::swap(t0, t1);
                sign = 1.0f;
            }
            // The strict comparison keeps the earlier axis when a ray enters exactly on an edge.
            if (t0 > tEnter) {
                tEnter = t0;
                enterAxis = i;
                enterSign = sign;
            }
            tExit = std::min(tExit, t1);
        }
        // Rejects rays that leave one slab before entering another, and boxes whose entry point
        // lies behind the origin.
        if (enterAxis < 0 || tEnter > tExit || tEnter < 0.0f) return false;
        best = tEnter;
        bestNormal = glm::vec3(0.0f);
        bestNormal[enterAxis] = enterSign;
        break;
    }
    case ColliderGeometry::Kind::MESH: {
        std::vector<glm::vec3> v;
        std::vector<int> idx;
        // The triangles come scaled, offset and with mirrored winding already corrected, which the
        // facing test below relies on. They are rebuilt on each call, so the cost grows with the
        // mesh size.
        ShapeTriangles(g, v, idx);
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const glm::vec3 p0 = v[idx[t]], p1 = v[idx[t + 1]], p2 = v[idx[t + 2]];
            const glm::vec3 e1 = p1 - p0, e2 = p2 - p0;
            const glm::vec3 n = glm::cross(e1, e2);
            if (glm::dot(n, d) >= 0.0f) continue;   // back face or edge-on
            const glm::vec3 pv = glm::cross(d, e2);
            // Möller-Trumbore test: u and w are the hit's weights along e1 and e2, and it lies in
            // the triangle when neither is negative and their sum is at most 1.
            const float det = glm::dot(e1, pv);
            // Nearly edge-on or degenerate triangles would make the inverse blow up.
            if (std::abs(det) < 1e-12f) continue;
            const float inv = 1.0f / det;
            const glm::vec3 tv = o - p0;
            const float u = glm::dot(tv, pv) * inv;
            if (u < 0.0f || u > 1.0f) continue;
            const glm::vec3 qv = glm::cross(tv, e1);
            const float w = glm::dot(d, qv) * inv;
            if (w < 0.0f || u + w > 1.0f) continue;
            const float tt = glm::dot(e2, qv) * inv;
            // Drops hits behind the origin and keeps the nearest; on a tie the earlier triangle
            // stays.
            if (tt >= 0.0f && tt < best) {
                best = tt;
                bestNormal = glm::normalize(n);
            }
        }
        break;
    }
    }
    // A hit exactly at maxDistance counts. The negated form also rejects NaN, which a plain
    // greater-than test would let through.
    if (!(best <= maxDistance)) return false;
    distance = best;
    normal = bestNormal;
    return true;
}

} // namespace engine::detail
