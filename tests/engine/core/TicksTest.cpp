/*
 * Checks conversion between Unix milliseconds and ticks, 10'000 to the millisecond and counted
 * from 0001-01-01, then the UTC and local readings. The clock test controls time through the
 * calendar of its EngineTest fixture.
 */
#include "engine/core/Ticks.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Clock.h"
#include "engine/testing/EngineTest.h"

namespace {

using engine::Ticks;

TEST(TicksTest, KnownDatesConvertBothWays) {
    struct Case {
        const char* date;
        std::int64_t unixMillis;
        std::int64_t ticks;
    };
    // For 2000-01-01, 946'684'800'000 ms times 10'000 plus the 1970 value 621'355'968'000'000'000
    // gives 630'822'816'000'000'000.
    const Case cases[] = {
        {"0001-01-01 00:00", -62'135'596'800'000, 0},
        {"1970-01-01 00:00", 0, 621'355'968'000'000'000},
        {"2000-01-01 00:00", 946'684'800'000, 630'822'816'000'000'000},
        {"2024-02-29 12:30:15", 1'709'209'815'000, 638'448'066'150'000'000},
        {"9999-12-31 23:59:59", 253'402'300'799'000, 3'155'378'975'990'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(Ticks::FromUnixMillis(c.unixMillis), c.ticks);
        EXPECT_EQ(Ticks::ToUnixMillis(c.ticks), c.unixMillis);
    }
    // Ticks between two milliseconds round down, before 1970 too.
    EXPECT_EQ(Ticks::ToUnixMillis(Ticks::UNIX_EPOCH + 9'999), 0);
    // Integer division would truncate -1 / 10'000 to 0, so the conversion has to floor.
    EXPECT_EQ(Ticks::ToUnixMillis(Ticks::UNIX_EPOCH - 1), -1);
    EXPECT_EQ(Ticks::PER_DAY, 86'400 * Ticks::PER_SECOND);
}

class TicksClockTest : public engine::testing::EngineTest {};

TEST_F(TicksClockTest, NowComesFromTheCalendarClockInUtcAndLocalTime) {
    // The pinned calendar starts at 2026-01-01 00:00 UTC.
    EXPECT_EQ(Ticks::UtcNow(), 639'028'224'000'000'000);
    EXPECT_EQ(Ticks::LocalNow(), Ticks::UtcNow());
    // The offset moves only the local reading; the 1'500 ms add 15'000'000 ticks to UTC.
    Calendar().SetOffsetMinutes(7 * 60);
    Calendar().AdvanceMillis(1'500);
    EXPECT_EQ(Ticks::UtcNow(), 639'028'224'015'000'000);
    EXPECT_EQ(Ticks::LocalNow() - Ticks::UtcNow(), 7 * 3600 * Ticks::PER_SECOND);
    // Offsets may be negative and need not be whole hours.
    Calendar().SetOffsetMinutes(-150);
    EXPECT_EQ(Ticks::LocalNow() - Ticks::UtcNow(), -150 * 60 * Ticks::PER_SECOND);
}

} // namespace
