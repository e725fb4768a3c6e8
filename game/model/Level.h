// The player's progress through the levels: the highest unlocked level and its mirror in the cloud.
#pragma once

class Level {
public:
    // 0 before the first start, which makes it at least 1.
    static int highestUnlockedLevel();
    static void sendHighestUnlockedLevelToParse(int level);
};
