// The player's progress through the levels, the static progress operations of Level: stored numbers of the
// player, so they live with the rest of the player's store in meta.
#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/Helpers.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"
#include "game/model/FriendScores.h"
#include "game/model/Level.h"

namespace {

// The highest unlocked level comes from the cloud and from coupons: loops over levels stop at the last one,
// so a wild number cannot turn into millions of writes.
int lastExistingLevelUpTo(int level)
{
    return std::min(level, Level::kLastLevel);
}

} // namespace

int Level::highestUnlockedLevel()
{
    // Level 1 is always open: a damaged value must not lock the player out.
    return StoredNumber::readCount(PersistKeys::kHighestUnlockedLevel, 1);
}

bool Level::levelIsUnlocked(int level)
{
    // Compares with the stored number as it is, which may lie beyond the last level.
    return highestUnlockedLevel() >= level;
}

void Level::unlockUpToLevel(int level)
{
    // Stores the number as given, even when it is lower than the present one; callers that must
    // not take levels away compare first, as handleCouponLevelNumber() does. Only the loop below
    // is bounded by the last level.
    PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, Helpers::itos(level));
    for (int each = 1; each <= lastExistingLevelUpTo(level); ++each) {
        // Skipped levels are marked as attempted too, so they no longer count as played for the
        // first time. Levels already marked are not written again.
        if (firstTimePlayingLevel(each)) {
            userAttemptedLevel(each);
        }
    }
}

void Level::handleCouponLevelNumber(int level)
{
    if (highestUnlockedLevel() < level) {
        unlockUpToLevel(level);
    }
}

void Level::unlockLevelAfter(int wonLevel)
{
    const int next = wonLevel + 1;
    // Replaying an old level changes nothing: with 12 as the highest, winning 5 leaves 12 and
    // winning 12 stores 13. Winning the last level unlocks nothing further.
    if (highestUnlockedLevel() < next && next <= kLastLevel) {
        PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, Helpers::itos(next));
    }
}

std::string Level::attemptedLevelKey(int level)
{
    return PersistKeys::kLevelAttempted.forLevel(level);
}

std::string Level::highScoreLevelKey(int level)
{
    return PersistKeys::kLevelHighScore.forLevel(level);
}

std::string Level::starCountLevelKey(int level)
{
    return PersistKeys::kLevelStarCount.forLevel(level);
}

std::string Level::completeLevelWithThreeStarsKey(int level)
{
    return PersistKeys::kLevelThreeStarReward.forLevel(level);
}

bool Level::firstTimePlayingLevel(int level)
{
    // The absence of a stored value is the flag, so any non-empty text counts as attempted.
    return PersistHelper::getData(attemptedLevelKey(level)).empty();
}

void Level::userAttemptedLevel(int level)
{
    PersistHelper::persistData(attemptedLevelKey(level), PersistKeys::kLevelAttemptedValue);
}

int Level::highScoreForLevel(int level)
{
    return StoredNumber::readCount(highScoreLevelKey(level));
}

int Level::starCountForLevel(int level)
{
    return StoredNumber::readCount(starCountLevelKey(level));
}

// Score and stars are raised independently and neither is ever lowered here. The result speaks of
// the score alone: true only for a strictly higher one, so a tie is no new best.
bool Level::updateHighScoreForLevel(int level, int score, bool send)
{
    bool newBest = false;
    if (highScoreForLevel(level) < score) {
        PersistHelper::persistData(highScoreLevelKey(level), Helpers::itos(score));
        if (send) {
            // Level and score are captured by value, so the call does not depend on this function
            // still running.
            PersistHelper::whenStored([level, score] { sendScoreToParse(level, score); });
        }
        newBest = true;
    }
    // Checked even without a new best, since lower remote thresholds can make an old score worth
    // more stars. getStarCount() never goes below the stored count, so the write happens only on a
    // rise.
    const int stars = HighScores::getStarCount(level, score);
    if (starCountForLevel(level) < stars) {
        PersistHelper::persistPerLevelData(starCountLevelKey(level), Helpers::itos(stars), send);
    }
    return newBest;
}

bool Level::updateHighScoreForLevel(int level, int score)
{
    return updateHighScoreForLevel(level, score, true);
}

void Level::sendScoreToParse(int level, int score)
{
    AndroidSendScoreToParseJNI(Helpers::itos(level).c_str(), Helpers::itos(score).c_str());
}

void Level::sendHighestUnlockedLevelToParse(int level)
{
    zen::log::debug("Level: sending the highest unlocked level %d to the cloud", level);
    AndroidSendHighestUnlockedLevelToParseJNI(Helpers::itos(level).c_str());
}

bool Level::alreadyCompletedLevelWithThreeStars(int level)
{
    // A marker of its own, separate from the star count: storing three stars does not set it, only
    // completedLevelWithThreeStars() does.
    return !PersistHelper::getData(completeLevelWithThreeStarsKey(level)).empty();
}

void Level::completedLevelWithThreeStars(int level)
{
    PersistHelper::persistData(completeLevelWithThreeStarsKey(level), PersistKeys::kLevelThreeStarRewardValue);
}

void Level::addLocalHighScoresData(std::string name, std::string id)
{
    if (name.empty() || id.empty()) {
        return;
    }
    for (int level = 1; level <= lastExistingLevelUpTo(highestUnlockedLevel()); ++level) {
        // A best of 0 means no score is stored, so such levels get no entry.
        if (const int best = highScoreForLevel(level); best != 0) {
            FriendScores::insert(name, best, id, level);
        }
    }
}
