/*
 * Loads templates, by routine or at once, and makes placed copies of them, with null standing for
 * a missing template all the way through, so a loader's result can go straight to InstantiateAt.
 */
#include "arena/GUtil_Rondix.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/template/Template.h"

namespace arena {

engine::Routine GUtil_Rondix::LoadAssetAsync(std::string path, std::shared_ptr<AssetLoad> into) {
    if (!into) co_return;
    // The request is kept in the shared `into`, so it lives on through the wait and the caller can
    // read it afterwards.
    into->rr = engine::LoadTemplateAsync(path);
    co_await into->rr->Operation();
}

std::shared_ptr<const engine::Template> GUtil_Rondix::LoadIfShipped(const std::string& path) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    // Template paths carry no extension, so it is added for the file check.
    if (!engine->GetResources().Exists(path + ".json")) {
        engine::LogWarning("arena: no template " + path);
        return nullptr;
    }
    return engine::Resources::Load(path);
}

engine::Ref<engine::GameObject> GUtil_Rondix::InstantiateAt(const std::shared_ptr<const engine::Template>& tpl,
                                                            glm::vec3 position, engine::Ref<engine::Transform> parent) {
    if (!tpl) return {};
    const engine::Ref<engine::GameObject> made = engine::Instantiate(tpl, parent, false);
    if (!made) return {};
    // Placed before it is activated; the other way round, its parts would wake at the wrong spot.
    made->GetTransform().SetPosition(position);
    made->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    made->SetActive(true);
    return made;
}

std::string GUtil_Rondix::ThreeDigits(int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return digits;
}

} // namespace arena
