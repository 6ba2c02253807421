/*
 * Forwards each call to SetActive on the object that owns the component, keeping no state itself.
 */
#include "engine/ui/ObjectActivator.h"

#include "engine/core/GameObject.h"

namespace engine {

void ObjectActivator::Activate() { GetGameObject().SetActive(true); }
void ObjectActivator::Deactivate() { GetGameObject().SetActive(false); }
void ObjectActivator::SetActiveState(bool active) { GetGameObject().SetActive(active); }

} // namespace engine
