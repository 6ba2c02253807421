#include "ui/framework/UIManager.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

void UIManager::HideLoading() {
    if (loading) loading->SetActive(false);
}

void UIManager::makeDimmerForPopup() {
    if (dimmer && !dimmer->ActiveSelf()) dimmer->SetActive(true);
}

void UIManager::RemoveDimmerForPopup() {
    ResetDimmerPosition();
    if (dimmer) dimmer->SetActive(false);
}

void UIManager::ResetDimmerPosition() {
    if (!dimmer || !canvas) return;
    dimmer->GetTransform().SetParent(engine::Ref<engine::Transform>(canvas->GetGameObject().GetTransform()), false);
}

void UIManager::SetParentDimmer(engine::Ref<engine::GameObject> parent, bool firstChild) {
    if (!dimmer || !parent) return;
    engine::Transform& t = dimmer->GetTransform();
    t.SetParent(engine::Ref<engine::Transform>(parent->GetTransform()), false);
    if (firstChild) t.SetAsFirstSibling();
    else t.SetAsLastSibling();
}
