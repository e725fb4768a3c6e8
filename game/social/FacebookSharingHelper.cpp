/*
 * Keeps the last reported session in static strings and turns each report into changes to the
 * friends' tables. lastUserId outlives a logout, so the tables are emptied for a different user
 * but not for the same one coming back. The daily rules all rest on one mechanism: stampNow stores
 * the wall clock's seconds under a key, and lessThanDayHasPassed reads them back through
 * isWithinDay. Gift times use one key per friend, and a stored index of friend ids lets
 * sentEnergyToUserIds find and remove the old ones. The remaining methods pass requests on to the
 * host.
 */
#include "game/social/FacebookSharingHelper.h"

#include <set>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/PropertyList.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/HostBridge.h"
#include "game/base/IHostBridge.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/RemoteData.h"
#include "game/meta/StoredNumber.h"
#include "game/model/FriendScores.h"
#include "game/model/Level.h"
#include "game/social/FriendNames.h"
#include "game/social/FriendsMapProgress.h"
#include "game/social/GiftInbox.h"

std::string FacebookSharingHelper::currentFBsessionStatus = FacebookSharingHelper::kInitialStatus;
std::string FacebookSharingHelper::currentFBuserId;
std::string FacebookSharingHelper::currentFBusername;
std::string FacebookSharingHelper::lastUserId;

// Compares the new id with lastUserId, not with currentFBuserId, which a report without a user
// leaves empty. Reports for A, then "", then A again empty the tables only at the first A; A
// followed by B empties them again at B.
void FacebookSharingHelper::updateFacebookSessionStatus(std::string status, std::string userId, std::string userName)
{
    zen::log::info("Facebook: session \"%s\" (user %s) becomes \"%s\" (user %s)", currentFBsessionStatus.c_str(),
                   currentFBuserId.c_str(), status.c_str(), userId.c_str());
    if (!userId.empty() && userId != lastUserId) {
        if (!lastUserId.empty()) {
            zen::log::info("Facebook: another user logged in; the friends' scores and gifts of %s are forgotten",
                           lastUserId.c_str());
        }
        // Runs before the player's own scores are added at the end; clearing later would wipe them
        // out again. The first user seen in a run passes through here too, because lastUserId
        // starts empty.
        FriendScores::clear();
        FriendNames::clear();
        GiftInbox::clear();
        FriendsMapProgress::clear();
        lastUserId = userId;
    }
    // Logged out, the map shows no friends; the next login's cloud data brings them back.
    if (status != kOpenedStatus) {
        // Goes by the status alone, so a report that still carries a user id but is not "OPENED"
        // also empties the map.
        FriendsMapProgress::clear();
    }
    // The parameters are moved from here on, so the comparisons and logging above must come first,
    // and the call below reads the members instead.
    currentFBsessionStatus = std::move(status);
    currentFBuserId = std::move(userId);
    currentFBusername = std::move(userName);
    Level::addLocalHighScoresData(currentFBusername, currentFBuserId);
}

bool FacebookSharingHelper::attemptLogin()
{
    // Without remote data, or after a failed fetch, nothing reaches the host and the false result
    // is the caller's only sign.
    const RemoteData* remote = RemoteData::getInstance();
    if (!remote || !remote->lastFetchSucceeded()) {
        zen::log::info("Facebook: no network seen yet (remote data not downloaded); login offers a retry");
        return false;
    }
    AndroidAttemptFacebookLoginJNI("");
    return true;
}

void FacebookSharingHelper::logout()
{
    PersistHelper::persistData(PersistKeys::kFacebookConnectedSeen, "");
    AndroidFacebookLogoutJNI("");
}

void FacebookSharingHelper::newHighScoreEarnedForLevel(int points, int level)
{
    if (currentFBusername.empty() || currentFBuserId.empty()) {
        return;
    }
    FriendScores::insert(currentFBusername, points, currentFBuserId, level);
}

// The two bounds differ: exactly a day old is out, exactly a day ahead is still in. With now =
// 100000, time 13601 (86399 old) counts and 13600 does not; 186400 (86400 ahead) counts and 186401
// does not.
bool FacebookSharingHelper::isWithinDay(std::int64_t time, std::int64_t now)
{
    return now - time < kDaySeconds && time - now <= kDaySeconds;
}

bool FacebookSharingHelper::lessThanDayHasPassed(const std::string& key)
{
    // An absent time is settled before parsing, so it never reaches the comparison as a number.
    const std::string stored = PersistHelper::getData(key);
    if (stored.empty()) {
        return false;
    }
    return isWithinDay(StoredNumber::parse(stored), zen::Clock::current().wallSeconds());
}

void FacebookSharingHelper::stampNow(const std::string& key)
{
    StoredNumber::write(key, zen::Clock::current().wallSeconds());
}

void FacebookSharingHelper::seenSentMovesDialog()
{
    stampNow(PersistKeys::kSendMovesLastSeen);
}

