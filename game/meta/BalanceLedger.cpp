/*
 * Keeps balance changes in memory while recording is on; take() empties the list without stopping
 * the recording.
 */
#include "game/meta/BalanceLedger.h"

#include <utility>

bool BalanceLedger::recording = false;
std::vector<BalanceLedger::Entry> BalanceLedger::entries;

void BalanceLedger::start()
{
    recording = true;
}

void BalanceLedger::record(const std::string& key, std::int64_t before, std::int64_t after)
{
    // Rewriting the same value is no change and leaves no entry.
    if (recording && before != after) {
        entries.push_back(Entry{key, before, after});
    }
}

std::vector<BalanceLedger::Entry> BalanceLedger::take()
{
    return std::exchange(entries, {});
}

void BalanceLedger::reset()
{
    recording = false;
    entries.clear();
}
