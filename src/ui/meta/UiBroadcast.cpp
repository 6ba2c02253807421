#include "ui/meta/UiBroadcast.h"

#include "engine/core/Transform.h"

void UiBroadcast::SetPosition(int posY, int posX) {
    engine::Transform& t = GetTransform();
    t.localPosition = {static_cast<float>(posX), static_cast<float>(posY), t.localPosition.z};
    t.MarkChanged();
}
