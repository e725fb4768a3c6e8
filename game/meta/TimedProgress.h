// The values that run on the wall clock, the lives timer and the garden, stored together with the time they were
// counted up to (the time the app was left). Saving them all in one transaction whenever one of them changes
// outside a tick means a restart after a kill counts only the time since: no interval is paid twice and no plant
// ripens early. Main thread only.
#pragma once

#include <cstdint>

class TimedProgress {
public:
    TimedProgress() = delete;

    // The lives timer, the garden and now as the time they were counted up to, in one transaction (nested in
    // the caller's when one is open). False when it could not be stored.
    static bool save();
    // When the app becomes active: lives for the time away and the garden with that time taken off; when lives
    // were given, save() in the same transaction.
    static void restore();
    // Now less the time the values were counted up to (absent: 0, as since 1970). A stored time that does not
    // read, or is before 1970, counts no time at all.
    static std::int64_t secondsSinceCounted();
};
