#pragma once
// Reading and writing plain records (types with ENGINE_FIELDS) as JSON. Included by the .cpp files
// that serialise records, so the full nlohmann header is fine here.
//
// Field types: bool, integers (range-checked), float, double, std::string, enums (as their integer
// value), std::vector, std::optional (null -> nullopt), std::shared_ptr (null -> nullptr), nested
// records, std::map<std::string, T> and glm vectors ([x, y, ...]). Ref<T>/OptRef<T> fields and
// lists of them belong to templates and are skipped.
#include <cfloat>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/JsonText.h"
#include "engine/core/Ref.h"

namespace engine {

namespace json_detail {

template <class T> inline constexpr bool IS_SKIPPED = false;
template <class U> inline constexpr bool IS_SKIPPED<Ref<U>> = true;
template <class U> inline constexpr bool IS_SKIPPED<OptRef<U>> = true;
template <class U, class A> inline constexpr bool IS_SKIPPED<std::vector<U, A>> = IS_SKIPPED<U>;

template <class T> inline constexpr bool UNSUPPORTED = false;

template <class J>
concept JsonValue = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json>;

/// Walks a JSON value into a typed value, keeping the path for error messages.
struct Reader {
    std::string path;
    std::string error;
    int depth = 0;

    bool Fail(std::string_view what) {
        error = (path.empty() ? std::string("(root)") : path) + ": " + std::string(what);
        return false;
    }
    bool Enter() { return ++depth <= JSON_MAX_DEPTH || Fail("nesting deeper than " + std::to_string(JSON_MAX_DEPTH)); }
    void Leave() { --depth; }
};

// Declared first so that each definition below sees every overload.
template <class J, class T> bool ReadInto(Reader& r, const J& j, T& out);
template <class J, class U, class A> bool ReadInto(Reader& r, const J& j, std::vector<U, A>& out);
template <class J, class U> bool ReadInto(Reader& r, const J& j, std::optional<U>& out);
template <class J, class U> bool ReadInto(Reader& r, const J& j, std::shared_ptr<U>& out);
template <class J, class U, class C, class A> bool ReadInto(Reader& r, const J& j, std::map<std::string, U, C, A>& out);
template <class J, glm::length_t L, class U, glm::qualifier Q> bool ReadInto(Reader& r, const J& j, glm::vec<L, U, Q>& out);

template <class T> nlohmann::ordered_json WriteValue(const T& value);
template <class U, class A> nlohmann::ordered_json WriteValue(const std::vector<U, A>& value);
template <class U> nlohmann::ordered_json WriteValue(const std::optional<U>& value);
template <class U> nlohmann::ordered_json WriteValue(const std::shared_ptr<U>& value);
template <class U, class C, class A> nlohmann::ordered_json WriteValue(const std::map<std::string, U, C, A>& value);
template <glm::length_t L, class U, glm::qualifier Q> nlohmann::ordered_json WriteValue(const glm::vec<L, U, Q>& value);

/// Reads `j` into `out` with `suffix` ("[2]", ".name") added to the path meanwhile.
template <class J, class T>
bool ReadChild(Reader& r, const J& j, T& out, std::string_view suffix) {
    const std::size_t mark = r.path.size();
    r.path += suffix;
    const bool ok = ReadInto(r, j, out);
    r.path.resize(mark);
    return ok;
}

inline std::string Index(std::size_t i) {
    // Built by appending: g++ 12 at -O3 warns falsely (stringop-overflow) on "[" + to_string(i).
    std::string text(1, '[');
    text += std::to_string(i);
    text += ']';
    return text;
}

template <class I, class J>
bool ReadInteger(Reader& r, const J& j, I& out) {
    static_assert(sizeof(I) <= sizeof(std::int64_t), "JsonRecord: integers wider than 64 bits are not supported");
    using Limits = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto v = j.template get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return r.Fail("value out of range");
        out = static_cast<I>(v);
        return true;
    }
    if (!j.is_number_integer()) return r.Fail("expected integer");
    const auto v = j.template get<std::int64_t>();
    const bool fits = std::is_signed_v<I>
                          ? v >= static_cast<std::int64_t>(Limits::min()) && v <= static_cast<std::int64_t>(Limits::max())
                          : v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max());
    if (!fits) return r.Fail("value out of range");
    out = static_cast<I>(v);
    return true;
}

