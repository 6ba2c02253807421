#pragma once
// Reading plain records (types with ENGINE_FIELDS) straight from JSON text with simdjson's
// on-demand parser: the text is walked once and each value goes into its field, with no document
// tree in between. The rules are FromJson's (JsonRecord.h): missing keys keep the record's
// values, unknown keys are ignored, a value of the wrong type or range is an error naming its
// path ("c[3].hp: expected integer"). Unknown keys' values are still checked, so text that
// FromJson refuses is refused here too: broken JSON, a NUL byte, anything after the value,
// nesting deeper than JSON_MAX_DEPTH, numbers too large for a double. Whatever is wrong with the
// text itself is named by ParseJson (JsonText.h), read once more on that failing path only, so
// both readers give one message for one fault.
//
// simdjson's header is large: include this only in the .cpp files that read records with it.
#ifndef SIMDJSON_THREADS_ENABLED
#define SIMDJSON_THREADS_ENABLED 1   // as the library was built: the parser's layout depends on it
#endif
#include <simdjson.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace engine {

namespace ondemand_detail {

namespace od = simdjson::ondemand;

/// Where the walk is and what went wrong.
struct Walk : json_detail::Reader {
    od::document* document = nullptr;

    /// The text is not JSON where the walk stands (ParseJson names how, see Explain).
    bool Syntax(simdjson::error_code code);
    /// A number past a double's range, `token` being its text.
    bool NumberTooLarge(std::string_view token);
};

/// Whether `token` is a JSON number as the grammar writes it (sign, digits, fraction, exponent).
bool IsNumberToken(std::string_view token);

/// A number as read: one of the three kinds the grammar's value fits.
struct Number {
    enum class Kind : std::uint8_t { SIGNED, UNSIGNED, FLOATING } kind = Kind::SIGNED;
    std::int64_t i = 0;
    std::uint64_t u = 0;
    double d = 0.0;
};

/// Reads a number: false (and `isNumber` false, nothing set) when the value is not one; false
/// with the error set when its text is broken or too large for a double.
bool ReadNumber(Walk& w, od::value& v, Number& out, bool& isNumber);

/// Walks a value whose key the record does not know: checked as JSON, then dropped.
bool Skip(Walk& w, od::value& v);

template <class T> bool Read(Walk& w, od::value& v, T& out);
template <class U, class A> bool Read(Walk& w, od::value& v, std::vector<U, A>& out);
template <class U> bool Read(Walk& w, od::value& v, std::optional<U>& out);
template <class U> bool Read(Walk& w, od::value& v, std::shared_ptr<U>& out);
template <class U, class C, class A> bool Read(Walk& w, od::value& v, std::map<std::string, U, C, A>& out);
template <glm::length_t L, class U, glm::qualifier Q> bool Read(Walk& w, od::value& v, glm::vec<L, U, Q>& out);

/// True for null, after which the value counts as read.
inline bool IsNull(Walk& w, od::value& v, bool& isNull) {
    if (const auto code = v.is_null().get(isNull)) return w.Syntax(code);
    return true;
}

enum class KeyPath : std::uint8_t { FIELD, MAP_KEY };   // ".name" or ["name"] in the path

/// Walks the members of an object value: `onMember(key, value)` for each, with the member added
/// to the path meanwhile. `what` is the type error's text when the value is not an object.
template <class F>
bool EachMember(Walk& w, od::value& v, const char* what, KeyPath style, F&& onMember) {
    od::object object;
    if (const auto code = v.get_object().get(object)) return code == simdjson::INCORRECT_TYPE ? w.Fail(what) : w.Syntax(code);
    if (!w.Enter()) return false;
    for (auto entry : object) {
        od::field field;
        if (const auto code = std::move(entry).get(field)) return w.Syntax(code);
        std::string_view key;
        if (const auto code = field.unescaped_key().get(key)) return w.Syntax(code);
        od::value value = field.value();
        const std::size_t mark = w.path.size();
        if (style == KeyPath::FIELD) {
            if (!w.path.empty()) w.path += '.';
            w.path += key;
        } else {
            w.path.append("[\"").append(key).append("\"]");
        }
        const bool ok = onMember(key, value);
        w.path.resize(mark);
        if (!ok) return false;
    }
    w.Leave();
    return true;
}

/// Walks the elements of an array value: `onElement(index, value)` for each, with "[index]"
/// added to the path meanwhile.
template <class F>
bool EachElement(Walk& w, od::value& v, const char* what, F&& onElement) {
    od::array array;
    if (const auto code = v.get_array().get(array)) return code == simdjson::INCORRECT_TYPE ? w.Fail(what) : w.Syntax(code);
    if (!w.Enter()) return false;
    std::size_t index = 0;
    for (auto entry : array) {
        od::value element;
        if (const auto code = std::move(entry).get(element)) return w.Syntax(code);
        const std::size_t mark = w.path.size();
        w.path += json_detail::Index(index);
        const bool ok = onElement(index++, element);
        w.path.resize(mark);
        if (!ok) return false;
    }
    w.Leave();
    return true;
}

template <class I>
bool ReadInteger(Walk& w, od::value& v, I& out) {
    static_assert(sizeof(I) <= sizeof(std::int64_t), "JsonOnDemand: integers wider than 64 bits are not supported");
    using Limits = std::numeric_limits<I>;
    Number n;
    bool isNumber = false;
    if (!ReadNumber(w, v, n, isNumber)) return isNumber ? false : w.Fail("expected integer");
    if (n.kind == Number::Kind::FLOATING) return w.Fail("expected integer");
    if (n.kind == Number::Kind::UNSIGNED) {
        if (n.u > static_cast<std::uint64_t>(Limits::max())) return w.Fail("value out of range");
        out = static_cast<I>(n.u);
        return true;
    }
    const std::int64_t x = n.i;
    const bool fits = std::is_signed_v<I>
                          ? x >= static_cast<std::int64_t>(Limits::min()) && x <= static_cast<std::int64_t>(Limits::max())
                          : x >= 0 && static_cast<std::uint64_t>(x) <= static_cast<std::uint64_t>(Limits::max());
    if (!fits) return w.Fail("value out of range");
    out = static_cast<I>(x);
    return true;
}

/// The names of the fields of T that records read, in declaration order; built once per type
/// (a constant of the type, like its field list, so no engine state).
template <class T>
const std::vector<std::string_view>& ReadFieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> found;
        ForEachField<T>([&](const char* name, auto member) {
            using F = std::remove_cvref_t<decltype(static_cast<T*>(nullptr)->*member)>;
            if constexpr (!json_detail::IS_SKIPPED<F>) found.emplace_back(name);
        });
        return found;
    }();
    return names;
}

