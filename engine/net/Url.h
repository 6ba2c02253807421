#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Form fields in the order they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes every byte but the RFC 3986 unreserved ones (A-Z a-z 0-9 - . _ ~), upper-case
/// hex: safe for a query value, a path segment or a form field.
std::string UrlEncode(std::string_view text);
/// "name=value&name=value" with both sides URL-encoded (application/x-www-form-urlencoded).
std::string FormEncode(const HttpFields& fields);

} // namespace engine
