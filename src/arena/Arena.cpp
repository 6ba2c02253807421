/*
 * Gives the floor its material, if a mesh is set, and sets the arena's turn outright.
 */
#include "arena/Arena.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace arena {

void Arena::SetData(const engine::Material& material, float rotation) {
    if (mesh) mesh->material = material;
    GetTransform().SetEulerAngles({0.0f, rotation, 0.0f});
}

} // namespace arena
