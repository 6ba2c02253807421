/*
 * Turns the frame's mouse or touch state into press, drag and release events on 3D objects. A
 * press casts a ray through the cameras to find a draggable object, and `dragged` then holds it
 * until release, so later frames need no ray. The component's own `dragging` flag is the second
 * half of that state: clearing it elsewhere, as disabling does, ends the drag here without a
 * release event.
 */
#include "engine/render/Render3DSystem.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/PointerDrag3D.h"

namespace engine {

namespace {

// One frame's pointer, the same for mouse and touch, so the drag logic need not know the source.
struct Pointer {
    glm::vec2 position{0.0f};
    bool pressed = false;    // went down this frame
    bool held = false;
    bool released = false;   // went up this frame
};

// The first finger when there is one, else the mouse's primary button.
Pointer ReadPointer(const Input& input) {
    Pointer p;
    if (input.TouchCount() > 0) {
        const Touch t = input.GetTouch(0);
        p.position = t.position;
        p.pressed = t.phase == TouchPhase::BEGAN;
        p.released = t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
        // A finger counts as held from its first frame until it ends or is cancelled.
        p.held = !p.released;
        return p;
    }
    p.position = input.MousePosition();
    p.pressed = input.GetMouseButtonDown(0);
    p.held = input.GetMouseButton(0);
    p.released = input.GetMouseButtonUp(0);
    return p;
}

// Finds the draggable object under a screen position, or null. The nearest collider hit decides
// for its camera; the drag component may sit on that collider's object or on a parent.
Ref<PointerDrag3D> Pick(glm::vec2 position) {
    std::vector<Ref<Camera>> cameras = Camera::AllCameras();
    // The camera drawn last is on top.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Camera& camera = **it;
        if (camera.targetTexture) continue;
        RaycastHit hit;
        if (!Physics::Raycast(camera.ScreenPointToRay(position), hit)) continue;
        Ref<PointerDrag3D> drag = hit.collider->GetGameObject().GetComponentInParent<PointerDrag3D>();
        // A drag bound to a camera answers to that camera alone; an unbound one accepts any camera
        // that draws to the screen.
        if (drag && drag->IsActiveAndEnabled() && (!drag->camera || drag->camera == *it)) return drag;
        return {};   // something nearer stands in front
    }
    // Drags bound to a camera that draws into a texture test that camera's view directly.
    for (const Ref<Camera>& camera : cameras) {
        if (!camera->targetTexture) continue;
        RaycastHit hit;
        if (!Physics::Raycast(camera->ScreenPointToRay(position), hit)) continue;
        Ref<PointerDrag3D> drag = hit.collider->GetGameObject().GetComponentInParent<PointerDrag3D>();
        if (drag && drag->IsActiveAndEnabled() && drag->camera == camera) return drag;
    }
    return {};
}

} // namespace

Render3DSystem* Render3DSystem::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<Render3DSystem>() : nullptr;
}

void Render3DSystem::AfterUpdate() {
    const Pointer p = ReadPointer(Engine::Current()->GetInput());
    PointerDrag3D* drag = dragged.Get();
    // Drops a drag whose object was destroyed or disabled since the last frame, before anything
    // touches it; a new press can then start in this same frame.
    if (drag && (drag->IsDestroyed() || !drag->dragging)) {
        dragged.Reset();
        drag = nullptr;
    }
    if (p.pressed && !drag) {
        dragged = Pick(p.position);
        drag = dragged.Get();
        if (drag) {
            drag->dragging = true;
            drag->last = p.position;
            drag->onPointerDown.Invoke(p.position);
            // The press frame reports no movement. If the button also went up in this frame, the
            // next one sees it not held and reports the release.
            return;
        }
    }
    if (!drag) return;
    if (p.held) {
        // Movement is measured from the last frame, not from the press: 100, 104, 110 across gives
        // 4, then 6. A still pointer reports zero.
        const glm::vec2 delta = p.position - drag->last;
        drag->last = p.position;
        drag->onDrag.Invoke(delta);
    }
    if (p.released || !p.held) {
        // The state is cleared before the event, so a handler that asks `IsDragging` gets false.
        drag->dragging = false;
        dragged.Reset();
        drag->onPointerUp.Invoke(p.position);
    }
}

void Render3DSystem::OnDestroyed(Object& object) {
    if (dragged.Id() == object.GetRefId()) dragged.Reset();
}

} // namespace engine
