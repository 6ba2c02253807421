#pragma once

namespace engine {
class TypeRegistry;
/// Registers the audio components under their template names.
void RegisterAudioTypes(TypeRegistry& types);
} // namespace engine
