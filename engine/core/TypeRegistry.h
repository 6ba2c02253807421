#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTypes.h"
#include "engine/core/Fields.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeNumber.h"

namespace engine {

/// Old handle -> new handle, for pointing references inside a copy at the copies.
using RefRemap = std::unordered_map<std::uint64_t, RefId>;
inline std::uint64_t RefKey(RefId id) { return (std::uint64_t(id.slot) << 32) | id.generation; }

struct MethodInfo {
    /// Returns false when the argument does not fit the method's parameter.
    bool (*call)(Component& self, const void* method, const MethodArg& arg) = nullptr;
    unsigned char method[16] = {};
};

/// What the engine knows of a component type: its name in templates, how to create it, which
/// hooks it overrides, its update order, and how to copy and remap its declared fields.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::uint32_t id = 0;               // the C++ type's number (`detail::TypeNumber<T>()`)
    Component* (*create)() = nullptr;   // null for abstract types
    std::uint32_t hookMask = 0;
    int executionOrder = 0;
    void (*copyFields)(const Component& from, Component& to) = nullptr;
    void (*remapRefs)(Component& self, const RefRemap& remap) = nullptr;
    std::unordered_map<std::string, MethodInfo> methods;
    std::string cppName;                                   // qualified C++ name
    bool (*isInstance)(const Object& object) = nullptr;    // the object is a T (or derives from it)
    void* (*fieldBase)(Component& self) = nullptr;         // the T* that `fields` addresses start from
    std::vector<FieldInfo> fields;                         // declared fields, inherited ones included

    /// Whether objects of this type are also of the type numbered `target`: 1 yes, 0 no, -1 not
    /// asked yet. Filled on the first question, so a look-up by type casts once per pair of types.
    std::int8_t KinshipWith(std::uint32_t target) const {
        return target < kinship.size() ? kinship[target] : std::int8_t(-1);
    }
    void LearnKinship(std::uint32_t target, bool related) const;

private:
    mutable std::vector<std::int8_t> kinship;
};

/// The C++ name of a type without namespaces ("engine::Transform" -> "Transform").
std::string ReadableTypeName(const std::type_info& type);

namespace detail {

template <class T> struct IsRef : std::false_type {};
template <class U> struct IsRef<Ref<U>> : std::true_type {};
template <class U> struct IsRef<OptRef<U>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class U, class A> struct IsVector<std::vector<U, A>> : std::true_type {};

template <class F>
void RemapValue(F& value, const RefRemap& remap) {
    if constexpr (IsRef<F>::value) {
        auto it = remap.find(RefKey(value.Id()));
        if (it != remap.end()) value = F(F::FromId(it->second));
    } else if constexpr (IsVector<F>::value) {
        for (auto& v : value) RemapValue(v, remap);
    } else if constexpr (HasFields<F>) {
        ForEachField<F>([&](const char*, auto member) { RemapValue(value.*member, remap); });
    }
}

template <class T>
constexpr std::uint32_t HookMaskOf() {
    std::uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= HOOK_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= HOOK_FIXED_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= HOOK_LATE_UPDATE;
    using TriggerHook = void (Component::*)(Collider&);
    using CollisionHook = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) mask |= HOOK_TRIGGER_ENTER;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) mask |= HOOK_TRIGGER_STAY;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) mask |= HOOK_TRIGGER_EXIT;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>) mask |= HOOK_COLLISION_ENTER;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>) mask |= HOOK_COLLISION_STAY;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>) mask |= HOOK_COLLISION_EXIT;
    return mask;
}

template <class T, class M>
MethodInfo MakeMethod(M method) {
    MethodInfo info;
    static_assert(sizeof(M) <= sizeof(info.method));
    std::memcpy(info.method, &method, sizeof(M));
    info.call = [](Component& self, const void* raw, const MethodArg& arg) -> bool {
        M m;
        std::memcpy(&m, raw, sizeof(M));
        T& obj = static_cast<T&>(self);
        if constexpr (std::is_invocable_v<M, T&>) {
            (obj.*m)();
            return true;
        } else if constexpr (std::is_invocable_v<M, T&, bool> && !std::is_invocable_v<M, T&, std::string>) {
            // bool, int and float parameters accept any numeric argument
            if (auto* b = std::get_if<bool>(&arg)) (obj.*m)(*b);
            else if (auto* i = std::get_if<int>(&arg)) (obj.*m)(*i);
            else if (auto* f = std::get_if<float>(&arg)) (obj.*m)(*f);
            else return false;
            return true;
        } else if constexpr (std::is_invocable_v<M, T&, std::string>) {
            auto* s = std::get_if<std::string>(&arg);
            if (!s) return false;
            (obj.*m)(*s);
            return true;
        } else {
            static_assert(sizeof(M) == 0, "declared methods take no argument or one bool, number or string");
        }
    };
    return info;
}

} // namespace detail

