#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Fields.h"

namespace engine {

/// How a surface looks: a colour (RGBA 0..1) and an optional texture by name. A texture name
/// finds "sprites/<name>.png" in the assets; without that file a pattern made from the name
/// stands in, so every texture still reads differently.
struct Material {
    glm::vec4 color{1.0f};
    std::string texture;
    friend bool operator==(const Material&, const Material&) = default;
};
ENGINE_FIELDS(Material, color, texture)

} // namespace engine
