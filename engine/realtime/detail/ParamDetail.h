#pragma once
// Shared by the parameter object and array sources; includes the full JSON header, so it stays
// out of public headers.
#include <nlohmann/json.hpp>

#include "engine/realtime/ParamValue.h"

namespace engine::realtime::detail {

/// The value as JSON for log dumps (texts sanitised to valid UTF-8 when dumped).
nlohmann::ordered_json ValueToJson(const ParamValue& value);
/// Type and value equal; floats compare by bits, so a NaN equals the same NaN.
bool ValuesEqual(const ParamValue& a, const ParamValue& b);
/// One-line JSON text with invalid UTF-8 replaced.
std::string DumpJson(const nlohmann::ordered_json& value);

} // namespace engine::realtime::detail
