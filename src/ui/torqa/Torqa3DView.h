#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// The 3D stage under the menus and the battle arena. This part holds what other parts read of
/// it: the arena's centre point, where an escaped top is put back.
class Torqa3DView : public engine::Component {
public:
    engine::OptRef<engine::GameObject> centerPoint;

    engine::Ref<engine::GameObject> GetCenterPoint() const { return centerPoint; }
};
ENGINE_FIELDS(Torqa3DView, centerPoint)
