// Whole numbers kept as decimal text through PersistHelper. Reading is atoi's rule (leading number, absent or
// not a number = 0), clamped to the type instead of overflowing on a damaged or edited value.
#pragma once

#include <cstdint>
#include <string>

class StoredNumber {
public:
    StoredNumber() = delete;

    static int readInt(const std::string& key);
    static std::int64_t readInt64(const std::string& key);
    // The same rule for a text already read.
    static std::int64_t parse(const std::string& text);
    // Stored with PersistHelper::persistData (a general value, offered to the cloud).
    static void write(const std::string& key, std::int64_t value);
};
