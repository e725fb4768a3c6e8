// A rule random source that hands out the given numbers in order, then counts up from 1000, so a test can say
// exactly which colour, kind or id a draw picks.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/base/Random.h"

class ScriptedRandom : public zen::Random {
public:
    explicit ScriptedRandom(std::vector<std::uint32_t> numbers) : script(numbers.begin(), numbers.end()) {}

    std::uint32_t next32() override
    {
        ++draws;
        if (script.empty()) {
            return afterScript++;
        }
        const std::uint32_t number = script.front();
        script.pop_front();
        return number;
    }

    int draws = 0;

private:
    std::deque<std::uint32_t> script;
    std::uint32_t afterScript = 1000;
};
