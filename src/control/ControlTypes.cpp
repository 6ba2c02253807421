/*
 * Ties four component classes to the strings by which templates name them, so a string changed
 * here no longer matches templates using the old one.
 */
#include "control/ControlTypes.h"

#include "control/GameManager.h"
#include "control/GameSelection.h"
#include "control/Initializer.h"
#include "control/NotificationManager.h"
#include "engine/core/TypeRegistry.h"

void RegisterControlTypes(engine::TypeRegistry& types) {
    types.Register<Initializer>("Initializer");
    types.Register<GameManager>("GameManager");
    types.Register<GameSelection>("GameSelection");
    types.Register<NotificationManager>("NotificationManager");
}
