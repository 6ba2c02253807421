#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// Keeps its object at the position of another one.
class FollowObject : public engine::Component {
public:
    engine::OptRef<engine::Transform> parent;

    void SetParent(engine::Ref<engine::Transform> target) { parent = target; }
    void Update() override;
};
ENGINE_FIELDS(FollowObject, parent)
