#pragma once
// Declared fields and methods of a type: what templates set, what JSON records read and write and
// what template controls and named messages may call. One macro of each per class:
//
//   ENGINE_FIELDS(UiPause, framePause, bgmSlider, sfxSlider)
//   ENGINE_METHODS(UiPause, Show, Hide, SetBGMVolume)
//
// Both expand to function templates found by argument-dependent lookup, so they work for classes
// in any namespace and a class without its own list inherits its base's. A class that adds fields
// to a base with fields uses ENGINE_FIELDS_INHERIT(Type, Base, ...).
#include <type_traits>
#include <utility>

#define ENGINE_PARENS ()
#define ENGINE_EXPAND(...) ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(ENGINE_EXPAND4(__VA_ARGS__))))
#define ENGINE_EXPAND4(...) ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(ENGINE_EXPAND3(__VA_ARGS__))))
#define ENGINE_EXPAND3(...) ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(ENGINE_EXPAND2(__VA_ARGS__))))
#define ENGINE_EXPAND2(...) ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(ENGINE_EXPAND1(__VA_ARGS__))))
#define ENGINE_EXPAND1(...) __VA_ARGS__

// ENGINE_FOR_EACH(m, T, a, b, c) -> m(T, a) m(T, b) m(T, c); up to 256 names.
#define ENGINE_FOR_EACH(macro, T, ...) __VA_OPT__(ENGINE_EXPAND(ENGINE_FOR_EACH_HELPER(macro, T, __VA_ARGS__)))
#define ENGINE_FOR_EACH_HELPER(macro, T, a1, ...) \
    macro(T, a1) __VA_OPT__(ENGINE_FOR_EACH_AGAIN ENGINE_PARENS(macro, T, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN() ENGINE_FOR_EACH_HELPER

#define ENGINE_FIELD_VISIT_ONE(T, f) visitor(#f, &T::f);
#define ENGINE_METHOD_VISIT_ONE(T, m) visitor(#m, &T::m);

#define ENGINE_FIELDS(Type, ...)                                                                  \
    template <class EngineVisitor>                                                                \
    [[maybe_unused]] inline void EngineFieldsOf(const Type*, EngineVisitor&& visitor) {           \
        ENGINE_FOR_EACH(ENGINE_FIELD_VISIT_ONE, Type, __VA_ARGS__)                                \
    }

#define ENGINE_FIELDS_INHERIT(Type, Base, ...)                                                    \
    template <class EngineVisitor>                                                                \
    [[maybe_unused]] inline void EngineFieldsOf(const Type*, EngineVisitor&& visitor) {           \
        EngineFieldsOf(static_cast<const Base*>(nullptr), visitor);                               \
        ENGINE_FOR_EACH(ENGINE_FIELD_VISIT_ONE, Type, __VA_ARGS__)                                \
    }

#define ENGINE_METHODS(Type, ...)                                                                 \
    template <class EngineVisitor>                                                                \
    [[maybe_unused]] inline void EngineMethodsOf(const Type*, EngineVisitor&& visitor) {          \
        ENGINE_FOR_EACH(ENGINE_METHOD_VISIT_ONE, Type, __VA_ARGS__)                               \
    }

namespace engine {

/// True for types with an ENGINE_FIELDS list (their own or a base's).
template <class T>
concept HasFields = requires {
    EngineFieldsOf(static_cast<const T*>(nullptr), [](const char*, auto) {});
};

template <class T>
concept HasMethods = requires {
    EngineMethodsOf(static_cast<const T*>(nullptr), [](const char*, auto) {});
};

/// Calls `visitor(name, memberPointer)` for each declared field of T, in declaration order.
template <class T, class V>
void ForEachField(V&& visitor) {
    if constexpr (HasFields<T>) EngineFieldsOf(static_cast<const T*>(nullptr), visitor);
}

/// Calls `visitor(name, memberFunctionPointer)` for each declared method of T.
template <class T, class V>
void ForEachMethod(V&& visitor) {
    if constexpr (HasMethods<T>) EngineMethodsOf(static_cast<const T*>(nullptr), visitor);
}

} // namespace engine
