/*
 * Runs a stored call by method name and reports exceptions derived from std::exception, so one
 * failing call doesn't stop those after it.
 */
#include "engine/core/PersistentCall.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void PersistentCall::Invoke(const MethodArg& eventValue) const {
    Component* c = target.Get();
    // A destroyed component still resolves until it is freed.
    if (!c || c->IsDestroyed()) return;
    const MethodArg& value = std::holds_alternative<std::monostate>(arg) ? eventValue : arg;
    try {
        TypeRegistry::CallMethod(*c, method, value);
    } catch (const std::exception& e) {
        detail::ReportCallbackFault(c, e.what());
    }
}

} // namespace engine
