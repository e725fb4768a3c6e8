/*
 * Merges the progress the host delivers with the device's own, one value at a time, and lets the
 * larger one win. A larger local value is sent out, a larger cloud value is normally stored on the
 * device, and equal values cause no write, so repeated deliveries settle. grabParseUserData starts
 * the exchange, and the handlers take the answers as they come; handleParseUserData also asks for
 * the friends' data. The friends' lists are handed on to their own stores before the player's
 * entry in them is compared.
 */
#include "game/social/CloudSync.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/Helpers.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"
#include "game/model/FriendScores.h"
#include "game/model/Level.h"
#include "game/social/FriendNames.h"
#include "game/social/FriendsMapProgress.h"
#include "game/social/HostNumbers.h"
#include "game/social/SocialEvents.h"

namespace {

constexpr int kMostStars = 3;

// The device's own values are held the same way as the cloud's before they are compared, so that a damaged
// local value is never sent out again and again, and never lowered either.
int localHighestLevel()
{
    return std::min(Level::highestUnlockedLevel(), Level::kLastLevel);
}

int localStars(int level)
{
    // A stored 7 counts as 3, so it equals a cloud value of 3 and nothing is written or sent.
    return std::clamp(Level::starCountForLevel(level), 0, kMostStars);
}

int localBestScore(int level)
{
    return std::max(Level::highScoreForLevel(level), 0);
}

// The index of the player's entry in a friends' list, read up to the shorter of the two lists.
std::optional<std::size_t> indexOf(const std::vector<std::string>& userIds, std::size_t count,
                                   const std::string& userId)
{
    // An id listed twice yields its first place. An id past the end of the shorter list is not
    // found, so the index is valid in both lists.
    for (std::size_t i = 0; i < std::min(count, userIds.size()); ++i) {
        if (userIds[i] == userId) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace

int CloudSync::levelOfStarKey(const std::string& key)
{
    const PersistKeys::PerLevelKey& form = PersistKeys::kLevelStarCount;
    const std::string prefix = form.prefix;
    const std::string suffix = form.suffix;
    // The size check demands at least one character between prefix and suffix. It also keeps the
    // subtraction for the suffix position from wrapping below zero on a short key.
    if (key.size() <= prefix.size() + suffix.size() || key.compare(0, prefix.size(), prefix) != 0 ||
        key.compare(key.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return 0;
    }
    const std::string digits = key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    const std::int64_t product = StoredNumber::parse(digits);
    // The key carries the level times the multiplier: with a multiplier of 7, say, 21 gives level
    // 3 and 22 is refused. Dividing before the range check avoids overflow and makes the cast to
    // int below lossless.
    if (product <= 0 || product % form.multiplier != 0 || product / form.multiplier > Level::kLastLevel) {
        return 0;
    }
    const int level = static_cast<int>(product / form.multiplier);
    // Only the exact form the game writes: no leading zeros, signs or spaces.
    return Level::starCountLevelKey(level) == key ? level : 0;
}

void CloudSync::grabParseUserData()
{
    zen::log::info("CloudSync: asking the host for the cloud's copy of the progress");
    AndroidGrabDataFromParseJNI("");
}

void CloudSync::handleParseUserData(const std::string& cloudKey, const std::string& value)
{
    zen::log::info("CloudSync: cloud value %s = \"%s\"", cloudKey.c_str(), value.c_str());
    if (cloudKey == PersistKeys::kCloudHighestUnlockedLevel) {
        const int remote = HostNumbers::level(value);
        const int local = localHighestLevel();
        if (local < remote) {
            zen::log::info("CloudSync: highest level %d on the device, %d in the cloud: taken over", local, remote);
            Level::unlockUpToLevel(remote);
            // Raised after the unlock, so listeners that read the level find the new one.
            SocialEvents::progressChangedByCloud();
        } else if (remote < local) {
            zen::log::info("CloudSync: highest level %d on the device, %d in the cloud: sent", local, remote);
            PersistHelper::updateParseWithLocalData(PersistKeys::kHighestUnlockedLevel, Helpers::itos(local), false);
        }
    }
    // Runs for every key and outcome, even when nothing was merged. It comes after the merge, so
    // the later comparison with the friends' data starts from the raised level.
    AndroidRequestFriendsDataJNI("");
    SocialEvents::cloudUserDataHandled();
}

void CloudSync::handleStarCountParseUserData(const std::vector<std::string>& starKeys,
                                             const std::vector<std::string>& values)
{
    const std::size_t count = std::min(starKeys.size(), values.size());
    if (starKeys.size() != values.size()) {
        zen::log::warning("CloudSync: %zu star keys and %zu values; reading %zu", starKeys.size(), values.size(),
                          count);
    }
    for (std::size_t i = 0; i < count; ++i) {
        handleStarCountParseUserDataEntry(starKeys[i], values[i]);
    }
    // Once for the whole batch, after the last entry, and also when no entry changed anything.
    SocialEvents::progressChangedByCloud();
}

void CloudSync::handleStarCountParseUserDataEntry(const std::string& starKey, const std::string& value)
{
    const int level = levelOfStarKey(starKey);
    if (level == 0) {
        zen::log::warning("CloudSync: \"%s\" is not the star key of a level; its value is ignored", starKey.c_str());
        return;
    }
    const std::int64_t remote = StoredNumber::parse(value);
    // A cloud value outside 0 to 3 is refused, not clamped as the local one is: a 4 neither raises
    // the device to 3 nor causes a send.
    if (remote < 0 || remote > kMostStars) {
        zen::log::warning("CloudSync: %s stars for level %d from the cloud is no star count; ignored", value.c_str(),
                          level);
        return;
    }
    const int local = localStars(level);
    if (local < remote) {
        zen::log::info("CloudSync: level %d has %d stars on the device, %d in the cloud: taken over", level, local,
                       static_cast<int>(remote));
        // The key can be written as it came, because levelOfStarKey accepts only the exact form
        // the game itself uses.
        PersistHelper::persistPerLevelData(starKey, Helpers::itos(static_cast<int>(remote)), false);
    } else if (remote < local) {
        zen::log::info("CloudSync: level %d has %d stars on the device, %d in the cloud: sent", level, local,
                       static_cast<int>(remote));
        PersistHelper::updateParseWithLocalData(starKey, Helpers::itos(local), true);
    }
}

void CloudSync::handleFacebookHighestUnlockedLevels(const std::vector<std::string>& levels,
                                                    const std::vector<std::string>& userIds,
                                                    const std::string& currentUserId)
{
    const std::size_t count = std::min(levels.size(), userIds.size());
    std::map<std::string, int> levelByUserId;
    for (std::size_t i = 0; i < count; ++i) {
        // Entries without an id are left out of the event's map, since they would all fall under
        // one empty key.
        if (!userIds[i].empty()) {
            levelByUserId[userIds[i]] = HostNumbers::level(levels[i]);
        }
    }
    // Stored and announced before the user id is checked, so friends' progress arrives even when
    // the player's own level cannot be compared.
    FriendsMapProgress::setData(levels, userIds);
    SocialEvents::friendsMapProgressArrived(levelByUserId);
    if (currentUserId.empty()) {
        zen::log::info("CloudSync: no user id with the friends' levels; the own level is not synced");
        return;
    }
    const int local = localHighestLevel();
    const std::optional<std::size_t> own = indexOf(userIds, count, currentUserId);
    // A player missing from the list counts as level 1: a device at level 5 sends its level, one
    // still at level 1 sends nothing.
    const int remote = own ? HostNumbers::level(levels[*own]) : 1;
    if (local > remote) {
        zen::log::info("CloudSync: highest level %d on the device, %d among the friends' data: sent", local, remote);
        Level::sendHighestUnlockedLevelToParse(local);
    } else if (local < remote) {
        // Nothing is raised from this list; only handleParseUserData takes a higher level over.
        zen::log::info("CloudSync: highest level %d on the device, %d among the friends' data: left to the cloud value",
                       local, remote);
    }
}

void CloudSync::handleFacebookHighScores(const std::vector<std::string>& names, const std::vector<std::string>& scores,
                                         const std::vector<std::string>& userIds, const std::string& level,
                                         const std::string& currentUserId)
{
    // The level comes as text and is checked first, because both the friends' scores and the
    // player's own are filed under it.
    const std::optional<int> number = HostNumbers::existingLevel(level);
    if (!number) {
        zen::log::warning("CloudSync: friends' scores for \"%s\", which is no level; ignored", level.c_str());
        return;
    }
    const int n = *number;
    // The friends' scores and names are kept even when no user id came with them.
    FriendScores::setData(names, HostNumbers::counts(scores), userIds, n);
    FriendNames::setData(userIds, names);
    if (currentUserId.empty()) {
        zen::log::info("CloudSync: no user id with the scores of level %d; the own score is not synced", n);
        return;
    }
    const std::size_t count = std::min(scores.size(), userIds.size());
    const int local = localBestScore(n);
    const std::optional<std::size_t> own = indexOf(userIds, count, currentUserId);
    // A missing entry counts as score 0, so any positive local score is sent and a local 0 is not.
    const int remote = own ? HostNumbers::count(scores[*own]) : 0;
    if (local < remote) {
        zen::log::info("CloudSync: level %d best score %d on the device, %d in the cloud: taken over", n, local,
                       remote);
        // Read before the score is stored, because the new score can raise the stars. Going from 1
        // to 3 sends 3; staying at 3 sends nothing.
        const int starsBefore = localStars(n);
        Level::updateHighScoreForLevel(n, remote, false);
        // The cloud's star copy learns what its score is worth, so it never lags the device.
        if (const int stars = localStars(n); stars > starsBefore) {
            PersistHelper::updateParseWithLocalData(Level::starCountLevelKey(n), Helpers::itos(stars), true);
        }
    } else if (remote < local) {
        zen::log::info("CloudSync: level %d best score %d on the device, %d in the cloud: sent", n, local, remote);
        Level::sendScoreToParse(n, local);
    }
}
