#include "engine/io/JsonRecord.h"

#include <charconv>

namespace engine::json_detail {

nlohmann::ordered_json FloatValue(float value) {
    if (!std::isfinite(value)) return value;   // written as null, as JSON has no NaN or infinity
    char buffer[32];
    const auto printed = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = value;
    std::from_chars(buffer, printed.ptr, widened);
    return widened;
}

} // namespace engine::json_detail
