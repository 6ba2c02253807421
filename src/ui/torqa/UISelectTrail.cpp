#include "ui/torqa/UISelectTrail.h"

#include "data/B_Trail.h"
#include "data/DataViewManager.h"

std::string UISelectTrail::GetTrailHeaderID() const {
    if (equippedTrailId.empty()) return {};
    const engine::Ref<DataViewManager> views = DataViewManager::Instance();
    if (!views) return {};
    const std::optional<B_TrailDetail> detail = views->GetTrailDetail(equippedTrailId);
    return detail ? detail->TrailId() : std::string();
}