/// Component types by C++ type and by template name. Types are registered explicitly by each
/// folder's `RegisterTypes`; a type used from code without registration is registered on first use
/// under its C++ name.
class TypeRegistry {
public:
    template <class T>
    TypeInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto it = byType.find(typeid(T));
        if (it != byType.end()) {
            if (!name.empty() && it->second->name != name) Rename(*it->second, std::move(name));
            return *it->second;
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = name.empty() ? ReadableTypeName(typeid(T)) : std::move(name);
        info->type = typeid(T);
        info->id = detail::TypeNumber<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            info->create = []() -> Component* { return new T(); };
        }
        info->hookMask = detail::HookMaskOf<T>();
        info->copyFields = [](const Component& from, Component& to) {
            ForEachField<T>([&](const char*, auto member) {
                static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
            });
        };
        info->remapRefs = [](Component& self, const RefRemap& remap) {
            ForEachField<T>([&](const char*, auto member) {
                detail::RemapValue(static_cast<T&>(self).*member, remap);
            });
        };
        ForEachMethod<T>([&](const char* methodName, auto method) {
            info->methods[methodName] = detail::MakeMethod<T>(method);
        });
        info->cppName = detail::TypeNameOf<T>();
        info->isInstance = [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        info->fieldBase = [](Component& c) -> void* { return static_cast<T*>(&c); };
        info->fields = fieldTypes.DescribeFields<T>();
        TypeInfo& ref = *info;
        if (ref.id >= byNumber.size()) byNumber.resize(ref.id + 1, nullptr);
        byNumber[ref.id] = &ref;
        byName[ref.name] = &ref;
        byCppName[ref.cppName] = &ref;
        byType[typeid(T)] = std::move(info);
        return ref;
    }

    template <class T>
    const TypeInfo& Get() {
        const std::uint32_t id = detail::TypeNumber<T>();
        if (id < byNumber.size() && byNumber[id]) return *byNumber[id];
        return Register<T>({});
    }

    /// Update order of a type: lower runs first; equal orders run in creation order.
    template <class T>
    void SetExecutionOrder(int order) {
        TypeInfo& info = Register<T>({});
        if (info.executionOrder == order) return;
        info.executionOrder = order;
        ++orderEpoch;
    }
    /// Changes whenever an execution order changes, so sorted hook lists know to sort again.
    std::uint64_t OrderEpoch() const { return orderEpoch; }

    const TypeInfo* Find(std::string_view name) const;
    /// A registered type by its qualified C++ name (as `FieldType::refTypeName` gives it).
    const TypeInfo* FindByCppName(std::string_view cppName) const;
    FieldTypeTable& FieldTypes() { return fieldTypes; }
    /// Every registered type, in no particular order.
    template <class F>
    void ForEachType(F&& fn) const {
        for (const auto& [type, info] : byType) fn(*info);
    }
    /// Calls a declared method by name. False (and a logged error) when the type has no such
    /// method or the argument does not fit.
    static bool CallMethod(Component& target, std::string_view method, const MethodArg& arg = {});

private:
    void Rename(TypeInfo& info, std::string name);
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::string, TypeInfo*> byCppName;
    std::vector<TypeInfo*> byNumber;   // by TypeInfo::id
    FieldTypeTable fieldTypes;
    std::uint64_t orderEpoch = 0;
};

/// Whether components of `info` (of which `sample` is one) are `T`s.
template <class T>
bool IsKindOf(const TypeInfo& info, Component& sample) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;   // Component itself or one of its bases: every component is one
    } else {
        const std::uint32_t target = detail::TypeNumber<T>();
        if (info.id == target) return true;
        if (const std::int8_t known = info.KinshipWith(target); known >= 0) return known == 1;
        const bool related = dynamic_cast<T*>(&sample) != nullptr;
        info.LearnKinship(target, related);
        return related;
    }
}

/// `component` as a `T`, or null when it is not one. Matches by the registry's type numbers; the
/// first question for a pair of types casts, later ones read the answer.
template <class T>
T* ComponentCast(Component* component) {
    if (!component || !IsKindOf<T>(component->GetTypeInfo(), *component)) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(component);
    else return dynamic_cast<T*>(component);
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<T>(const_cast<Component*>(component));
}
/// `object` as a component of type `T`; null for a game object or a component of another type.
template <class T>
T* ObjectCast(Object& object) {
    return object.IsGameObject() ? nullptr : ComponentCast<T>(static_cast<Component*>(&object));
}

namespace detail {
/// The running engine's registry.
TypeRegistry& CurrentTypeRegistry();
template <class T>
const TypeInfo& TypeInfoOf() {
    return CurrentTypeRegistry().Get<T>();
}
} // namespace detail

} // namespace engine
