#include "battle/Vovozuv.h"

void Vovozuv::SetData(engine::Ref<engine::Transform> actor, engine::Ref<engine::Transform> target, int index,
                      std::string detailId) {
    this->actor = actor;
    this->target = target;
    this->index = index;
    this->detailId = std::move(detailId);
}
