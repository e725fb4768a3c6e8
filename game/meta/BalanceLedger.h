// A record of every change to a balance (coins, gems, lives, each boost's count) as the rule book writes it, so
// that a change made any other way shows: each entry's `before` is what the store held when it was written.
// Off until started; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class BalanceLedger {
public:
    struct Entry {
        std::string key; // the balance's persist key
        std::int64_t before = 0;
        std::int64_t after = 0;
        bool operator==(const Entry&) const = default;
    };

    BalanceLedger() = delete;

    static void start();
    static bool isRecording() { return recording; }
    static void record(const std::string& key, std::int64_t before, std::int64_t after);
    // Hands over the entries since the last call and forgets them.
    static std::vector<Entry> take();
    // Stops recording and forgets everything.
    static void reset();

private:
    static bool recording;
    static std::vector<Entry> entries;
};
