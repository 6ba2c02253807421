#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/render/Material.h"

namespace engine {

/// Draws the object's `MeshFilter` mesh with a material, lit by the scene's lights. Hidden while
/// disabled (`SetVisible(false)`).
class MeshRenderer : public Component {
public:
    Material material;

    void SetVisible(bool value) { SetEnabled(value); }
    bool IsVisible() const { return IsActiveAndEnabled(); }
};
ENGINE_FIELDS(MeshRenderer, material)

} // namespace engine