bool FacebookSharingHelper::alreadySeenSendMovesDialogToday()
{
    return lessThanDayHasPassed(PersistKeys::kSendMovesLastSeen);
}

void FacebookSharingHelper::autoDisplayedInboxDialog()
{
    stampNow(PersistKeys::kInboxLastOpened);
}

bool FacebookSharingHelper::alreadyAutoDisplayedInboxDialogToday()
{
    return lessThanDayHasPassed(PersistKeys::kInboxLastOpened);
}

std::string FacebookSharingHelper::energyGiftSendTimeKeyForRecipient(const std::string& userId)
{
    return PersistKeys::kEnergyGiftSentPrefix + userId;
}

void FacebookSharingHelper::energyGiftSent(const std::string& userId)
{
    // Goes through the list version so that a single gift also enters the index; a time stamped
    // without it would never be found for removal.
    sentEnergyToUserIds({userId});
}

bool FacebookSharingHelper::alreadySentEnergyGiftToday(const std::string& userId)
{
    return lessThanDayHasPassed(energyGiftSendTimeKeyForRecipient(userId));
}

void FacebookSharingHelper::sentEnergyToUserIds(const std::vector<std::string>& userIds)
{
    // One transaction for the whole report: every time stored, and the times a day old taken away with their
    // place in the index, so no friend's key stays for good.
    zen::KeyValueStore::Transaction transaction;
    // A set, so a friend who is in the stored index and also in this report is listed once.
    std::set<std::string> index;
    const std::string stored = PersistHelper::getData(PersistKeys::kEnergyGiftSentIndex);
    // Nothing stored gives a default Value, which is no Vector, so the index simply starts empty;
    // entries that are not strings are passed over.
    const zen::Value known = stored.empty() ? zen::Value() : zen::plist::parse(stored, "energy gifts sent");
    if (known.type() == zen::Value::Type::Vector) {
        for (const zen::Value& id : known.asValueVector()) {
            if (id.type() == zen::Value::Type::String) {
                index.insert(id.asString());
            }
        }
    }
    // Drops each id whose time no longer counts as today, together with its key. That covers times
    // a day old, times more than a day ahead of the clock, and ids with no stored time at all.
    std::erase_if(index, [](const std::string& userId) {
        if (alreadySentEnergyGiftToday(userId)) {
            return false;
        }
        zen::KeyValueStore::shared().remove(energyGiftSendTimeKeyForRecipient(userId));
        return true;
    });
    // Comes after the pruning, so a friend whose old time was just removed gets a new one and
    // returns to the index. For example, with A sent two days ago and B an hour ago, a report of A
    // and C ends with A, B and C listed.
    for (const std::string& userId : userIds) {
        if (!userId.empty()) {
            stampNow(energyGiftSendTimeKeyForRecipient(userId));
            index.insert(userId);
        }
    }
    // The whole index is written anew each time, so the ids pruned above vanish from it in the
    // same transaction as their keys.
    zen::ValueVector ids(index.begin(), index.end());
    PersistHelper::persistData(PersistKeys::kEnergyGiftSentIndex, zen::plist::write(zen::Value(std::move(ids))), false,
                               false);
    if (!transaction.commit()) {
        zen::log::warning("Facebook: the lives sent to %zu friends could not be stored; they were not stored",
                          userIds.size());
    }
}

void FacebookSharingHelper::sendEnergyTo()
{
    AndroidSendEnergyToUserIdsJNI("");
}

void FacebookSharingHelper::sendMovesTo()
{
    AndroidSendMovesToUserIdsJNI("");
}

void FacebookSharingHelper::requestEnergyFrom()
{
    AndroidRequestEnergyFromUserIdsJNI("");
}

// Request ids go to the bridge whole: a C string would end an id at its first NUL byte.
void FacebookSharingHelper::useEnergyGift(const std::string& requestId)
{
    withBridge([&](IHostBridge& bridge) { bridge.useEnergyGift(requestId); });
}

void FacebookSharingHelper::useMovesGift(const std::string& requestId)
{
    withBridge([&](IHostBridge& bridge) { bridge.useMovesGift(requestId); });
}

void FacebookSharingHelper::acceptEnergyRequest(const std::string& requestId, const std::string& senderId)
{
    // From here on alreadySentEnergyGiftToday is true for this friend, so a second request from
    // the same sender is refused by the inbox until a day has passed.
    energyGiftSent(senderId);
    withBridge([&](IHostBridge& bridge) { bridge.acceptEnergyRequest(requestId, senderId); });
}

// Touches only the statics of this class: stored times stay, and so do the friends' tables until
// the next report with a user id, which counts as a new user and clears them.
void FacebookSharingHelper::reset()
{
    currentFBsessionStatus = kInitialStatus;
    currentFBuserId.clear();
    currentFBusername.clear();
    lastUserId.clear();
}

void updateFacebookSessionStatus(std::string status, std::string userId, std::string userName)
{
    FacebookSharingHelper::updateFacebookSessionStatus(std::move(status), std::move(userId), std::move(userName));
}