template <class T>
bool ReadRecord(Walk& w, od::value& v, T& out) {
    const std::vector<std::string_view>& names = ReadFieldNames<T>();
    const std::size_t count = names.size();
    std::size_t next = 0;   // keys mostly come in declaration order: the field after the last one is tried first
    return EachMember(w, v, "expected object", KeyPath::FIELD, [&](std::string_view key, od::value& value) {
        std::size_t at = count;
        for (std::size_t tried = 0, i = next; tried < count; ++tried, i = i + 1 == count ? 0 : i + 1) {
            if (names[i] == key) {
                at = i;
                break;
            }
        }
        if (at == count) return Skip(w, value);
        next = at + 1 == count ? 0 : at + 1;
        // A later repeat of a key wins, as in FromJson.
        bool ok = true;
        std::size_t index = 0;
        ForEachField<T>([&](const char*, auto member) {
            using F = std::remove_cvref_t<decltype(out.*member)>;
            if constexpr (!json_detail::IS_SKIPPED<F>) {
                if (index++ == at) ok = Read(w, value, out.*member);
            }
        });
        return ok;
    });
}

template <class T>
bool Read(Walk& w, od::value& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        bool b = false;
        if (const auto code = v.get_bool().get(b)) {
            return code == simdjson::INCORRECT_TYPE ? w.Fail("expected boolean") : w.Syntax(code);
        }
        out = b;
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(w, v, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        Number n;
        bool isNumber = false;
        if (!ReadNumber(w, v, n, isNumber)) return isNumber ? false : w.Fail("expected number");
        const double x = n.kind == Number::Kind::FLOATING ? n.d
                         : n.kind == Number::Kind::UNSIGNED ? static_cast<double>(n.u)
                                                            : static_cast<double>(n.i);
        if (std::fabs(x) > static_cast<double>(std::numeric_limits<T>::max())) return w.Fail("value out of range");
        out = static_cast<T>(x);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        std::string_view s;
        if (const auto code = v.get_string().get(s)) {
            return code == simdjson::INCORRECT_TYPE ? w.Fail("expected string") : w.Syntax(code);
        }
        out.assign(s);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> x{};
        if (!ReadInteger(w, v, x)) return false;
        out = static_cast<T>(x);
        return true;
    } else if constexpr (HasFields<T>) {
        return ReadRecord(w, v, out);
    } else {
        static_assert(json_detail::UNSUPPORTED<T>, "JsonOnDemand: unsupported field type");
        return false;
    }
}

