#pragma once

namespace engine {
class TypeRegistry;
}

/// Registers the scene-wide services (audio, sprites, resources, floating texts) with the engine.
void RegisterServiceTypes(engine::TypeRegistry& types);
