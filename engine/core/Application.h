#pragma once
#include <string>

namespace engine {

/// The application as game code sees it: where data lives, and the way out.
class Application {
public:
    /// Folder for stored settings and files the game writes (--data-dir, else the XDG data folder).
    static std::string PersistentDataPath();
    /// Folder of the shipped assets.
    static std::string DataPath();
    /// Ends the game at the end of this frame after quit hooks ran; tests catch it.
    static void Quit();
    static bool IsQuitting();
    static bool IsHeadless();
};

} // namespace engine
