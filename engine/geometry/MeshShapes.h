#pragma once
#include <array>
#include <memory>
#include <string_view>

#include "engine/geometry/Mesh.h"

namespace engine {

/// Names of the built-in shapes and their sizes: "box" (unit cube), "sphere"
/// (diameter 1), "cylinder" (diameter 1, height 2), "capsule" (diameter 1, height 2), "cone"
/// (diameter 1, height 1, tip up), "plane" (10 x 10 facing up, 10 x 10 cells), "quad" (1 x 1
/// facing -Z) and "top" (a spinning top of diameter 1 and height 1 standing on its tip at y 0).
inline constexpr std::array<std::string_view, 8> PRIMITIVE_MESHES{"box", "sphere", "cylinder", "capsule",
                                                                   "cone", "plane", "quad", "top"};

/// A new mesh of the built-in shape `name`, or null for an unknown name.
std::shared_ptr<Mesh> BuildPrimitiveMesh(std::string_view name);

} // namespace engine
