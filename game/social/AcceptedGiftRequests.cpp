/*
 * Keeps one stored dictionary from escaped request id to stamp. Each query parses it afresh
 * through load, which drops expired entries in memory only; they leave the store when remember
 * next writes. The set from all() holds escaped keys, so raw ids must be checked against it with
 * the two-argument contains.
 */
#include "game/social/AcceptedGiftRequests.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"

namespace {

// Ids as the stored dictionary's keys: control characters (which a property list cannot hold) and '%' as %XX.
std::string storedKey(const std::string& requestId)
{
    static const char* const kHex = "0123456789ABCDEF";
    std::string key;
    for (const unsigned char c : requestId) {
        // '%' is escaped too, so two different ids never share a key: a newline becomes "%0A",
        // while the literal text "%0A" becomes "%250A".
        if (c < 0x20 || c == 0x7f || c == '%') {
            key += '%';
            key += kHex[c >> 4];
            key += kHex[c & 15];
        } else {
            key += static_cast<char>(c);
        }
    }
    return key;
}

// An entry's value: the decimal time it was accepted, then "." and its place in the order of accepting (older
// values have the time alone, which reads as place 0).
struct Stamp {
    std::int64_t time = 0;
    std::int64_t place = 0;
    // The place settles the order of requests accepted within the same second.
    bool operator<(const Stamp& other) const { return time != other.time ? time < other.time : place < other.place; }
};
Stamp stampOf(const std::string& text)
{
    const std::size_t dot = text.find('.');
    return {StoredNumber::parse(text), dot == std::string::npos ? 0 : StoredNumber::parse(text.substr(dot + 1))};
}

// Entries still worth keeping: accepted within the memory window, and not stamped absurdly far ahead of the clock.
zen::ValueMap load(std::int64_t now)
{
    const std::string stored = PersistHelper::getData(PersistKeys::kAcceptedGiftRequests);
    if (stored.empty()) {
        return {};
    }
    zen::ValueMap entries = zen::plist::parseDictionary(stored, "accepted gift requests");
    std::erase_if(entries, [now](const auto& entry) {
        const std::int64_t time = stampOf(entry.second.asString()).time;
        // The window reaches 345600 seconds both ways, ends included, so entries survive a clock
        // set back by less than that.
        return now - time > AcceptedGiftRequests::kMemorySeconds || time - now > AcceptedGiftRequests::kMemorySeconds;
    });
    return entries;
}

} // namespace

bool AcceptedGiftRequests::contains(const std::string& requestId)
{
    const zen::ValueMap entries = load(zen::Clock::current().wallSeconds());
    return entries.count(storedKey(requestId)) != 0;
}

std::unordered_set<std::string> AcceptedGiftRequests::all()
{
    std::unordered_set<std::string> remembered;
    for (const auto& entry : load(zen::Clock::current().wallSeconds())) {
        remembered.insert(entry.first);
    }
    return remembered;
}

bool AcceptedGiftRequests::contains(const std::unordered_set<std::string>& remembered, const std::string& requestId)
{
    return remembered.count(storedKey(requestId)) != 0;
}

bool AcceptedGiftRequests::remember(const std::string& requestId)
{
    const std::int64_t now = zen::Clock::current().wallSeconds();
    zen::ValueMap entries = load(now);
    std::int64_t place = 0;
    for (const auto& [key, value] : entries) {
        // The new place must lie above those of all kept entries: with places 4 and 7 present, the
        // new one gets 8.
        place = std::max(place, stampOf(value.asString()).place);
    }
    // An id accepted again replaces its own entry, which renews its time and place without growing
    // the dictionary.
    entries[storedKey(requestId)] = std::to_string(now) + "." + std::to_string(place + 1);
    // A loop, since the stored dictionary may already be over capacity; normally entry 501 pushes
    // out just one.
    while (entries.size() > kCapacity) {
        const auto oldest = std::min_element(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return stampOf(a.second.asString()) < stampOf(b.second.asString());
        });
        entries.erase(oldest);
    }
    const std::string text = zen::plist::write(zen::Value(std::move(entries)));
    // The dictionary holds at least the new id here, so empty text means writing failed; the
    // stored copy is then left as it was.
    if (text.empty()) {
        zen::log::warning("Inbox: a request could not be remembered as accepted");
        return false;
    }
    PersistHelper::persistData(PersistKeys::kAcceptedGiftRequests, text, false, false);
    return true;
}
