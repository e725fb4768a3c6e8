/*
 * Text fetched through PersistHelper is parsed to 64 bits and narrowed last for an int; writing
 * turns the number back into decimal text.
 */
#include "game/meta/StoredNumber.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "game/meta/PersistHelper.h"

int StoredNumber::readInt(const std::string& key)
{
    // Clamped before the cast: a stored 3000000000 reads as 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int>(std::clamp<std::int64_t>(readInt64(key), INT_MIN, INT_MAX));
}

std::int64_t StoredNumber::readInt64(const std::string& key)
{
    return parse(PersistHelper::getData(key));
}

std::int64_t StoredNumber::parse(const std::string& text)
{
    // strtoll saturates where atoi would overflow.
    return static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

void StoredNumber::write(const std::string& key, std::int64_t value)
{
    PersistHelper::persistData(key, std::to_string(value));
}
