#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

namespace detail {
// Calls fn, catching what the fault barrier catches, and logs it naming the owner.
void ReportCallbackFault(const Object* owner, const char* what);
} // namespace detail

/// A stored callback: an owner plus a member function or a small trivially copyable lambda.
/// Calling one whose owner is gone or destroyed does nothing, so a callback never outlives the
/// object that asked for it. Lambdas may capture `this`, `Ref`s and plain values only.
template <class... Args>
class Action {
public:
    static constexpr std::size_t STORAGE = 24;

    Action() = default;

    /// `owner.*method(args...)` while the owner lives.
    template <class C>
        requires std::is_base_of_v<Object, C>
    Action(C& owner, void (C::*method)(Args...)) : ownerId(owner.GetRefId()) {
        using M = void (C::*)(Args...);
        static_assert(sizeof(M) <= STORAGE);
        new (storage) M(method);
        invoke = [](const void* s, Object* o, Args... a) {
            M m;
            std::memcpy(&m, s, sizeof(M));
            (static_cast<C*>(o)->*m)(std::forward<Args>(a)...);
        };
        methodCompare = true;
    }

    /// `fn(args...)` while the owner lives.
    template <class F>
        requires(std::is_invocable_v<const F&, Args...> && !std::is_member_function_pointer_v<F>)
    Action(const Object& owner, F fn) : ownerId(owner.GetRefId()) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "callbacks capture `this`, Refs and plain values only");
        static_assert(sizeof(F) <= STORAGE, "callback captures too much; capture a Ref or this");
        new (storage) F(fn);
        invoke = [](const void* s, Object*, Args... a) {
            (*static_cast<const F*>(s))(std::forward<Args>(a)...);
        };
    }

    /// A callback without an owner, for engine internals and tests. It is always called.
    template <class F>
    static Action Unowned(F fn) {
        static_assert(std::is_trivially_copyable_v<F> && sizeof(F) <= STORAGE);
        Action a;
        new (a.storage) F(fn);
        a.invoke = [](const void* s, Object*, Args... args) {
            (*static_cast<const F*>(s))(std::forward<Args>(args)...);
        };
        a.unowned = true;
        return a;
    }

    explicit operator bool() const { return invoke != nullptr; }
    /// True while calling would reach its target.
    bool IsAlive() const {
        if (!invoke) return false;
        if (unowned) return true;
        Object* o = detail::Resolve(ownerId);
        return o && !o->IsDestroyed();
    }
    RefId Owner() const { return ownerId; }

    /// Calls the target. A fault inside it (a dead `Ref`, a thrown error) is logged and contained.
    void operator()(Args... args) const {
        if (!invoke) return;
        Object* o = nullptr;
        if (!unowned) {
            o = detail::Resolve(ownerId);
            if (!o || o->IsDestroyed()) return;
        }
        try {
            invoke(storage, o, std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            detail::ReportCallbackFault(o, e.what());
        }
    }

    /// Same owner and same member function (lambdas never compare equal).
    bool SameTarget(const Action& other) const {
        return methodCompare && other.methodCompare && ownerId == other.ownerId &&
               std::memcmp(storage, other.storage, STORAGE) == 0;
    }

private:
    using Invoke = void (*)(const void*, Object*, Args...);
    alignas(std::max_align_t) unsigned char storage[STORAGE] = {};
    Invoke invoke = nullptr;
    RefId ownerId;
    bool unowned = false;
    bool methodCompare = false;
};

/// A list of callbacks dispatched over a snapshot: listeners added or removed during a dispatch
/// take effect for the next one. Listeners whose owner is gone are dropped.
template <class... Args>
class Event {
public:
    void Add(Action<Args...> action) {
        if (action) listeners.push_back(std::move(action));
    }
    template <class C>
    void Add(C& owner, void (C::*method)(Args...)) {
        Add(Action<Args...>(owner, method));
    }
    template <class F>
        requires(!std::is_member_function_pointer_v<F>)
    void Add(const Object& owner, F fn) {
        Add(Action<Args...>(owner, fn));
    }
    template <class C>
    void Remove(C& owner, void (C::*method)(Args...)) {
        Action<Args...> probe(owner, method);
        std::erase_if(listeners, [&](const Action<Args...>& a) { return a.SameTarget(probe); });
    }
    /// Drops every listener owned by `owner`.
    void RemoveOwner(const Object& owner) {
        const RefId id = owner.GetRefId();
        std::erase_if(listeners, [&](const Action<Args...>& a) { return a.Owner() == id; });
    }
    void Clear() { listeners.clear(); }
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& a : listeners) n += a.IsAlive() ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        std::erase_if(listeners, [](const Action<Args...>& a) { return !a.IsAlive(); });
        const std::vector<Action<Args...>> snapshot = listeners;
        for (const auto& a : snapshot) a(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    std::vector<Action<Args...>> listeners;
};

} // namespace engine
