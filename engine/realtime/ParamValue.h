#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine::realtime {

class ParamObject;
class ParamArray;

/// The type code each parameter carries on the wire. The numbers are part of the protocol.
enum class ParamType : std::uint8_t {
    BOOL = 1,
    INT = 2,      // 32-bit signed
    LONG = 3,     // 64-bit signed
    FLOAT = 4,    // 32-bit IEEE
    DOUBLE = 5,   // 64-bit IEEE
    UTF_STRING = 6,
    OBJECT = 7,
    ARRAY = 8,    // elements of mixed types, each with its own code
    BOOL_ARRAY = 9,
    INT_ARRAY = 10,
    LONG_ARRAY = 11,
    FLOAT_ARRAY = 12,
    DOUBLE_ARRAY = 13,
    UTF_STRING_ARRAY = 14,
    BYTE_ARRAY = 15,
};

inline constexpr std::uint8_t PARAM_TYPE_FIRST = 1;
inline constexpr std::uint8_t PARAM_TYPE_LAST = 15;

const char* ParamTypeName(ParamType type);

namespace detail {
/// Owns a nested object or array with value semantics (copies are deep), so the value variant
/// can hold the types that contain it.
template <class T>
class Box {
public:
    Box() : ptr(std::make_unique<T>()) {}
    explicit Box(T value) : ptr(std::make_unique<T>(std::move(value))) {}
    Box(const Box& other) : ptr(other.ptr ? std::make_unique<T>(*other.ptr) : std::make_unique<T>()) {}
    Box(Box&& other) noexcept : ptr(std::move(other.ptr)) {}
    Box& operator=(const Box& other) {
        if (this != &other) ptr = other.ptr ? std::make_unique<T>(*other.ptr) : std::make_unique<T>();
        return *this;
    }
    Box& operator=(Box&& other) noexcept {
        ptr = std::move(other.ptr);
        return *this;
    }
    ~Box() = default;
    bool operator==(const Box& other) const { return Get() == other.Get(); }
    // A moved-from box is only ever assigned to or destroyed.
    const T& Get() const { return *ptr; }
    T& Get() { return *ptr; }

private:
    std::unique_ptr<T> ptr;
};
} // namespace detail

/// One typed value. The alternative's index + 1 is its `ParamType` code.
using ParamValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string,
                                detail::Box<ParamObject>, detail::Box<ParamArray>, std::vector<bool>,
                                std::vector<std::int32_t>, std::vector<std::int64_t>, std::vector<float>,
                                std::vector<double>, std::vector<std::string>, std::vector<std::uint8_t>>;

inline ParamType TypeOf(const ParamValue& value) { return static_cast<ParamType>(value.index() + 1); }

} // namespace engine::realtime
