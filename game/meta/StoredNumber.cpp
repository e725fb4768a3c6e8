/*
 * Turns stored text into whole numbers and back: readCount narrows what readInt64 returns to an
 * int, and readInt64 leaves it to parseExact to reject text that is not a number from end to end.
 */
#include "game/meta/StoredNumber.h"

#include <charconv>
#include <climits>
#include <cstdlib>

#include "game/meta/PersistHelper.h"

int StoredNumber::readCount(const std::string& key, int fallback)
{
    // The fallback comes back through the range checks below, so it must itself be 0 or more, or
    // unreadable text is reported a second time as below 0.
    const std::int64_t number = readInt64(key, 0, fallback);
    if (number < 0) {
        PersistHelper::reportUnreadable(key, "is below 0");
        return fallback;
    }
    if (number > INT_MAX) {
        PersistHelper::reportUnreadable(key, "is too large");
        return fallback;
    }
    return static_cast<int>(number);
}

std::int64_t StoredNumber::readInt64(const std::string& key, std::int64_t absent, std::int64_t fallback)
{
    const std::optional<std::string> text = PersistHelper::findData(key);
    if (!text) {
        return absent;
    }
    const std::optional<std::int64_t> number = parseExact(*text);
    if (!number) {
        PersistHelper::reportUnreadable(key, "is not a number");
        return fallback;
    }
    return *number;
}

std::int64_t StoredNumber::parse(const std::string& text)
{
    // strtoll saturates where atoi would overflow.
    return static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

std::optional<std::int64_t> StoredNumber::parseExact(const std::string& text)
{
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // For "12abc" from_chars succeeds with 12 but stops at the "a", so only the comparison with
    // end rejects it; a number past 64 bits sets error instead.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

void StoredNumber::write(const std::string& key, std::int64_t value)
{
    PersistHelper::persistData(key, std::to_string(value));
}
