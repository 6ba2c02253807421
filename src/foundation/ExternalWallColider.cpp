/*
 * Handles a collision by walking from the hit object to its Torqa and from the UI manager to the
 * 3D view's centre point. Every link may be null, and a missing one ends the handling before
 * anything has moved.
 */
#include "foundation/ExternalWallColider.h"

#include "battle/SpawnManager.h"
#include "battle/Torqa.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

void ExternalWallColider::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    const engine::Ref<Torqa> top = collision.gameObject->GetComponent<Torqa>();
    if (!top) return;
    const engine::Ref<UIManager> screens = UIManager::Instance();
    // A missing UI manager yields an empty view, so the single check below covers both cases.
    const engine::Ref<Torqa3DView> view = screens ? screens->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    if (!view) return;
    const engine::Ref<engine::GameObject> centre = view->GetCenterPoint();
    if (!centre) return;
    // The move does not depend on the effect: without a SpawnManager the top is still put back.
    top->GetTransform().SetPosition(centre->GetTransform().GetPosition());
    if (const engine::Ref<SpawnManager> spawner = SpawnManager::Instance()) spawner->InstantiateVfx(top, WALL_HIT_VFX, {});
}
