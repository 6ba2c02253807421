#pragma once
#include <string>
#include <string_view>

namespace engine {

/// MD5 of `bytes` as 32 lower-case hexadecimal digits. MD5 is broken for anything an attacker
/// chooses; it is here for peers whose protocol names it (the account platform's hash).
/// Returns "" only when OpenSSL fails.
std::string Md5Hex(std::string_view bytes);

} // namespace engine
