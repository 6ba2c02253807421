#pragma once
#include <string_view>

namespace engine::text {

/// How a locale writes a short numeric date, from ICU's locale data ("en-US": 1/31/26;
/// "en-GB": 31/01/2026; "de-DE": 31.01.26; "ja-JP": 2026/01/31).
struct LocaleDateOrder {
    enum class Order { MONTH_DAY_YEAR, DAY_MONTH_YEAR, YEAR_MONTH_DAY };
    Order order = Order::MONTH_DAY_YEAR;
    /// The character between the fields ('/', '.', '-').
    char separator = '/';
};

/// The date order of a BCP 47 locale ("en-GB", "th-TH"). "" is the invariant form: month first
/// and '/'. A locale ICU does not know reads as ICU's root locale (year first, '-').
LocaleDateOrder DateOrderOf(std::string_view localeId);

} // namespace engine::text
