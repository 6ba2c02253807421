#pragma once

namespace engine {
class Engine;
/// Adds the engine's standard systems (HTTP deliveries, physics, tweens, drawing, ...) in frame
/// order. Called once by the engine's constructor.
void InstallStandardSystems(Engine& engine);
} // namespace engine
