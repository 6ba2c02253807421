#pragma once
#include <glm/glm.hpp>

namespace engine {
class SceneManager;
class TypeRegistry;
}

/// Scene names and indices of the app: the hub first, then the two games.
struct AppScenes {
    static constexpr const char* GAME_SELECTION = "GameSelection";
    static constexpr const char* MAIN_VEXMAR = "MainVexmar";
    static constexpr const char* MAIN_RONDIX = "MainRondix";
    static constexpr int GAME_SELECTION_INDEX = 0;
    static constexpr int MAIN_VEXMAR_INDEX = 1;
    static constexpr int MAIN_RONDIX_INDEX = 2;
    /// The main game's screen manager with its canvas, made when "MainVexmar" loads.
    static constexpr const char* UI_MANAGER_TEMPLATE = "Vexmar/Prefabs/UI/UIManager";

    static constexpr const char* START_UP_OBJECT = "Initializer";
    static constexpr const char* START_UP_CAMERA = "StartupCamera";
    /// The main game's sky: a deep night blue behind the 3D view.
    static constexpr glm::vec4 SKY_COLOR{0.05f, 0.07f, 0.14f, 1.0f};

    /// Registers the three scenes with their builders.
    static void Register(engine::SceneManager& scenes);
    /// The main game's scene: the screen manager with its canvas and the start-up.
    static void BuildMainVexmar();
    /// Registers every component type the app's templates may name: one `Register<Folder>Types`
    /// a folder.
    static void RegisterTypes(engine::TypeRegistry& types);
};
