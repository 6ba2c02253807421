#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// The companion robot that rides with a top in battle. This part holds what the spawner hands
/// it: its owner, the opponent it faces, the owner's battle index and its level row id.
class Vovozuv : public engine::Component {
public:
    int index = 0;
    engine::OptRef<engine::Transform> actor;
    engine::OptRef<engine::Transform> target;
    std::string detailId;

    /// Called by the spawner once the companion is made.
    void SetData(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                 std::string detailId);
};
