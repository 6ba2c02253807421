/*
 * Turns a typed parameter value into JSON for dumps and compares two values exactly. Both jobs
 * switch on the type code that TypeOf derives from the variant's index, so the order of the
 * variant's alternatives and the numbers of ParamType must stay in step. Nested objects and arrays
 * are handled by recursion, through ValueToJson for dumps and through the containers' own equality
 * for comparison. Floating-point values take a path of their own in both, because JSON has no NaN
 * or infinity and the == operator is not a bit comparison.
 */
#include "engine/realtime/ParamValue.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/crypto/Base64.h"
#include "engine/realtime/ParamArray.h"
#include "engine/realtime/ParamObject.h"
#include "engine/realtime/detail/ParamDetail.h"

namespace engine::realtime {

const char* ParamTypeName(ParamType type) {
    switch (type) {
    case ParamType::BOOL: return "bool";
    case ParamType::INT: return "int";
    case ParamType::LONG: return "long";
    case ParamType::FLOAT: return "float";
    case ParamType::DOUBLE: return "double";
    case ParamType::UTF_STRING: return "string";
    case ParamType::OBJECT: return "object";
    case ParamType::ARRAY: return "array";
    case ParamType::BOOL_ARRAY: return "bool array";
    case ParamType::INT_ARRAY: return "int array";
    case ParamType::LONG_ARRAY: return "long array";
    case ParamType::FLOAT_ARRAY: return "float array";
    case ParamType::DOUBLE_ARRAY: return "double array";
    case ParamType::UTF_STRING_ARRAY: return "string array";
    case ParamType::BYTE_ARRAY: return "byte array";
    }
    return "unknown";
}

namespace detail {

namespace {

// A float printed through its shortest decimal form, so 0.1f dumps as 0.1 and not as the
// double nearest to the float.
nlohmann::ordered_json FloatToJson(float f) {
    if (!std::isfinite(f)) return nullptr;
    // The shortest form of a float needs about fifteen characters at most, such as -1.1754944e-38,
    // so 32 leave ample room and the result code is not checked. No terminator is written; res.ptr
    // marks the end for the parse back.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

template <class T>
bool BitsEqual(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

} // namespace

// The JSON loses type detail: INT 5 and LONG 5 both give 5, and a byte array becomes a Base64
// string. A variant left valueless by an exception has index npos, which wraps to code 0, matches
// no case and gives null.
nlohmann::ordered_json ValueToJson(const ParamValue& value) {
    using J = nlohmann::ordered_json;
    switch (TypeOf(value)) {
    case ParamType::BOOL: return std::get<bool>(value);
    case ParamType::INT: return std::get<std::int32_t>(value);
    case ParamType::LONG: return std::get<std::int64_t>(value);
    case ParamType::FLOAT: return FloatToJson(std::get<float>(value));
    case ParamType::DOUBLE: {
        const double d = std::get<double>(value);
        return std::isfinite(d) ? J(d) : J(nullptr);
    }
    case ParamType::UTF_STRING: return std::get<std::string>(value);
    case ParamType::OBJECT: {
        J out = J::object();
        // Keys keep the order of the entries, because ordered_json appends new keys at the end.
        for (const auto& e : std::get<Box<ParamObject>>(value).Get().Entries()) out[e.key] = ValueToJson(e.value);
        return out;
    }
    case ParamType::ARRAY: {
        J out = J::array();
        for (const auto& v : std::get<Box<ParamArray>>(value).Get().Elements()) out.push_back(ValueToJson(v));
        return out;
    }
    case ParamType::BOOL_ARRAY: {
        J out = J::array();
        for (bool b : std::get<std::vector<bool>>(value)) out.push_back(b);
        return out;
    }
    case ParamType::INT_ARRAY: return std::get<std::vector<std::int32_t>>(value);
    case ParamType::LONG_ARRAY: return std::get<std::vector<std::int64_t>>(value);
    case ParamType::FLOAT_ARRAY: {
        J out = J::array();
        for (float f : std::get<std::vector<float>>(value)) out.push_back(FloatToJson(f));
        return out;
    }
    case ParamType::DOUBLE_ARRAY: {
        J out = J::array();
        for (double d : std::get<std::vector<double>>(value)) out.push_back(std::isfinite(d) ? J(d) : J(nullptr));
        return out;
    }
    case ParamType::UTF_STRING_ARRAY: return std::get<std::vector<std::string>>(value);
    case ParamType::BYTE_ARRAY: {
        const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
        return Base64Encode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    }
    return nullptr;
}

bool ValuesEqual(const ParamValue& a, const ParamValue& b) {
    // Differing types are never equal, even INT 5 and LONG 5. The check also protects the std::get
    // calls on b below, which would throw on another alternative.
    if (a.index() != b.index()) return false;
    switch (TypeOf(a)) {
    case ParamType::FLOAT: return BitsEqual(std::get<float>(a), std::get<float>(b));
    case ParamType::DOUBLE: return BitsEqual(std::get<double>(a), std::get<double>(b));
    case ParamType::OBJECT: return std::get<Box<ParamObject>>(a).Get() == std::get<Box<ParamObject>>(b).Get();
    case ParamType::ARRAY: return std::get<Box<ParamArray>>(a).Get() == std::get<Box<ParamArray>>(b).Get();
    case ParamType::FLOAT_ARRAY: {
        const auto& x = std::get<std::vector<float>>(a);
        const auto& y = std::get<std::vector<float>>(b);
        // An empty vector may return a null data pointer, which memcmp must not get even for zero
        // bytes, hence the test for empty first.
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0);
    }
    case ParamType::DOUBLE_ARRAY: {
        const auto& x = std::get<std::vector<double>>(a);
        const auto& y = std::get<std::vector<double>>(b);
        return x.size() == y.size() && (x.empty() || std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0);
    }
    default: return a == b;
    }
}

std::string DumpJson(const nlohmann::ordered_json& value) {
    // Indent -1 puts everything on one line. The replace handler writes U+FFFD for invalid UTF-8,
    // where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace detail

} // namespace engine::realtime
