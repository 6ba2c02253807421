#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// A scale value carried by some effect objects; nothing reads it.
class FacedParticleAR : public engine::Component {
public:
    glm::vec3 FACED_SCALE{0.0f};
};
ENGINE_FIELDS(FacedParticleAR, FACED_SCALE)
