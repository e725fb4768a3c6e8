// The gift and request ids the player accepted in the last few days, kept in the store, so that a request the
// host delivers again (its "used" report was lost, or the app was killed before it went out) is never credited
// twice. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

class AcceptedGiftRequests {
public:
    // Longer than a request stays in a friend's outbox on the host.
    static constexpr std::int64_t kMemorySeconds = 4 * 86400;
    // The earliest accepted go first beyond this many.
    static constexpr std::size_t kCapacity = 500;

    AcceptedGiftRequests() = delete;

    static bool contains(const std::string& requestId);
    // Every id still remembered, read from the store once, for checking a whole delivery with the overload below.
    static std::unordered_set<std::string> all();
    static bool contains(const std::unordered_set<std::string>& remembered, const std::string& requestId);
    // False when it could not be kept (logged). Inside a store transaction the write joins it.
    static bool remember(const std::string& requestId);
};
