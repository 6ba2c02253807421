#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/io/Resources.h"

/// Small static helpers: asynchronous resource loads, server timestamps in local time, the guest
/// account id and MD5 text digests.
class GUtil {
public:
    /// 1970-01-01 00:00:00 UTC in milliseconds.
    static constexpr std::int64_t unixEpochDateTime = 0;

    /// A calendar date and time of day.
    struct DateTime {
        int year = 1970;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        bool operator==(const DateTime&) const = default;
    };

    /// One asynchronous load: each caller holds its own, so loads never replace each other's.
    struct AssetLoad {
        std::optional<engine::ResourceRequest> rr;
    };
    /// Loads `resourcePath` asynchronously into `into`; await it, then read `into->rr`.
    static engine::Routine LoadAssetAsync(std::string resourcePath, std::shared_ptr<AssetLoad> into);

    /// Server time (ms since 1970, UTC) in the device's local time, with the time-zone offset that
    /// applied at that instant.
    static DateTime JavaTimestampToDate(std::int64_t milliseconds);
    static DateTime ToDateTime(std::int64_t milliseconds);
    /// Milliseconds from `then` to `now` (both ms since 1970, UTC): real elapsed time, also across
    /// a daylight-saving change.
    static std::int64_t CalculateJavaPassedTime(std::int64_t thenMilliseconds, std::int64_t nowMilliseconds);

    /// The device's one guest account id (see `UserDataManager::GenerateGuestUniqueID`).
    static std::string GenerateGuestUniqueID();
    /// MD5 of the text's bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view text);
};
