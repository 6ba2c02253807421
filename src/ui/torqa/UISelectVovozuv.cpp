#include "ui/torqa/UISelectVovozuv.h"

#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

void UISelectVovozuv::SetTorqaPreviewed() {
    const engine::Ref<UIManager> ui = UIManager::Instance();
    if (const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>())
        view->SetVovozuvPreviewtActive(!equippedVovozuvId.empty());
}
