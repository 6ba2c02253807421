#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

/// Thrown when a dead or null `Ref` is dereferenced. The frame loop catches it around every hook,
/// routine step and callback and logs it: a fault barrier, never control flow.
class MissingObject : public std::exception {
public:
    explicit MissingObject(std::string message) : message(std::move(message)) {}
    const char* what() const noexcept override { return message.c_str(); }

private:
    std::string message;
};

namespace detail {
Object* Resolve(RefId id) noexcept;
[[noreturn]] void ThrowMissing(RefId id, const std::type_info& type);
} // namespace detail

/// An 8-byte handle to an engine object. Reads null once the object is freed (at the end of the
/// frame in which it was destroyed); `->` on a null or dead handle throws `MissingObject`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id(object ? static_cast<const Object*>(object)->GetRefId() : RefId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : id(other.Id()) {}

    static Ref FromId(RefId id) {
        Ref r;
        r.id = id;
        return r;
    }

    /// The object, or nullptr when the handle is null or its object is gone.
    T* Get() const noexcept { return static_cast<T*>(detail::Resolve(id)); }
    T* operator->() const {
        T* p = Get();
        if (!p) detail::ThrowMissing(id, typeid(T));
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    bool IsNull() const noexcept { return id.IsNull(); }
    RefId Id() const noexcept { return id; }
    void Reset() { id = {}; }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.Id() == b.Id();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    RefId id;
};

/// A reference that a template may leave out. Same handle; the template loader does not complain
/// when it is unbound, and code checks it before each write.
template <class T>
class OptRef : public Ref<T> {
public:
    using Ref<T>::Ref;
    OptRef(const Ref<T>& r) : Ref<T>(r) {}
};

/// Checked downcast of a handle: null when the object is not a `U`.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
    return Ref<U>(dynamic_cast<U*>(r.Get()));
}

} // namespace engine