template <class U, class A>
bool Read(Walk& w, od::value& v, std::vector<U, A>& out) {
    std::vector<U, A> fresh;
    if (!EachElement(w, v, "expected array", [&](std::size_t, od::value& element) { return Read(w, element, fresh.emplace_back()); }))
        return false;
    out = std::move(fresh);
    return true;
}

template <class U>
bool Read(Walk& w, od::value& v, std::optional<U>& out) {
    bool isNull = false;
    if (!IsNull(w, v, isNull)) return false;
    if (isNull) {
        out.reset();
        return true;
    }
    // The caller reads into a copy of the record, so filling the value in place is safe.
    if (!out) out.emplace();
    return Read(w, v, *out);
}

template <class U>
bool Read(Walk& w, od::value& v, std::shared_ptr<U>& out) {
    bool isNull = false;
    if (!IsNull(w, v, isNull)) return false;
    if (isNull) {
        out.reset();
        return true;
    }
    // Never write through the old pointer: other records may share what it points at.
    using Plain = std::remove_const_t<U>;
    auto fresh = out ? std::make_shared<Plain>(*out) : std::make_shared<Plain>();
    if (!Read(w, v, *fresh)) return false;
    out = std::move(fresh);
    return true;
}

template <class U, class C, class A>
bool Read(Walk& w, od::value& v, std::map<std::string, U, C, A>& out) {
    std::map<std::string, U, C, A> fresh;
    if (!EachMember(w, v, "expected object", KeyPath::MAP_KEY, [&](std::string_view key, od::value& value) {
            U element{};
            if (!Read(w, value, element)) return false;
            fresh.insert_or_assign(std::string(key), std::move(element));
            return true;
        }))
        return false;
    out = std::move(fresh);
    return true;
}

template <glm::length_t L, class U, glm::qualifier Q>
bool Read(Walk& w, od::value& v, glm::vec<L, U, Q>& out) {
    const std::string wrongShape = "expected array of " + std::to_string(L) + " numbers";
    glm::vec<L, U, Q> fresh(static_cast<U>(0));
    std::size_t count = 0;
    bool tooMany = false;
    const bool ok = EachElement(w, v, wrongShape.c_str(), [&](std::size_t index, od::value& element) {
        if (index >= static_cast<std::size_t>(L)) {
            tooMany = true;
            return false;
        }
        ++count;
        return Read(w, element, fresh[static_cast<glm::length_t>(index)]);
    });
    // A wrong length names the array itself, as FromJson does.
    if (tooMany || (ok && count != static_cast<std::size_t>(L))) return w.Fail(wrongShape);
    if (!ok) return false;
    out = fresh;
    return true;
}

/// The text with simdjson's padding after it (a copy: a view cannot promise readable bytes
/// past its end).
simdjson::padded_string Padded(std::string_view text);

/// After the root value: only white space may follow.
bool CheckEnd(Walk& w);

/// The error of a failed walk: ParseJson's, when the text itself is at fault (the walk may have
/// stopped at a wrong value before reaching the fault; the document reader names it first),
/// else the walk's own.
JsonResult Explain(Walk& w, std::string_view text, std::size_t maxBytes);

} // namespace ondemand_detail

/// Reads `text` (at most `maxBytes`) into `record` with simdjson's on-demand parser, by the rules
/// of FromJson; on error `record` is unchanged. `parser` keeps its buffers from one call to the
/// next.
template <class T>
JsonResult FromJsonOnDemand(T& record, std::string_view text, simdjson::ondemand::parser& parser,
                            std::size_t maxBytes = JSON_MAX_BYTES) {
    namespace od = simdjson::ondemand;
    if (JsonResult checked = CheckJsonText(text, maxBytes); !checked) return checked;
    const simdjson::padded_string padded = ondemand_detail::Padded(text);
    od::document document;
    ondemand_detail::Walk w;
    if (const auto code = parser.iterate(padded).get(document)) {
        w.Syntax(code);
        return ondemand_detail::Explain(w, text, maxBytes);
    }
    w.document = &document;
    T copy = record;
    od::value root;
    if (const auto code = document.get_value().get(root)) {
        // A lone scalar cannot be a value for the on-demand API; it is no record either.
        if (code == simdjson::SCALAR_DOCUMENT_AS_VALUE) w.Fail("expected object");
        else w.Syntax(code);
        return ondemand_detail::Explain(w, text, maxBytes);
    }
    if (!ondemand_detail::Read(w, root, copy) || !ondemand_detail::CheckEnd(w)) {
        return ondemand_detail::Explain(w, text, maxBytes);
    }
    record = std::move(copy);
    return {};
}

} // namespace engine
