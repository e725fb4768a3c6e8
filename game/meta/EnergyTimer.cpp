/*
 * Counts down to the next life once per update() call and turns time spent away into lives.
 * persist() stores the seconds left, and setup() reads them back, subtracts the time TimedProgress
 * reports as elapsed and credits the lives that came due. Lives themselves are kept by Economy;
 * the only state here is the countdown and the listener. While lives are full the countdown is
 * held at one whole period.
 */
#include "game/meta/EnergyTimer.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/ProgressTransaction.h"
#include "game/meta/StoredNumber.h"
#include "game/meta/TimedProgress.h"

int EnergyTimer::remainingSeconds = EnergyTimer::refillSeconds;
IEnergyTimer* EnergyTimer::delegate = nullptr;

void EnergyTimer::setDelegate(IEnergyTimer* newDelegate)
{
    delegate = newDelegate;
}

void EnergyTimer::setup()
{
    const std::string text = PersistHelper::getData(PersistKeys::kEnergyTimerSecondsLeft);
    if (text.empty()) {
        remainingSeconds = refillSeconds;
        return;
    }
    const std::optional<std::int64_t> number = StoredNumber::parseExact(text);
    if (!number || *number < 0 || *number > refillSeconds) {
        zen::log::warning("EnergyTimer: saved time \"%s\" is not 0 to %d seconds; the timer starts over", text.c_str(),
                          refillSeconds);
        remainingSeconds = refillSeconds;
        return;
    }
    const std::int64_t stored = *number;
    const std::int64_t elapsed = TimedProgress::secondsSinceCounted();
    std::int64_t lives = 0;
    if (elapsed < stored) {
        // Also a clock moved back: the wait never grows past one period.
        remainingSeconds = static_cast<int>(std::min<std::int64_t>(stored - elapsed, refillSeconds));
    } else {
        // With 600 s stored and 4500 s elapsed, over is 3900: one life for the stored wait plus
        // two whole periods makes 3, rest is 300 and 1500 s remain. An elapsed time equal to the
        // stored one gives one life and a full period.
        const std::int64_t over = elapsed - stored;
        lives = over / refillSeconds + 1;
        // The seconds still to go in the period that is running now.
        const std::int64_t rest = over % refillSeconds;
        remainingSeconds = static_cast<int>(refillSeconds - rest);
    }
    if (lives > 0) {
        // Capped before the cast, so a very long absence cannot overflow the int.
        Economy::incrementEnergyCount(static_cast<int>(std::min<std::int64_t>(lives, Economy::maxEnergyCount())));
    }
}

void EnergyTimer::update()
{
    if (Economy::fullEnergy()) {
        remainingSeconds = refillSeconds;
        return;
    }
    remainingSeconds -= 1;
    // The listener hears the 0 that ends a period, because the restart comes after this call.
    if (delegate) {
        delegate->timerTicked(remainingSeconds);
    }
    if (remainingSeconds <= 0) {
        remainingSeconds = refillSeconds;
        // With the timer and the time it was counted up to, so that a restart does not give this life again.
        ProgressTransaction transaction;
        Economy::incrementEnergyCount(1);
        TimedProgress::save();
        transaction.commit();
    }
}

void EnergyTimer::persist()
{
    const int seconds = Economy::fullEnergy() ? refillSeconds : remainingSeconds;
    PersistHelper::persistData(PersistKeys::kEnergyTimerSecondsLeft, std::to_string(seconds));
}

int EnergyTimer::boundedRemainingSeconds(long seconds)
{
    // Only the upper end is capped: 4000 becomes 1800, 25 stays 25.
    return static_cast<int>(std::min<long>(seconds, refillSeconds));
}

void EnergyTimer::restoreRemainingSeconds(int seconds)
{
    remainingSeconds = seconds;
}

void EnergyTimer::reset()
{
    remainingSeconds = refillSeconds;
    delegate = nullptr;
}
