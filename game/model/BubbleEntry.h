// One bubble entry of a level layout, read and checked: level files and remote layouts are outside input.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"

struct BubbleEntry {
    int row = 0;
    int column = 0;
    std::string typeName;
    bool isLarge = false;

    // The entry, or nothing with the reason in problem: a key missing, a value of the wrong type, or a
    // cell outside the 700 rows of 11 columns.
    static std::optional<BubbleEntry> read(const zen::Value& entry, std::string& problem);
};
