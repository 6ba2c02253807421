/*
 * Keeps the registered scenes and records which one should load next. The static calls reach the
 * current engine's manager, look the scene up and store it through Request. Nothing is built or
 * destroyed here: the pending pointer waits until TakePending collects it.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool SceneManager::Register(std::string name, int index, std::function<void()> build) {
    // Negative indices skip the clash check, so several scenes may share -1; names must always
    // differ.
    if (Find(name) || (index >= 0 && Find(index))) {
        LogError("scene " + name + " (index " + std::to_string(index) + ") is already registered");
        return false;
    }
    scenes.push_back({std::move(name), index, std::move(build)});
    return true;
}

const SceneDefinition* SceneManager::Find(std::string_view name) const {
    for (const auto& s : scenes)
        if (s.name == name) return &s;
    return nullptr;
}

const SceneDefinition* SceneManager::Find(int index) const {
    for (const auto& s : scenes)
        if (s.index == index) return &s;
    return nullptr;
}

bool SceneManager::Request(const SceneDefinition* scene) {
    if (!scene) return false;
    // A second request made before the pending one is taken replaces it, so the last call wins.
    pending = scene;
    return true;
}

bool SceneManager::LoadScene(std::string_view name) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    SceneManager& self = engine->GetScenes();
    if (!self.Request(self.Find(name))) {
        LogError("no scene named " + std::string(name) + " is registered");
        return false;
    }
    return true;
}

bool SceneManager::LoadScene(int index) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    SceneManager& self = engine->GetScenes();
    if (!self.Request(self.Find(index))) {
        LogError("no scene with index " + std::to_string(index) + " is registered");
        return false;
    }
    return true;
}

std::string SceneManager::ActiveSceneName() {
    Engine* engine = Engine::Current();
    const SceneDefinition* s = engine ? engine->GetScenes().Active() : nullptr;
    return s ? s->name : std::string();
}

int SceneManager::ActiveSceneIndex() {
    Engine* engine = Engine::Current();
    const SceneDefinition* s = engine ? engine->GetScenes().Active() : nullptr;
    // -1 stands for no engine or no active scene, and is also what a scene registered with index
    // -1 reports.
    return s ? s->index : -1;
}

} // namespace engine
