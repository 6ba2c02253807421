#pragma once

namespace engine {
class Engine;
/// The composition root: makes the standard services (stored settings, protected store,
/// resources, device state) and adds the engine's systems (HTTP deliveries, physics, tweens,
/// drawing, ...) in frame order. Handed to the `Engine` constructor, which calls it once.
void InstallStandardSystems(Engine& engine);
} // namespace engine
