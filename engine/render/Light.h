#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

/// A directional light shining along its object's forward axis. Without any light in the scene
/// a soft light from above and in front stands in, so shapes stay readable.
class Light : public Component {
public:
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
};
ENGINE_FIELDS(Light, color, intensity)

} // namespace engine
