#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class MainCamera;

/// The 3D stage under the menus and the battle arena. This part holds what other parts read of
/// it: the arena's centre point, where an escaped top is put back, the holder of the menu's trail
/// preview and the battle camera.
class Torqa3DView : public engine::Component {
public:
    engine::OptRef<engine::GameObject> centerPoint;
    /// Where the spawner places the trail preview behind the menus.
    engine::OptRef<engine::Transform> trailContainer;
    /// The battle camera's behaviour.
    engine::OptRef<MainCamera> mainCamera;

    engine::Ref<engine::GameObject> GetCenterPoint() const { return centerPoint; }
    engine::Ref<engine::Transform> GetContainerTrail() const { return trailContainer; }
    engine::Ref<MainCamera> GetMainCamera() const { return mainCamera; }
};
ENGINE_FIELDS(Torqa3DView, centerPoint, trailContainer, mainCamera)
