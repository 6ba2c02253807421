/*
 * Bundles stateless helpers that lean on the engine, the user data manager and the standard
 * calendar types. JavaTimestampToDate shifts a UTC instant by the local offset and lets ToDateTime
 * split the result into fields, while elapsed time is taken from the raw UTC values.
 */
#include "foundation/GUtil.h"

#include <chrono>

#include "data/UserDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/crypto/Md5.h"

engine::Routine GUtil::LoadAssetAsync(std::string resourcePath, std::shared_ptr<AssetLoad> into) {
    engine::Engine* engine = engine::Engine::Current();
    // Without an engine or a holder the routine ends at once and starts no load. Both parameters
    // are taken by value, so the path and the holder stay alive while the routine is suspended.
    if (!engine || !into) co_return;
    into->rr = engine->GetResources().LoadTextAsync(resourcePath);
    while (!into->rr->IsDone()) co_await engine::WaitForNextFrame();
}

GUtil::DateTime GUtil::ToDateTime(std::int64_t milliseconds) {
    using namespace std::chrono;
    const sys_time<std::chrono::milliseconds> at{std::chrono::milliseconds(milliseconds)};
    // Rounding down rather than toward zero keeps the time of day positive before 1970: -1 ms
    // becomes 1969-12-31 23:59:59.999.
    const sys_days day = floor<days>(at);
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::milliseconds> time{at - day};
    DateTime out;
    out.year = static_cast<int>(ymd.year());
    out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.hour = static_cast<int>(time.hours().count());
    out.minute = static_cast<int>(time.minutes().count());
    out.second = static_cast<int>(time.seconds().count());
    out.millisecond = static_cast<int>(time.subseconds().count());
    return out;
}

GUtil::DateTime GUtil::JavaTimestampToDate(std::int64_t milliseconds) {
    const std::int64_t utc = unixEpochDateTime + milliseconds;
    engine::Engine* engine = engine::Engine::Current();
    const int offset = engine ? engine->GetCalendarClock().UtcOffsetMinutes(utc) : 0;
    // The offset is in minutes and is widened before multiplying; 120 minutes adds 7,200,000 ms.
    // Without an engine the offset is 0 and the result is UTC.
    return ToDateTime(utc + std::int64_t(offset) * 60000);
}

std::int64_t GUtil::CalculateJavaPassedTime(std::int64_t thenMilliseconds, std::int64_t nowMilliseconds) {
    // Subtracting local times would gain or lose the hour of a daylight-saving change.
    return nowMilliseconds - thenMilliseconds;
}

std::string GUtil::GenerateGuestUniqueID() { return UserDataManager::GenerateGuestUniqueID(); }

std::string GUtil::Md5Sum(std::string_view text) { return engine::Md5Hex(text); }
