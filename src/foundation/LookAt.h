#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Keeps its object facing `target` every frame.
class LookAt : public engine::Component {
public:
    engine::OptRef<engine::Transform> target;
    void Update() override;
};
ENGINE_FIELDS(LookAt, target)
