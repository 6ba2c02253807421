#pragma once
#include <glm/glm.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class PointerDrag3D;

/// Scene-wide state of the 3D view: the ambient light, and the pointer drags over 3D objects
/// (handled after Update each frame, headless too, so tests drive them through the input).
class Render3DSystem final : public EngineSystem {
public:
    static Render3DSystem* Current();

    void AfterUpdate() override;
    void OnDestroyed(Object& object) override;

    /// Light every surface gets, whatever faces it (RGB 0..1).
    glm::vec3 ambientLight{0.35f, 0.35f, 0.38f};

private:
    Ref<PointerDrag3D> dragged;
};

} // namespace engine
