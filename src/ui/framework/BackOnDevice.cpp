/*
 * Polls the escape key each frame and, while it is held, asks for the game controller's instance
 * without using the result.
 */
#include "ui/framework/BackOnDevice.h"

#include "control/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/device/Input.h"

void BackOnDevice::Update() {
    engine::Engine* engine = engine::Engine::Current();
    if (engine && engine->GetInput().GetKey(engine::KeyCode::ESCAPE)) GameManager::Instance();
}
