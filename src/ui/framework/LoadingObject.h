#pragma once
#include "engine/core/Component.h"

/// A loading spinner: its object turns once a second about its own z axis.
class LoadingObject : public engine::Component {
public:
    static constexpr float DEGREES_PER_SECOND = 360.0f;
    void Update() override;
};
