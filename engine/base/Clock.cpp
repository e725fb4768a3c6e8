/*
 * Provides the replaceable process-wide clock and reads the system's wall and CPU time through
 * clock_gettime.
 */
#include "engine/base/Clock.h"

#include <cmath>
#include <ctime>
#include <utility>

namespace zen {
namespace {

std::unique_ptr<Clock>& installedClock()
{
    static std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    return clock;
}

} // namespace

Clock& Clock::current()
{
    return *installedClock();
}

std::unique_ptr<Clock> Clock::install(std::unique_ptr<Clock> clock)
{
    if (!clock) {
        clock = std::make_unique<SystemClock>();
    }
    // The slot is never left empty, so current() can dereference it without a check.
    return std::exchange(installedClock(), std::move(clock));
}

std::int64_t SystemClock::wallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec);
}

double SystemClock::processorSeconds()
{
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

std::int64_t ManualClock::wallSeconds()
{
    // Floor rounds down below zero too: -0.5 becomes -1, where a plain cast would give 0.
    return static_cast<std::int64_t>(std::floor(wall_));
}

} // namespace zen
