#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace arena {

/// Writes a number as decimal text into a label the template may leave out.
inline void WriteNumber(const engine::OptRef<engine::Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

} // namespace arena
