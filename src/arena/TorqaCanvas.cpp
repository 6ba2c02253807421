#include "arena/TorqaCanvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace arena {

void TorqaCanvas::SetData(const std::string& participantName, engine::Color color) {
    if (!labelPlayerName) return;
    labelPlayerName->text = participantName;
    labelPlayerName->color = color;
}

void TorqaCanvas::LateUpdate() {
    if (!target || target->IsDestroyed()) {
        engine::Destroy(GetGameObject());
        return;
    }
    Follow();
}

void TorqaCanvas::Follow() {
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    const bool shown = target->GetGameObject().ActiveInHierarchy() && camera;
    if (labelPlayerName && labelPlayerName->GetGameObject().ActiveSelf() != shown)
        labelPlayerName->GetGameObject().SetActive(shown);
    if (!shown) return;
    const glm::vec3 over = target->GetPosition() + glm::vec3(0.0f, height * target->GetLossyScale().y, 0.0f);
    const glm::vec3 point = camera->WorldToScreenPoint(over);
    auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    const engine::Transform* parent = GetTransform().ParentPtr();
    const engine::Ref<engine::Canvas> canvas =
        parent ? parent->GetGameObject().GetComponentInParent<engine::Canvas>() : engine::Ref<engine::Canvas>();
    if (!rect || !canvas) return;
    // Camera points count from the top-left corner, y down; the canvas from its centre, y up,
    // in its own units.
    const glm::vec2 screen = engine::UiSystem::ScreenFromInput({point.x, point.y});
    const engine::Screen& display = engine::Engine::Current()->GetScreen();
    const glm::vec2 centre(static_cast<float>(display.Width()) * 0.5f, static_cast<float>(display.Height()) * 0.5f);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = (screen - centre) / canvas->ScaleFactor();
}

} // namespace arena
