/*
 * Ties the name "SpriteAnimator" to its component class in the given registry.
 */
#include "engine/anim/RegisterAnim.h"

#include "engine/anim/SpriteAnimator.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& types) { types.Register<SpriteAnimator>("SpriteAnimator"); }

} // namespace engine