template <class T, class J>
bool ReadRecord(Reader& r, const J& j, T& out) {
    if (!j.is_object()) return r.Fail("expected object");
    if (!r.Enter()) return false;
    bool ok = true;
    ForEachField<T>([&](const char* name, auto member) {
        using F = std::remove_cvref_t<decltype(out.*member)>;
        if constexpr (!IS_SKIPPED<F>) {
            if (!ok) return;
            const auto it = j.find(name);
            if (it == j.end()) return;   // missing keys keep what the record holds
            ok = ReadChild(r, *it, out.*member, (r.path.empty() ? "" : ".") + std::string(name));
        }
    });
    r.Leave();
    return ok;
}

template <class J, class T>
bool ReadInto(Reader& r, const J& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return r.Fail("expected boolean");
        out = j.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(r, j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return r.Fail("expected number");
        const double v = j.template get<double>();
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) return r.Fail("value out of range");
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return r.Fail("expected string");
        out = j.template get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> v{};
        if (!ReadInteger(r, j, v)) return false;
        out = static_cast<T>(v);
        return true;
    } else if constexpr (HasFields<T>) {
        return ReadRecord(r, j, out);
    } else {
        static_assert(UNSUPPORTED<T>, "JsonRecord: unsupported field type");
        return false;
    }
}

template <class J, class U, class A>
bool ReadInto(Reader& r, const J& j, std::vector<U, A>& out) {
    if (!j.is_array()) return r.Fail("expected array");
    if (!r.Enter()) return false;
    std::vector<U, A> fresh;
    fresh.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        U element{};
        if (!ReadChild(r, j[i], element, Index(i))) return false;
        fresh.push_back(std::move(element));
    }
    r.Leave();
    out = std::move(fresh);
    return true;
}

template <class J, class U>
bool ReadInto(Reader& r, const J& j, std::optional<U>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // The caller reads into a copy of the record, so filling the value in place is safe.
    if (!out) out.emplace();
    return ReadInto(r, j, *out);
}

template <class J, class U>
bool ReadInto(Reader& r, const J& j, std::shared_ptr<U>& out) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    // Never write through the old pointer: other records may share what it points at.
    using Plain = std::remove_const_t<U>;
    auto fresh = out ? std::make_shared<Plain>(*out) : std::make_shared<Plain>();
    if (!ReadInto(r, j, *fresh)) return false;
    out = std::move(fresh);
    return true;
}

template <class J, class U, class C, class A>
bool ReadInto(Reader& r, const J& j, std::map<std::string, U, C, A>& out) {
    if (!j.is_object()) return r.Fail("expected object");
    if (!r.Enter()) return false;
    std::map<std::string, U, C, A> fresh;
    for (auto it = j.begin(); it != j.end(); ++it) {
        U element{};
        if (!ReadChild(r, it.value(), element, "[\"" + it.key() + "\"]")) return false;
        fresh.insert_or_assign(it.key(), std::move(element));
    }
    r.Leave();
    out = std::move(fresh);
    return true;
}

template <class J, glm::length_t L, class U, glm::qualifier Q>
bool ReadInto(Reader& r, const J& j, glm::vec<L, U, Q>& out) {
    if (!j.is_array() || j.size() != static_cast<std::size_t>(L)) {
        return r.Fail("expected array of " + std::to_string(L) + " numbers");
    }
    glm::vec<L, U, Q> fresh(static_cast<U>(0));
    for (glm::length_t i = 0; i < L; ++i) {
        if (!ReadChild(r, j[static_cast<std::size_t>(i)], fresh[i], Index(static_cast<std::size_t>(i)))) return false;
    }
    out = fresh;
    return true;
}

/// A float as its shortest decimal, so 0.1f is written "0.1" rather than 0.10000000149011612.
nlohmann::ordered_json FloatValue(float value);

template <class T>
nlohmann::ordered_json WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>) return static_cast<std::int64_t>(value);
        else return static_cast<std::uint64_t>(value);
    } else if constexpr (std::is_enum_v<T>) {
        return WriteValue(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (HasFields<T>) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        ForEachField<T>([&](const char* name, auto member) {
            using F = std::remove_cvref_t<decltype(value.*member)>;
            if constexpr (!IS_SKIPPED<F>) out[name] = WriteValue(value.*member);
        });
        return out;
    } else {
        static_assert(UNSUPPORTED<T>, "JsonRecord: unsupported field type");
        return nullptr;
    }
}

