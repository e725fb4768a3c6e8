/*
 * Turns outside texts into ints by parsing to 64 bits first and limiting the range before
 * narrowing, so the cast cannot wrap.
 */
#include "game/social/HostNumbers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/meta/StoredNumber.h"
#include "game/model/Level.h"

int HostNumbers::level(const std::string& text)
{
    return static_cast<int>(std::clamp<std::int64_t>(StoredNumber::parse(text), 1, Level::kLastLevel));
}

std::optional<int> HostNumbers::existingLevel(const std::string& text)
{
    // Text without a leading number parses to 0 and so gives none, where level() would turn it
    // into 1.
    const std::int64_t number = StoredNumber::parse(text);
    if (number < 1 || number > Level::kLastLevel) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

int HostNumbers::count(const std::string& text)
{
    // 3000000000 becomes 2147483647, and a negative number becomes 0.
    return static_cast<int>(std::clamp<std::int64_t>(StoredNumber::parse(text), 0, INT_MAX));
}

std::vector<int> HostNumbers::counts(const std::vector<std::string>& texts)
{
    std::vector<int> numbers;
    numbers.reserve(texts.size());
    for (const std::string& text : texts) {
        // An unreadable text still adds a 0, so positions keep matching any parallel list.
        numbers.push_back(count(text));
    }
    return numbers;
}
