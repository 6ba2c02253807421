#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/TextEngine.h"

namespace engine {

/// Splits label text at its rich-text tags: <color=#RRGGBBAA> (also #RRGGBB, #RGB, quoted, or a
/// colour name), <b>, <i>, <size=N> and their closing tags, nested. A tag that is malformed,
/// unknown or closes something not open stays in the text as written. Between <noparse> and
/// </noparse> every character is text.
std::vector<TextSpan> ParseRichText(std::string_view text);
/// `text` shown as written inside rich text, tags and all: for names and other text that
/// players type, wherever a label puts it between tags of its own.
std::string EscapeRichText(std::string_view text);
/// The text without the tags that ParseRichText would apply.
std::string StripRichText(std::string_view text);

} // namespace engine
