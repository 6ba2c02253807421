#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/N_Constants.h"
#include "foundation/NumberFormat.h"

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

    /// One value of a formatted string: its own text and, for a number, its digits for formats.
    struct FormatArg {
        std::string text;
        std::optional<DecimalNumber> number;
    };

    /// Backslash-n pairs in `format` become line breaks, then {0}, {1} ... take the values in
    /// order: {index,alignment} pads, {index:format} shapes a number (`FormatNumber`: "0.0",
    /// "N0", "#,##0", "P0" ...); a value that is not a number, or a format that is not known,
    /// shows the value's own text. A placeholder without a value stays as written; "{{" and "}}"
    /// are single braces.
    template <class... V>
    static std::string GetFormattedString(std::string_view format, const V&... values) {
        return FormatValues(format, std::vector<FormatArg>{Arg(values)...});
    }
    static std::string FormatValues(std::string_view format, const std::vector<FormatArg>& values);

    template <class T>
    static FormatArg Arg(const T& value) {
        FormatArg arg{ToText(value), std::nullopt};
        if constexpr (std::is_same_v<T, bool>) {
            // Booleans are words, not numbers.
        } else if constexpr (std::is_enum_v<T> || (std::is_integral_v<T> && std::is_signed_v<T>)) {
            arg.number = DecimalNumber::FromInteger(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_integral_v<T>) {
            arg.number = DecimalNumber::FromUnsigned(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            arg.number = DecimalNumber::FromFloat(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            arg.number = DecimalNumber::FromDouble(static_cast<double>(value));
        }
        return arg;
    }

    /// The app's page in the app store: the setting "app.storeUrl".
    static std::string GetURLUpdate();

    /// True when `text` is a date, or a date and time, in ISO 8601 form ("2026-01-31",
    /// "2026-01-31 13:05:00", "2026-01-31T13:05:00Z") or in the numeric form of the device's
    /// regional format (`DeviceInfo::SystemLocale`): "1/31/2026 1:05 PM" in the United States,
    /// "31/01/2026 13:05" in Britain, "31.01.26" in Germany; the calendar is checked.
    static bool CheckDate(std::string_view text);
    /// The same for the regional format `localeId` ("" is the invariant one, month first).
    static bool CheckDate(std::string_view text, std::string_view localeId);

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
