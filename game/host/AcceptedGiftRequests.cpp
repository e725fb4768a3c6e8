/*
 * Keeps a persisted dictionary from gift request id to the wall-clock second at which it was
 * accepted, so that an accepted request can be recognised later. The whole dictionary is one
 * property-list text under a single persist key. Each call parses it afresh through load(), and
 * nothing is held in memory between calls. The reading methods filter only their own copy;
 * outdated entries leave the stored text when remember() next writes it.
 */
#include "game/host/AcceptedGiftRequests.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"

namespace {

// Entries still worth keeping: accepted within the memory window, and not stamped absurdly far ahead of the clock.
zen::ValueMap load(std::int64_t now)
{
    const std::string stored = PersistHelper::getData(PersistKeys::kAcceptedGiftRequests);
    if (stored.empty()) {
        return {};
    }
    zen::ValueMap entries = zen::plist::parseDictionary(stored, "accepted gift requests");
    // An entry exactly kMemorySeconds old, or exactly that far ahead, is still kept.
    std::erase_if(entries, [now](const auto& entry) {
        const std::int64_t time = StoredNumber::parse(entry.second.asString());
        return now - time > AcceptedGiftRequests::kMemorySeconds || time - now > AcceptedGiftRequests::kMemorySeconds;
    });
    return entries;
}

} // namespace

bool AcceptedGiftRequests::contains(const std::string& requestId)
{
    const zen::ValueMap entries = load(zen::Clock::current().wallSeconds());
    return entries.count(requestId) != 0;
}

std::unordered_set<std::string> AcceptedGiftRequests::all()
{
    std::unordered_set<std::string> ids;
    for (const auto& entry : load(zen::Clock::current().wallSeconds())) {
        ids.insert(entry.first);
    }
    return ids;
}

void AcceptedGiftRequests::remember(const std::string& requestId)
{
    const std::int64_t now = zen::Clock::current().wallSeconds();
    zen::ValueMap entries = load(now);
    entries[requestId] = std::to_string(now);
    // Accepting a known id again only refreshes its time and does not grow the map. Eviction goes
    // by accepted time, not by the map's own order.
    while (entries.size() > kCapacity) {
        const auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return StoredNumber::parse(a.second.asString()) < StoredNumber::parse(b.second.asString());
        });
        entries.erase(oldest);
    }
    const std::string text = zen::plist::write(zen::Value(std::move(entries)));
    // Storing an empty text would make load() see no entries at all, so on failure the earlier
    // text stays and only this change is lost.
    if (text.empty()) {
        zen::log::warning("Inbox: request %s could not be remembered as accepted", requestId.c_str());
        return;
    }
    PersistHelper::persistData(PersistKeys::kAcceptedGiftRequests, text, false, false);
}
