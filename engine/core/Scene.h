#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

/// A scene built by code: its builder creates the scene's objects when the scene loads.
struct SceneDefinition {
    std::string name;
    int index = -1;
    std::function<void()> build;
};

/// Scenes by name and index. `LoadScene` takes effect at the end of the frame: every object not
/// kept across loads is destroyed, then the new scene is built.
class SceneManager {
public:
    /// False (and an error) when the name or index is taken.
    bool Register(std::string name, int index, std::function<void()> build);
    /// Requests a load at the end of this frame; false when no such scene is registered.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int index);
    static std::string ActiveSceneName();
    static int ActiveSceneIndex();

    const SceneDefinition* Find(std::string_view name) const;
    const SceneDefinition* Find(int index) const;
    bool Request(const SceneDefinition* scene);
    const SceneDefinition* TakePending() { return std::exchange(pending, nullptr); }
    void SetActive(const SceneDefinition* scene) { active = scene; }
    const SceneDefinition* Active() const { return active; }

    /// Fired after a scene has been built, with its name.
    Event<std::string> sceneLoaded;

private:
    std::deque<SceneDefinition> scenes;   // stable addresses: definitions are handed out
    const SceneDefinition* active = nullptr;
    const SceneDefinition* pending = nullptr;
};

} // namespace engine
