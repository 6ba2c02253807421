/*
 * Forwards each call to the current Engine, looked up anew every time. With no engine the paths
 * are empty, Quit does nothing, IsQuitting is false and IsHeadless is true.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

std::string Application::PersistentDataPath() {
    Engine* engine = Engine::Current();
    return engine ? engine->DataDir() : std::string();
}

std::string Application::DataPath() {
    Engine* engine = Engine::Current();
    return engine ? engine->AssetsDir() : std::string();
}

void Application::Quit() {
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

bool Application::IsQuitting() {
    Engine* engine = Engine::Current();
    return engine && engine->IsQuitting();
}

bool Application::IsHeadless() {
    Engine* engine = Engine::Current();
    return !engine || engine->IsHeadless();
}

} // namespace engine
