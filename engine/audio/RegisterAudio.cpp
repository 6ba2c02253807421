/*
 * Makes AudioSource known to a type registry under its template name.
 */
#include "engine/audio/RegisterAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& types) { types.Register<AudioSource>("AudioSource"); }

} // namespace engine
