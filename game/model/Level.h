// One level as the grid and the level controller receive it (number, name, shot supply, layout), and the
// player's progress through the levels, which is stored by the meta layer (game/meta/LevelProgress.cpp).
#pragma once

#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "game/base/GameTypes.h"

struct LevelLayout;

class Level {
public:
    struct LevelData {
        int initialShotCount = 0;
        int levelNumber = 0;
        std::string levelName;
        // Bubble entries in file order: dictionaries of "BubbleGridIndices", "BubbleTypeName", "BubbleIsLarge".
        zen::ValueVector bubbles;
        // bubbles decoded for the grid (LevelLayout.h), shared by the copies of the record. Without it the grid
        // decodes bubbles on every reset; code that changes bubbles after loadLevel calls decodeLayout again.
        std::shared_ptr<const LevelLayout> layout;

        // Fills bubbles, shot count and name for levelNumber; the caller has set levelNumber. Shots and any
        // replacing layout come from the installed level tuning (LevelTuning.h); the file is always read for its
        // name. A missing or broken file logs one line and leaves an empty record: see isPlayable.
        void loadLevel(int levelNumber);
        // Decodes bubbles into layout, logging each entry that cannot be read; loadLevel ends with it.
        void decodeLayout();
        // False for a record without bubbles: its file was missing, broken, nameless or held no bubbles. An empty
        // name is still a name.
        bool isPlayable() const;
        // Playable and with shots (the shot-count table has some for it): only such a level can end.
        bool canEnd() const;
    };

    static constexpr int kLastLevel = levels::kLastLevel;

    // The file name of a level (LevelList.cpp); numbers outside 1 to 184 give the last level's.
    static std::string levelName(int levelNumber);

    // Progress (game/meta/LevelProgress.cpp). Everything is stored through PersistHelper under the per-level
    // keys; nothing in the model calls these.

    // 0 before the first start, which makes it at least 1.
    static int highestUnlockedLevel();
    static bool levelIsUnlocked(int level);
    // Stores the level (mirrored to the cloud) and marks every level up to it attempted.
    static void unlockUpToLevel(int level);
    // A coupon only ever raises the highest unlocked level.
    static void handleCouponLevelNumber(int level);
    // Winning a level opens the next one, never past the last level.
    static void unlockLevelAfter(int wonLevel);

    static std::string attemptedLevelKey(int level);
    static std::string highScoreLevelKey(int level);
    static std::string starCountLevelKey(int level);
    static std::string completeLevelWithThreeStarsKey(int level);

    static bool firstTimePlayingLevel(int level);
    static void userAttemptedLevel(int level);
    static int highScoreForLevel(int level);
    static int starCountForLevel(int level);
    // True for a new best score. Sends the score and mirrors a better star count only when send is true.
    static bool updateHighScoreForLevel(int level, int score, bool send);
    static bool updateHighScoreForLevel(int level, int score);
    static void sendScoreToParse(int level, int score);
    static void sendHighestUnlockedLevelToParse(int level);
    static bool alreadyCompletedLevelWithThreeStars(int level);
    static void completedLevelWithThreeStars(int level);
    // The player's own best scores join the friends' score table; nothing when either text is empty.
    static void addLocalHighScoresData(std::string name, std::string id);
};
