/*
 * Percent-encodes text byte by byte, and builds form bodies by encoding each name and value before
 * joining them.
 */
#include "engine/net/Url.h"

#include <cctype>

namespace engine {

std::string UrlEncode(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A plain char may be negative, which isalnum and the HEX index cannot take. UTF-8 "é" (C3
        // A9) becomes "%C3%A9".
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0x0f]);
        }
    }
    return out;
}

std::string FormEncode(const HttpFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        // Empty only before the first field, since even an empty name adds "=".
        if (!out.empty()) out.push_back('&');
        out += UrlEncode(name);
        out.push_back('=');
        out += UrlEncode(value);
    }
    return out;
}

} // namespace engine
