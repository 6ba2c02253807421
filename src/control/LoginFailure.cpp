/*
 * Splits a login refusal into name and argument and matches the name, case included, against four
 * known errors.
 */
#include "control/LoginFailure.h"

#include <array>
#include <utility>

LoginFailure LoginFailure::Parse(const std::string& text) {
    LoginFailure out;
    out.name = text;
    const std::size_t bar = text.find('|');
    // The second search turns down a further bar: "UPDATE_CLIENT|72" gives the argument "72", but
    // "A|B|C" stays whole as the name.
    if (bar != std::string::npos && text.find('|', bar + 1) == std::string::npos) {
        out.name = text.substr(0, bar);
        out.argument = text.substr(bar + 1);
    }
    using E = Enums::LOGIN_ERROR;
    static constexpr std::array<std::pair<const char*, E>, 4> NAMES = {{
        {"INVALID_TOKEN", E::INVALID_TOKEN},
        {"INVALID_UNIQUEID", E::INVALID_UNIQUEID},
        {"UPDATE_CLIENT", E::UPDATE_CLIENT},
        {"SERVER_MAINTENANCE", E::SERVER_MAINTENANCE},
    }};
    for (const auto& [name, error] : NAMES) {
        if (out.name == name) out.error = error;
    }
    return out;
}
