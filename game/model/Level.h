// One level as the grid and the level controller receive it: its number, name, shot supply and layout.
#pragma once

#include <string>

#include "engine/base/Value.h"

class Level {
public:
    struct LevelData {
        int initialShotCount = 0;
        int levelNumber = 0;
        std::string levelName;
        // Bubble entries in file order: dictionaries of "BubbleGridIndices", "BubbleTypeName", "BubbleIsLarge".
        zen::ValueVector bubbles;
    };
};
