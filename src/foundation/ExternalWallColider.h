#pragma once
#include "engine/core/Component.h"

/// On the arena's outer wall: a battle top that hits it is put back at the arena's centre, with
/// the wall-hit effect on it.
class ExternalWallColider : public engine::Component {
public:
    static constexpr const char* WALL_HIT_VFX = "VX042";

    /// Nothing for objects without a top, or while the 3D view is not there.
    void OnCollisionEnter(const engine::Collision& collision) override;
};
