#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/N_Constants.h"

/// `text` with every backslash-n pair replaced by a line break (labels and templates of the tables).
std::string ReplaceEscapedLineBreaks(std::string_view text);

namespace server {

/// Text helpers of the server layer: command names of request codes, a dump of event parameters,
/// label formatting, the update address and a date test.
class Util {
public:
    /// The extension command name of `code`; "" (and an error line of the network logger naming
    /// the code) when the table has none. Refusing to send such a request is the builders' job.
    static std::string AsString(N_Constants::REQUEST::CODE code);

    /// One entry of an event's parameters, as the game-server client hands them over: a nested
    /// parameter object comes as its JSON text, any other value as its text (none when absent).
    struct Param {
        std::string key;
        std::optional<std::string> value;
        bool isParamObject = false;
    };
    /// Writes the parameters through `SLogger::N_In` while the network logger's debug flag is
    /// set; null stands for an event without parameters.
    static void PrintParams(const std::vector<Param>* params);

    /// Backslash-n pairs in `format` become line breaks, then {0}, {1} ... take the values in
    /// order ({index,alignment} pads; a ":format" part is accepted and the value's own text used).
    /// A placeholder without a value stays as written; "{{" and "}}" are single braces.
    template <class... V>
    static std::string GetFormattedString(std::string_view format, const V&... values) {
        return FormatValues(format, std::vector<std::string>{ToText(values)...});
    }
    static std::string FormatValues(std::string_view format, const std::vector<std::string>& values);

    /// The app's page in the app store: the setting "app.storeUrl".
    static std::string GetURLUpdate();

    /// True when `text` is a date, or a date and time, in ISO 8601 form ("2026-01-31",
    /// "2026-01-31 13:05:00", "2026-01-31T13:05:00Z") or the invariant culture's month-first form
    /// ("1/31/2026 1:05 PM"); the calendar is checked, whatever the machine's locale.
    static bool CheckDate(std::string_view text);

    /// A value's text as formatting shows it; numbers never depend on the locale.
    template <class T>
    static std::string ToText(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_enum_v<T>) {
            return IntegerText(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
            return IntegerText(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return UnsignedText(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return FloatText(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return DoubleText(static_cast<double>(value));
        } else {
            return std::string(std::string_view(value));
        }
    }

private:
    static std::string IntegerText(std::int64_t value);
    static std::string UnsignedText(std::uint64_t value);
    static std::string FloatText(float value);
    static std::string DoubleText(double value);
};

} // namespace server
