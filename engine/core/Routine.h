#pragma once
// Routines: deferred steps written as C++20 coroutines.
//
//   Routine FadeOut(float seconds) {          // a member of a component
//       co_await WaitForSeconds(seconds);
//       co_await OtherStep(3);                 // runs inline up to its first wait
//       GetGameObject().SetActive(false);
//   }
//   StartRoutine(FadeOut(0.5f));
//
// Rules (g++ 12 miscompiles otherwise): routines are named member or free functions taking their
// parameters by value; reference, string_view and span parameters are rejected at compile time.
// No coroutine lambdas. No raw pointer or reference lives across a wait: keep `Ref`s.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class Scheduler;
class Component;

/// Identifies a started routine; stays valid (and harmless) after the routine ends.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool IsNull() const { return generation == 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle, {}); }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

namespace detail {

struct SmallPredicate {
    static constexpr std::size_t STORAGE = 32;
    alignas(std::max_align_t) unsigned char storage[STORAGE] = {};
    bool (*call)(const void*) = nullptr;

    template <class F>
    static SmallPredicate Make(F f) {
        static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                      "wait predicates capture `this`, Refs and plain values only");
        static_assert(sizeof(F) <= STORAGE, "wait predicate captures too much");
        SmallPredicate p;
        new (p.storage) F(f);
        p.call = [](const void* s) -> bool { return static_cast<bool>((*static_cast<const F*>(s))()); };
        return p;
    }
    bool operator()() const { return call(storage); }
};

enum class WaitKind : std::uint8_t {
    NONE,
    NEXT_FRAME,
    FIXED_STEP,
    SCALED_SECONDS,
    REAL_SECONDS,
    END_OF_FRAME,
    PREDICATE,
    ASYNC,
    CHILD,
    READY,
};

struct WaitRequest {
    WaitKind kind = WaitKind::NONE;
    std::int64_t nanos = 0;
    SmallPredicate predicate;
    bool negate = false;
};

struct ChildAwaiter;

} // namespace detail

struct Routine::promise_type {
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    detail::ChildAwaiter await_transform(Routine&& child);
    struct AsyncAwaiter {
        std::shared_ptr<detail::AsyncState> state;
        promise_type* waiter;
        /// A finished operation goes on at once, unless the routine was stopped meanwhile.
        bool await_ready() const;
        void await_suspend(Handle h);
        void await_resume() {}
    };
    AsyncAwaiter await_transform(const AsyncOperation& op) { return {op.State(), this}; }
    template <class A>
        requires(!std::is_same_v<std::remove_cvref_t<A>, AsyncOperation>)
    A&& await_transform(A&& awaitable) {
        return std::forward<A>(awaitable);
    }
};

namespace detail {

/// Every engine wait is one of these: it parks the routine in the scheduler's queue for its kind.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() {}
};

struct ChildAwaiter {
    Routine child;
    Routine::Handle parent;
    RoutineHandle started;
    bool finishedInline = false;
    bool await_ready();
    bool await_suspend(Routine::Handle h);
    void await_resume() {}
};

std::int64_t SecondsToNanos(double seconds);

inline WaitAwaiter MakeWait(WaitKind kind, std::int64_t nanos = 0) {
    WaitAwaiter awaiter;
    awaiter.request.kind = kind;
    awaiter.request.nanos = nanos;
    return awaiter;
}

template <class F>
WaitAwaiter MakePredicateWait(F predicate, bool negate) {
    WaitAwaiter awaiter = MakeWait(WaitKind::PREDICATE);
    awaiter.request.predicate = SmallPredicate::Make(predicate);
    awaiter.request.negate = negate;
    return awaiter;
}

} // namespace detail

inline detail::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return detail::ChildAwaiter{std::move(child), Handle::from_promise(*this), {}, false};
}

/// Resumes in the next frame's routines phase (after Update).
inline detail::WaitAwaiter WaitForNextFrame() { return detail::MakeWait(detail::WaitKind::NEXT_FRAME); }
/// Resumes after the next fixed (physics) step, inside the fixed loop.
inline detail::WaitAwaiter WaitForFixedUpdate() { return detail::MakeWait(detail::WaitKind::FIXED_STEP); }
/// Scaled game time: stands still at time scale 0.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return detail::MakeWait(detail::WaitKind::SCALED_SECONDS, detail::SecondsToNanos(seconds));
}
/// Unscaled time: goes on at time scale 0.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return detail::MakeWait(detail::WaitKind::REAL_SECONDS, detail::SecondsToNanos(seconds));
}
/// Resumes after drawing, before deferred destruction.
inline detail::WaitAwaiter WaitForEndOfFrame() { return detail::MakeWait(detail::WaitKind::END_OF_FRAME); }
/// Checked once a frame from the next frame on; resumes when `predicate()` is true.
template <class F>
detail::WaitAwaiter WaitUntil(F predicate) {
    return detail::MakePredicateWait(predicate, false);
}
template <class F>
detail::WaitAwaiter WaitWhile(F predicate) {
    return detail::MakePredicateWait(predicate, true);
}

/// Starts `routine` hosted by `host`: it runs at once up to its first wait. The routine stops when
/// the host is destroyed or its object stops being active in the hierarchy. Returns a null handle
/// (and logs an error) when the host's object is inactive.
RoutineHandle StartRoutine(Component& host, Routine routine, std::string group = {});
void StopRoutine(RoutineHandle handle);
void StopRoutines(Component& host, std::string_view group);
void StopAllRoutines(Component& host);
/// True while the routine has not finished, failed or been stopped.
bool IsRoutineRunning(RoutineHandle handle);

namespace detail {
template <class T> struct IsSpan : std::false_type {};
template <class T, std::size_t N> struct IsSpan<std::span<T, N>> : std::true_type {};

template <class T>
constexpr bool ByValueParam() {
    using D = std::remove_cv_t<T>;
    return !std::is_reference_v<T> && !std::is_same_v<D, std::string_view> && !IsSpan<D>::value;
}
template <class First, class... Rest>
constexpr bool RoutineParamsOk() {
    // The implicit object parameter of a member routine arrives as a reference to its class.
    constexpr bool firstOk =
        ByValueParam<First>() ||
        (std::is_lvalue_reference_v<First> && std::is_base_of_v<Object, std::remove_cvref_t<First>>);
    return firstOk && (ByValueParam<Rest>() && ...);
}
template <class... Args>
constexpr bool RoutineArgsOk() {
    if constexpr (sizeof...(Args) == 0) return true;
    else return RoutineParamsOk<Args...>();
}
} // namespace detail

} // namespace engine

template <class... Args>
struct std::coroutine_traits<engine::Routine, Args...> {
    static_assert(engine::detail::RoutineArgsOk<Args...>(),
                  "routine parameters are taken by value: no references, string_view or span, "
                  "and no coroutine lambdas");
    using promise_type = engine::Routine::promise_type;
};
