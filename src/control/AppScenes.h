#pragma once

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

    /// Registers the three scenes with their builders.
    static void Register(engine::SceneManager& scenes);
    /// Registers every component type the app's templates may name: one `Register<Folder>Types`
    /// a folder.
    static void RegisterTypes(engine::TypeRegistry& types);
};
