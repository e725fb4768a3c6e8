// Numbers in texts that come from the host, the cloud or a friend's list. They are read with the saturating rule
// of stored numbers (a leading decimal number, anything else 0, never an overflow) and then held to what the game
// can use, so a wild text never turns into a negative score or a level past the last one.
#pragma once

#include <optional>
#include <string>
#include <vector>

class HostNumbers {
public:
    HostNumbers() = delete;

    // Held to 1..Level::kLastLevel.
    static int level(const std::string& text);
    // The level when the text names one of 1..Level::kLastLevel; none otherwise.
    static std::optional<int> existingLevel(const std::string& text);
    // A count or a score: held to 0..INT_MAX.
    static int count(const std::string& text);
    // Each text read as a count.
    static std::vector<int> counts(const std::vector<std::string>& texts);
};