template <class U, class A>
nlohmann::ordered_json WriteValue(const std::vector<U, A>& value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& element : value) out.push_back(WriteValue(static_cast<const U&>(element)));
    return out;
}

template <class U>
nlohmann::ordered_json WriteValue(const std::optional<U>& value) {
    return value ? WriteValue(*value) : nlohmann::ordered_json(nullptr);
}

template <class U>
nlohmann::ordered_json WriteValue(const std::shared_ptr<U>& value) {
    return value ? WriteValue(static_cast<const std::remove_const_t<U>&>(*value)) : nlohmann::ordered_json(nullptr);
}

template <class U, class C, class A>
nlohmann::ordered_json WriteValue(const std::map<std::string, U, C, A>& value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, element] : value) out[key] = WriteValue(element);
    return out;
}

template <glm::length_t L, class U, glm::qualifier Q>
nlohmann::ordered_json WriteValue(const glm::vec<L, U, Q>& value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (glm::length_t i = 0; i < L; ++i) out.push_back(WriteValue(value[i]));
    return out;
}

} // namespace json_detail

/// Reads `value` into `record`. Missing keys keep the record's values, unknown keys are ignored,
/// a value of the wrong type or range is an error naming its path. On error `record` is unchanged.
template <class T, json_detail::JsonValue J>
JsonResult FromJson(T& record, const J& value) {
    T copy = record;
    json_detail::Reader reader;
    if (!json_detail::ReadInto(reader, value, copy)) return {false, std::move(reader.error)};
    record = std::move(copy);
    return {};
}

/// Parses `text` (at most `maxBytes`) and reads it into `record`; on error `record` is unchanged.
template <class T>
JsonResult FromJson(T& record, std::string_view text, std::size_t maxBytes = JSON_MAX_BYTES) {
    nlohmann::json value;
    if (JsonResult parsed = ParseJson(text, value, maxBytes); !parsed) return parsed;
    return FromJson(record, value);
}

/// Outcome of reading a record field by field: `ok` false (with `error`) only when the value is
/// not an object; `badFields` names each field that kept its value because its own value was of
/// the wrong type or range ("rating: expected integer").
struct JsonFieldsResult {
    bool ok = true;
    std::string error;
    std::vector<std::string> badFields;
    explicit operator bool() const { return ok; }
};

/// Reads `value` into `record` one top-level field at a time, for stored records where one bad
/// value must not cost the others: missing keys and fields whose value cannot be read keep the
/// record's values, unknown keys are ignored. A field is either read whole or left as it was.
template <class T, json_detail::JsonValue J>
JsonFieldsResult FromJsonEachField(T& record, const J& value) {
    JsonFieldsResult result;
    if (!value.is_object()) return {false, "(root): expected object", {}};
    ForEachField<T>([&](const char* name, auto member) {
        using F = std::remove_cvref_t<decltype(record.*member)>;
        if constexpr (!json_detail::IS_SKIPPED<F>) {
            const auto it = value.find(name);
            if (it == value.end()) return;
            json_detail::Reader reader;
            F field = record.*member;
            if (json_detail::ReadChild(reader, *it, field, name)) record.*member = std::move(field);
            else result.badFields.push_back(std::move(reader.error));
        }
    });
    return result;
}

/// Parses `text` (at most `maxBytes`) and reads it field by field; text that does not parse
/// fails with `record` unchanged.
template <class T>
JsonFieldsResult FromJsonEachField(T& record, std::string_view text, std::size_t maxBytes = JSON_MAX_BYTES) {
    nlohmann::json value;
    if (JsonResult parsed = ParseJson(text, value, maxBytes); !parsed) return {false, std::move(parsed.error), {}};
    return FromJsonEachField(record, value);
}

/// The record as JSON, keys in declaration order.
template <class T>
nlohmann::ordered_json ToJsonValue(const T& record) {
    return json_detail::WriteValue(record);
}

/// The record as JSON text: compact for indent < 0, else pretty-printed with that many spaces.
template <class T>
std::string ToJson(const T& record, int indent = -1) {
    return DumpJson(ToJsonValue(record), indent);
}

} // namespace engine
