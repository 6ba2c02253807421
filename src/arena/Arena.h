#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

namespace arena {

/// The floor of one arena template.
class Arena : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> mesh;

    /// The floor takes `material`; the arena turns to `rotation` degrees about the vertical axis.
    void SetData(const engine::Material& material, float rotation);
};
ENGINE_FIELDS(Arena, mesh)

} // namespace arena
