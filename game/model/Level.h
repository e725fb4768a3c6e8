// One level as the grid and the level controller receive it (number, name, shot supply, layout), and the
// player's progress through the levels.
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

    // 0 before the first start, which makes it at least 1.
    static int highestUnlockedLevel();
    static void sendHighestUnlockedLevelToParse(int level);
};
