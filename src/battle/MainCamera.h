#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

/// The battle camera behaviour on the 3D view's main camera. This part holds its three views;
/// following the tops and the shake join it with the battle camera's own work.
class MainCamera : public engine::Component {
public:
    static constexpr int VIEW_COUNT = 3;
    int cameraPos = 0;

    /// Moves to the next of the three views.
    void ChangeCameraPos() { cameraPos = (cameraPos + 1) % VIEW_COUNT; }
};
ENGINE_FIELDS(MainCamera, cameraPos)
ENGINE_METHODS(MainCamera, ChangeCameraPos)
