#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/realtime/ParamObject.h"

namespace devserver {

/// Turns a script's JSON object into a parameter object, keys in the script's order. Plain values map by kind: an integer is
/// an int (a long when it does not fit), a fraction a double, a text a string, true/false a bool,
/// an object an object, an array a mixed array. An object with one "$"-key gives the type
/// explicitly: {"$int": 5}, {"$long": 5}, {"$float": 0.5}, {"$double": 1}, {"$json": <any>} (a
/// string holding that JSON's text, as game answers carry records), {"$now": "ms"} (a long: the
/// wall clock, milliseconds since 1970 UTC). False, with `error` naming the key, on anything else.
bool ParamsFromJson(const nlohmann::ordered_json& json, engine::realtime::ParamObject& out, std::string& error);

} // namespace devserver
