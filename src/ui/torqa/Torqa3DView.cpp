#include "ui/torqa/Torqa3DView.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

engine::Ref<engine::GameObject> Torqa3DView::GetContainerTorqa() const {
    return torqaContainer ? torqaContainer->GameObjectRef() : engine::Ref<engine::GameObject>();
}

engine::Ref<engine::GameObject> Torqa3DView::GetContainerVovozuv() const {
    return vovozuvContainer ? vovozuvContainer->GameObjectRef() : engine::Ref<engine::GameObject>();
}

void Torqa3DView::SetVovozuvPreviewtActive(bool set) {
    if (vovozuvPreviewHome) vovozuvPreviewHome->SetActive(set);
}

void Torqa3DView::DestroyBuildedTorqa() {
    if (buildedTorqa) engine::Destroy(buildedTorqa);
    buildedTorqa.Reset();
}

void Torqa3DView::SetTargetDistance(float distance) {
    if (!targetTorqaPosition) return;
    engine::Transform& target = targetTorqaPosition->GetTransform();
    target.localPosition.z = distance;
    target.MarkChanged();
}

engine::Routine Torqa3DView::DisplayTorqa(std::string torqaDetailId, [[maybe_unused]] int menu,
                                          [[maybe_unused]] int vfx, [[maybe_unused]] engine::Ref<UiConvert> convertUI) {
    if (torqaDetailId != lastTorqa) lastTorqa = std::move(torqaDetailId);
    co_return;
}

engine::Routine Torqa3DView::DisplayVovozuv([[maybe_unused]] engine::Ref<UiConvert> convertUI, [[maybe_unused]] bool isBuild) {
    co_return;
}
