#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}
class MainCamera;
class UiConvert;

/// The 3D stage under the menus and the battle arena. This part holds what the screen manager,
/// the screen loader and the battle read or switch: the holders of the previews, the cameras
/// (home, arena, battle and the two that render into textures), the arena centre and the battle
/// target point, the objects switched on at first start, and the presentation the views ask for.
/// The battle puts an escaped top back at the centre point. Loading and revealing the top models
/// joins it with the 3D view's own work.
class Torqa3DView : public engine::Component {
public:
    enum class Preview : int { None = 0, Home = 1, Manage = 2, Convert = 3, Vovozuv = 4 };
    static constexpr float RESTING_TARGET_DISTANCE = 2.5f;

    engine::OptRef<engine::Transform> torqaContainer;
    engine::OptRef<engine::Transform> vovozuvContainer;
    /// Where the spawner places the trail preview behind the menus.
    engine::OptRef<engine::Transform> trailContainer;
    engine::OptRef<engine::Transform> convertTorqaContainer;
    engine::OptRef<engine::GameObject> cameraArena;
    engine::OptRef<engine::GameObject> targetTorqaPosition;
    /// The home camera object.
    engine::OptRef<engine::GameObject> home;
    /// The battle camera's behaviour.
    engine::OptRef<MainCamera> mainCamera;
    engine::OptRef<engine::Camera> renderTextureTorqa;
    engine::OptRef<engine::Camera> renderTextureArena;
    engine::OptRef<engine::GameObject> vovozuvPreviewHome;
    engine::OptRef<engine::GameObject> centerPoint;
    /// Switched on one by one by the screen loader after the view was created.
    std::vector<engine::OptRef<engine::GameObject>> firstObjectInit;
    /// The detail id last passed to `DisplayTorqa`.
    std::string lastTorqa;
    engine::OptRef<engine::GameObject> buildedTorqa;
    Preview preview = Preview::None;
    bool vovozuvPreviewAtHome = false;

    engine::Ref<engine::GameObject> GetCenterPoint() const { return centerPoint; }
    engine::Ref<engine::GameObject> GetArenaCamera() const { return cameraArena; }
    engine::Ref<engine::GameObject> GetContainerTorqa() const;
    engine::Ref<engine::GameObject> GetContainerVovozuv() const;
    engine::Ref<engine::Transform> GetContainerTrail() const { return trailContainer; }
    engine::Ref<MainCamera> GetMainCamera() const { return mainCamera; }
    void EnabelHomeCamera() { SetHomeCamera(true); }
    void DisableHomeCamera() { SetHomeCamera(false); }
    void SetHomePreview() { preview = Preview::Home; }
    void SetManagePreview() { preview = Preview::Manage; }
    void SetConvertPreview() { preview = Preview::Convert; }
    void SetVovozuvPreview() { preview = Preview::Vovozuv; }
    void SetVovozuvPreviewPosition(bool isHome) { vovozuvPreviewAtHome = isHome; }
    void SetVovozuvPreviewtActive(bool set);
    void ClearLastTorqa() { lastTorqa.clear(); }
    void DestroyBuildedTorqa();
    /// The battle target point's local z; x and y stay.
    void SetTargetDistance(float distance);
    /// Deferred steps that show a top; without its model the id is remembered.
    engine::Routine DisplayTorqa(std::string torqaDetailId, int menu, int vfx, engine::Ref<UiConvert> convertUI);
    /// Deferred steps that reveal a built or upgraded companion.
    engine::Routine DisplayVovozuv(engine::Ref<UiConvert> convertUI, bool isBuild);

private:
    void SetHomeCamera(bool on) {
        if (home) home->SetActive(on);
    }
};
ENGINE_FIELDS(Torqa3DView, torqaContainer, vovozuvContainer, trailContainer, convertTorqaContainer, cameraArena,
              targetTorqaPosition, home, mainCamera, renderTextureTorqa, renderTextureArena, vovozuvPreviewHome,
              centerPoint, firstObjectInit)
