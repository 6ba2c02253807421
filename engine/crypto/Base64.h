#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Standard Base64 (RFC 4648 alphabet, '=' padding) of arbitrary bytes.
std::string Base64Encode(std::string_view bytes);

/// Decodes standard padded Base64. Returns nullopt for a length that is not a multiple of 4,
/// characters outside the alphabet (whitespace and the URL-safe '-' '_' included), misplaced
/// padding, or non-zero bits in the last character before the padding.
std::optional<std::string> Base64Decode(std::string_view text);

} // namespace engine
