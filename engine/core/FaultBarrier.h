#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

/// Runs `fn` inside the engine's fault barrier: a dead `Ref` or a thrown error is logged naming
/// `holder` and ends this call only. Every hook, callback and handler the engine runs goes
/// through it.
template <class F>
void RunGuarded(const Object* holder, F&& fn) {
    try {
        fn();
    } catch (const MissingObject& e) {
        LogError((holder ? holder->DebugName() : std::string("?")) + ": " + e.what());
    } catch (const std::exception& e) {
        LogError((holder ? holder->DebugName() : std::string("?")) + ": unhandled exception: " + e.what());
    }
}

} // namespace engine
