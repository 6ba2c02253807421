#include "battle/SpawnManager.h"

#include "battle/Torqa.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"
#include "engine/io/Template.h"
#include "ui/framework/UIManager.h"
#include "ui/torqa/Torqa3DView.h"

void SpawnManager::InstantiateVfx(engine::Ref<Torqa> actor, std::string id,
                                  engine::Action<engine::Ref<engine::GameObject>> callback) {
    stepQueue.push_back(VfxRequest{actor, std::move(id), callback});
}

void SpawnManager::Update() {
    if (stepQueue.empty()) return;
    VfxRequest request = std::move(stepQueue.front());
    stepQueue.pop_front();
    StartRoutine(VfxChain(request.actor, std::move(request.id), request.callback));
}

engine::Routine SpawnManager::VfxChain(engine::Ref<Torqa> actor, std::string id,
                                       engine::Action<engine::Ref<engine::GameObject>> callback) {
    if (!actor || actor->IsDestroyed()) co_return;
    co_await engine::WaitForFixedUpdate();
    engine::Ref<engine::GameObject> made;
    const std::string path = FX_PATH + id;
    // An effect id without a template is a silent miss, as the callers expect.
    if (actor && !actor->IsDestroyed() && engine::Engine::Current()->GetResources().Exists(path)) {
        const glm::vec3 place = actor->GetTransform().GetPosition();
        made = engine::Instantiate(engine::Resources::Load(path));
        if (made) {
            made->GetTransform().SetPosition(place);
            made->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            made->GetTransform().SetParent(engine::Ref<engine::Transform>(actor->GetTransform()), true);
        }
    }
    if (callback) callback(made);
}

void SpawnManager::InstatiateTrailOnMenu(std::string id) { StartRoutine(TrailOnMenu(std::move(id)), "trailOnMenu"); }

engine::Routine SpawnManager::TrailOnMenu(std::string id) {
    const engine::Ref<SpawnManager> self(this);
    co_await engine::WaitForFixedUpdate();
    const engine::Ref<UIManager> ui = UIManager::Instance();
    const engine::Ref<Torqa3DView> view = ui ? ui->GetTorqa3dView() : engine::Ref<Torqa3DView>();
    if (const engine::Ref<engine::Transform> holder = view ? view->GetContainerTrail() : engine::Ref<engine::Transform>()) {
        for (engine::Transform* child : holder->Children()) engine::Destroy(child->GetGameObject());
    }
    self->menuTrailId = std::move(id);
}
