// Whole numbers kept as decimal text through PersistHelper. parse is atoi's rule (leading number, absent or not a
// number = 0), clamped to the type instead of overflowing. The game's own values are read checked: a stored text
// that is not a plain decimal number is reported (PersistHelper::reportUnreadable) and read as a default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class StoredNumber {
public:
    StoredNumber() = delete;

    // A count the player owns (a balance, a boost, a best score, a level): absent reads as 0; a value that is not
    // a number, is below 0 or does not fit an int reads as `fallback`, reported once.
    static int readCount(const std::string& key, int fallback = 0);
    // Any stored whole number: `absent` when absent; a value that is not a number reads as `fallback`, reported
    // once.
    static std::int64_t readInt64(const std::string& key, std::int64_t absent, std::int64_t fallback);
    // The same rule for a text already read.
    static std::int64_t parse(const std::string& text);
    // A plain decimal number ("-" and digits, nothing else) that fits 64 bits, or nothing.
    static std::optional<std::int64_t> parseExact(const std::string& text);
    // Stored with PersistHelper::persistData (a general value, offered to the cloud).
    static void write(const std::string& key, std::int64_t value);
};
