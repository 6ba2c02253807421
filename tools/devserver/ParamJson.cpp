/*
 * Converts a script's JSON object into a typed parameter object by recursive descent.
 * ParamsFromJson enters through Object, which passes each member to Value; Value picks a type by
 * JSON kind and calls Object again for nested objects, or Typed for an object whose single key
 * starts with "$". A failure writes the path of the offending value to `error` and returns false,
 * which the callers pass straight up.
 */
#include "tools/devserver/ParamJson.h"

#include <chrono>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

namespace devserver {

namespace {

using engine::realtime::ParamArray;
using engine::realtime::ParamObject;
using engine::realtime::ParamValue;
using engine::realtime::detail::Box;
using json = nlohmann::ordered_json;

bool Value(const json& v, ParamValue& out, const std::string& path, std::string& error, int depth);

/// The UTC calendar date `days` from now, as "yyyy-MM-dd".
std::string DateFromToday(std::int64_t days) {
    const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    // The sum is in whole days and the conversion carries over months: 2 days after 30 April is 2
    // May.
    const std::chrono::year_month_day date{now + std::chrono::days(days)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()));
    return text;
}

/// `v` with every {"$date": N} inside it replaced by the date N days from today, so records
/// such as login-reward days stay around the day the script runs.
bool WithDates(const json& v, json& out, const std::string& path, std::string& error, int depth) {
    if (depth > 32) {
        error = path + ": nested deeper than 32 levels";
        return false;
    }
    // An object with further keys beside "$date" is kept as ordinary data.
    if (v.is_object() && v.size() == 1 && v.contains("$date")) {
        if (!v["$date"].is_number_integer()) {
            error = path + ": $date needs a whole number of days";
            return false;
        }
        out = DateFromToday(v["$date"].get<std::int64_t>());
        return true;
    }
    // The full copy comes first: it keeps plain values and gives containers their keys, order and
    // length, so the loops below overwrite existing children instead of adding new ones.
    out = v;
    if (v.is_object()) {
        for (auto it = v.begin(); it != v.end(); ++it)
            if (!WithDates(it.value(), out[it.key()], path + "." + it.key(), error, depth + 1)) return false;
    } else if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!WithDates(v[i], out[i], path + "[" + std::to_string(i) + "]", error, depth + 1)) return false;
    }
    return true;
}

bool Object(const json& j, ParamObject& out, const std::string& path, std::string& error, int depth) {
    if (!j.is_object()) {
        error = path + ": expected an object";
        return false;
    }
    // ParamsFromJson starts at 1, so counting the outermost object, the 32nd nested one is
    // accepted and the 33rd refused.
    if (depth > 32) {
        error = path + ": nested deeper than 32 levels";
        return false;
    }
    // Filled aside and moved out at the end, so a failing member leaves `out` unchanged.
    ParamObject result;
    for (auto it = j.begin(); it != j.end(); ++it) {
        ParamValue v;
        if (!Value(it.value(), v, path + "." + it.key(), error, depth)) return false;
        result.Put(it.key(), std::move(v));
    }
    out = std::move(result);
    return true;
}

bool Typed(const std::string& type, const json& v, ParamValue& out, const std::string& path, std::string& error) {
    auto bad = [&](const char* what) {
        error = path + ": " + type + " needs " + what;
        return false;
    };
    if (type == "$int") {
        if (!v.is_number_integer()) return bad("an integer");
        const auto n = v.get<std::int64_t>();
        // 3000000000 is refused here, while written plainly it becomes a long in Value.
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
            return bad("a 32-bit integer");
        out.emplace<std::int32_t>(static_cast<std::int32_t>(n));
        return true;
    }
    if (type == "$long") {
        if (!v.is_number_integer()) return bad("an integer");
        out.emplace<std::int64_t>(v.get<std::int64_t>());
        return true;
    }
    if (type == "$float") {
        if (!v.is_number()) return bad("a number");
        out.emplace<float>(v.get<float>());
        return true;
    }
    if (type == "$double") {
        // Whole numbers pass too, so {"$double": 1} gives 1.0 where a plain 1 becomes an int.
        if (!v.is_number()) return bad("a number");
        out.emplace<double>(v.get<double>());
        return true;
    }
    if (type == "$json") {
        // Dates are replaced in this branch alone; elsewhere {"$date": 1} reaches Typed and fails
        // as an unknown type. Other "$" keys inside the record stay literal text.
        json text;
        if (!WithDates(v, text, path, error, 0)) return false;
        out.emplace<std::string>(text.dump());
        return true;
    }
    // The value beside the key is not read; the clock is taken when the script is converted.
    if (type == "$now") {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        out.emplace<std::int64_t>(static_cast<std::int64_t>(ms));
        return true;
    }
    error = path + ": unknown type " + type;
    return false;
}

bool Value(const json& v, ParamValue& out, const std::string& path, std::string& error, int depth) {
    switch (v.type()) {
    case json::value_t::boolean: out.emplace<bool>(v.get<bool>()); return true;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: {
        // The parser stores non-negative integers as unsigned, so values above 9223372036854775807
        // must be caught before the signed read below would wrap them.
        if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
            error = path + ": too large";
            return false;
        }
        const auto n = v.get<std::int64_t>();
        // 2147483647 stays an int, 2147483648 becomes a long.
        if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
            out.emplace<std::int32_t>(static_cast<std::int32_t>(n));
        else
            out.emplace<std::int64_t>(n);
        return true;
    }
    case json::value_t::number_float: out.emplace<double>(v.get<double>()); return true;
    case json::value_t::string: out.emplace<std::string>(v.get<std::string>()); return true;
    case json::value_t::object: {
        // The size test comes first, so begin() is not read on an empty object. Among two or more
        // keys, a "$" name is an ordinary key.
        if (v.size() == 1 && v.begin().key().starts_with("$")) return Typed(v.begin().key(), v.begin().value(), out, path, error);
        ParamObject o;
        if (!Object(v, o, path, error, depth + 1)) return false;
        out.emplace<Box<ParamObject>>(std::move(o));
        return true;
    }
    case json::value_t::array: {
        ParamArray a;
        for (std::size_t i = 0; i < v.size(); ++i) {
            ParamValue element;
            if (!Value(v[i], element, path + "[" + std::to_string(i) + "]", error, depth + 1)) return false;
            a.Add(std::move(element));
        }
        out.emplace<Box<ParamArray>>(std::move(a));
        return true;
    }
    default:
        error = path + ": null and binary values have no parameter type";
        return false;
    }
}

} // namespace

// The path starts as "params", so an error reads like "params.list[2].id: too large".
bool ParamsFromJson(const nlohmann::ordered_json& j, ParamObject& out, std::string& error) {
    return Object(j, out, "params", error, 1);
}

} // namespace devserver
