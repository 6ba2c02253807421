/*
 * Binds two tutorial component classes to name strings, each spelled exactly like its class.
 */
#include "tutorial/TutorialTypes.h"

#include "engine/core/TypeRegistry.h"
#include "tutorial/AvatarListTutorial.h"
#include "tutorial/TutorialManager.h"

void RegisterTutorialTypes(engine::TypeRegistry& types) {
    types.Register<TutorialManager>("TutorialManager");
    types.Register<AvatarListTutorial>("AvatarListTutorial");
}
