#pragma once
// What templates need to know of a declared field without knowing its C++ type: its kind, and how
// to reach and resize it. `TypeRegistry` describes every field of a registered type once; the
// template loader (engine/io) reads JSON into fields through these descriptions.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/AssetName.h"
#include "engine/core/Color.h"
#include "engine/core/Fields.h"
#include "engine/core/PersistentCall.h"
#include "engine/core/Ref.h"

// Enumeration names for templates: ENGINE_ENUM(Image::FillMethod, HORIZONTAL, VERTICAL). Without
// it an enumeration field reads integers only.
#define ENGINE_ENUM_NAME_ONE(T, v) {#v, static_cast<std::int64_t>(T::v)},
#define ENGINE_ENUM(Type, ...)                                                                    \
    [[maybe_unused]] inline std::vector<::engine::EnumName> EngineEnumNamesOf(const Type*) {      \
        return {ENGINE_FOR_EACH(ENGINE_ENUM_NAME_ONE, Type, __VA_ARGS__)};                        \
    }

namespace engine {

class GameObject;

struct EnumName {
    const char* name;
    std::int64_t value;
};

enum class FieldKind : std::uint8_t {
    UNSUPPORTED, BOOL, INT, FLOAT, DOUBLE, STRING, ENUM, VEC2, VEC3, VEC4, QUAT, COLOR, ASSET, REF, LIST,
    RECORD, EVENT,
};

struct FieldType;

/// One declared field: its name, its type and how to reach it inside its owner.
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    void* (*address)(void* owner, const unsigned char* member) = nullptr;
    alignas(std::max_align_t) unsigned char member[16] = {};

    void* Address(void* owner) const { return address(owner, member); }
};

struct FieldType {
    FieldKind kind = FieldKind::UNSUPPORTED;
    std::string typeName;                  // C++ name, for messages
    std::uint8_t intBytes = 0;             // INT and ENUM
    bool intSigned = false;
    std::vector<EnumName> enumNames;       // ENUM declared with ENGINE_ENUM
    AssetKind assetKind = AssetKind::SPRITE;
    std::string refTypeName;               // REF: C++ name of the referenced type
    bool refOptional = false;
    void (*setRef)(void* field, RefId id) = nullptr;
    RefId (*getRef)(const void* field) = nullptr;
    const FieldType* element = nullptr;    // LIST
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t size) = nullptr;
    void* (*listAt)(void* list, std::size_t index) = nullptr;
    std::vector<FieldInfo> fields;         // RECORD
    std::vector<PersistentCall>* (*calls)(void* event) = nullptr;   // EVENT
};

namespace detail {

/// The qualified C++ name of T, also for types that are only declared where it is asked.
template <class T>
std::string TypeNameOf() {
    const std::string_view p = __PRETTY_FUNCTION__;
    const std::size_t start = p.find("T = ");
    if (start == std::string_view::npos) return std::string(p);
    int depth = 0;
    std::size_t end = start + 4;
    for (; end < p.size(); ++end) {
        const char c = p[end];
        if (c == '<' || c == '(' || c == '[') ++depth;
        else if ((c == '>' || c == ')') && depth > 0) --depth;
        else if (c == ']' && depth == 0) break;
        else if (c == ']') --depth;
        else if (c == ';' && depth == 0) break;
    }
    return std::string(p.substr(start + 4, end - start - 4));
}

template <class T> struct RefTraits : std::false_type {};
template <class U> struct RefTraits<Ref<U>> : std::true_type {
    using Target = U;
    static constexpr bool OPTIONAL = false;
};
template <class U> struct RefTraits<OptRef<U>> : std::true_type {
    using Target = U;
    static constexpr bool OPTIONAL = true;
};

template <class T> struct VectorTraits : std::false_type {};
template <class U, class A> struct VectorTraits<std::vector<U, A>> : std::true_type {
    using Element = U;
};

template <class T>
concept HasEnumNames = requires { EngineEnumNamesOf(static_cast<const T*>(nullptr)); };

template <class T>
concept IsPersistentEvent = requires { typename T::PersistentEventTag; };

template <class T>
concept IsAssetName = requires { T::ASSET_KIND; };

template <class Owner, class F>
void* FieldAddress(void* owner, const unsigned char* raw) {
    F Owner::*member;
    std::memcpy(&member, raw, sizeof member);
    return &(static_cast<Owner*>(owner)->*member);
}

template <class Owner, class F>
FieldInfo MakeFieldInfo(const char* name, F Owner::*member, const FieldType* type) {
    FieldInfo info;
    info.name = name;
    info.type = type;
    static_assert(sizeof(member) <= sizeof(info.member));
    std::memcpy(info.member, &member, sizeof member);
    info.address = &FieldAddress<Owner, F>;
    return info;
}

} // namespace detail

