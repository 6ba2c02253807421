/*
 * Turns the millisecond readings of `Time` into ticks, UTC and local alike.
 */
#include "engine/core/Ticks.h"

#include "engine/core/Time.h"

namespace engine {

std::int64_t Ticks::UtcNow() { return FromUnixMillis(Time::UtcNowMillis()); }

std::int64_t Ticks::LocalNow() { return FromUnixMillis(Time::LocalNowMillis()); }

} // namespace engine
