#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"

namespace engine {

/// Lets template controls show and hide an object: a button's stored call to
/// `ObjectActivator.Activate` on a popup opens it.
class ObjectActivator : public Component {
public:
    void Activate();
    void Deactivate();
    void SetActiveState(bool active);
};
ENGINE_METHODS(ObjectActivator, Activate, Deactivate, SetActiveState)

} // namespace engine