namespace detail {
template <class T>
struct TypeKey {
    static constexpr char id = 0;
};
} // namespace detail

/// Field descriptions by C++ type, kept by the type registry (one per engine).
class FieldTypeTable {
public:
    template <class F>
    const FieldType* Describe();

    /// Descriptions of T's declared fields (inherited ones included), in declaration order. Their
    /// addresses are taken from a `T*` passed as `void*`.
    template <class T>
    std::vector<FieldInfo> DescribeFields() {
        std::vector<FieldInfo> out;
        ForEachField<T>([&](const char* name, auto member) {
            using F = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
            F T::*own = member;
            out.push_back(detail::MakeFieldInfo<T, F>(name, own, Describe<F>()));
        });
        return out;
    }

private:
    std::unordered_map<const void*, std::unique_ptr<FieldType>> types;
};

template <class F>
const FieldType* FieldTypeTable::Describe() {
    // Keyed by a per-type address: unique per type (also for types local to one file), and usable
    // for references to types that are only declared here.
    const void* key = &detail::TypeKey<F>::id;
    if (auto it = types.find(key); it != types.end()) return it->second.get();
    FieldType& t = *types.emplace(key, std::make_unique<FieldType>()).first->second;
    t.typeName = detail::TypeNameOf<F>();
    if constexpr (std::is_same_v<F, bool>) {
        t.kind = FieldKind::BOOL;
    } else if constexpr (std::is_integral_v<F>) {
        t.kind = FieldKind::INT;
        t.intBytes = sizeof(F);
        t.intSigned = std::is_signed_v<F>;
    } else if constexpr (std::is_same_v<F, float>) {
        t.kind = FieldKind::FLOAT;
    } else if constexpr (std::is_same_v<F, double>) {
        t.kind = FieldKind::DOUBLE;
    } else if constexpr (std::is_same_v<F, std::string>) {
        t.kind = FieldKind::STRING;
    } else if constexpr (std::is_enum_v<F>) {
        t.kind = FieldKind::ENUM;
        t.intBytes = sizeof(F);
        t.intSigned = std::is_signed_v<std::underlying_type_t<F>>;
        if constexpr (detail::HasEnumNames<F>) t.enumNames = EngineEnumNamesOf(static_cast<const F*>(nullptr));
    } else if constexpr (std::is_same_v<F, glm::vec2>) {
        t.kind = FieldKind::VEC2;
    } else if constexpr (std::is_same_v<F, glm::vec3>) {
        t.kind = FieldKind::VEC3;
    } else if constexpr (std::is_same_v<F, glm::vec4>) {
        t.kind = FieldKind::VEC4;
    } else if constexpr (std::is_same_v<F, glm::quat>) {
        t.kind = FieldKind::QUAT;
    } else if constexpr (std::is_same_v<F, Color>) {
        t.kind = FieldKind::COLOR;
    } else if constexpr (detail::IsAssetName<F>) {
        t.kind = FieldKind::ASSET;
        t.assetKind = F::ASSET_KIND;
    } else if constexpr (detail::RefTraits<F>::value) {
        using U = typename detail::RefTraits<F>::Target;
        t.kind = FieldKind::REF;
        t.refTypeName = detail::TypeNameOf<U>();
        t.refOptional = detail::RefTraits<F>::OPTIONAL;
        t.setRef = [](void* field, RefId id) { *static_cast<F*>(field) = F(Ref<U>::FromId(id)); };
        t.getRef = [](const void* field) { return static_cast<const F*>(field)->Id(); };
    } else if constexpr (detail::VectorTraits<F>::value) {
        using E = typename detail::VectorTraits<F>::Element;
        if constexpr (std::is_same_v<E, bool>) return &t;   // vector<bool> has no element addresses
        const FieldType* element = Describe<E>();   // entries are heap-held: `t` stays valid
        t.kind = element->kind == FieldKind::UNSUPPORTED ? FieldKind::UNSUPPORTED : FieldKind::LIST;
        t.element = element;
        t.listSize = [](const void* list) { return static_cast<const F*>(list)->size(); };
        t.listResize = [](void* list, std::size_t n) { static_cast<F*>(list)->resize(n); };
        t.listAt = [](void* list, std::size_t i) -> void* { return &(*static_cast<F*>(list))[i]; };
    } else if constexpr (detail::IsPersistentEvent<F>) {
        t.kind = FieldKind::EVENT;
        t.calls = [](void* event) { return &static_cast<F*>(event)->calls; };
    } else if constexpr (HasFields<F> && std::is_default_constructible_v<F>) {
        t.kind = FieldKind::RECORD;
        t.fields = DescribeFields<F>();
    }
    return &t;
}

} // namespace engine
