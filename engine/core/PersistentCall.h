#pragma once
// Callbacks stored as data: a target component, a declared method name and an optional argument.
// Templates wire controls to screens with them (a button's "onClick" calling `UiPause.Hide`);
// `Instantiate` copies them and points their targets at the copies.
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace engine {

class Component;

/// Argument of a method called by name from a template control or a named message.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

/// One stored call: `target.method(arg)`. With no argument of its own, the event's value (a
/// toggle's bool, a slider's float, a field's text) is passed when the method takes one.
struct PersistentCall {
    Ref<Component> target;
    std::string method;
    MethodArg arg;

    /// Calls the method when the target lives; an unknown method or an unfit argument is logged.
    void Invoke(const MethodArg& eventValue) const;
};
ENGINE_FIELDS(PersistentCall, target, method)

namespace detail {
inline MethodArg EventValue() { return {}; }
template <class A>
MethodArg EventValue(const A& value) {
    if constexpr (std::is_same_v<A, bool> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                  std::is_same_v<A, std::string>)
        return MethodArg(value);
    else if constexpr (std::is_arithmetic_v<A>)
        return MethodArg(static_cast<float>(value));
    else
        return {};
}
template <class A, class B, class... Rest>
MethodArg EventValue(const A&, const B&, const Rest&...) {
    return {};
}
} // namespace detail

/// An event of a screen control: code listeners (`Add(owner, &C::Method)`, as on `Event`) and
/// stored calls set by templates. Stored calls run first, then code listeners. Copying an event
/// (as `Instantiate` does) copies the stored calls only: listeners belong to their owners.
template <class... Args>
class PersistentEvent : public Event<Args...> {
public:
    using PersistentEventTag = void;

    PersistentEvent() = default;
    PersistentEvent(const PersistentEvent& other) : Event<Args...>(), calls(other.calls) {}
    PersistentEvent& operator=(const PersistentEvent& other) {
        if (this != &other) calls = other.calls;
        return *this;
    }

    void Invoke(Args... args) {
        const MethodArg value = detail::EventValue(args...);
        const std::vector<PersistentCall> snapshot = calls;
        for (const PersistentCall& call : snapshot) call.Invoke(value);
        Event<Args...>::Invoke(args...);
    }
    void operator()(Args... args) { Invoke(args...); }
    /// Stored calls and live listeners.
    std::size_t Count() const { return calls.size() + Event<Args...>::Count(); }

    std::vector<PersistentCall> calls;
};

template <class... A, class EngineVisitor>
void EngineFieldsOf(const PersistentEvent<A...>*, EngineVisitor&& visitor) {
    visitor("calls", &PersistentEvent<A...>::calls);
}

} // namespace engine
