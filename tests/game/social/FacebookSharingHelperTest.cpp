/*
 * Checks how the sharing helper turns the host's session reports into login state, and what that
 * state lets other code do: fill the friends' score table, keep or forget friend data, ask for a
 * login. The other half covers its once-a-day rules, which rest on times kept in the local store
 * and compared with the fixture's clock. Requests to the platform end up in the fixture's list of
 * host calls, in order, so tests compare whole lists. A login needs a successful remote data fetch
 * first, so that test runs a real fetch against a local server.
 */
#include "game/social/FacebookSharingHelper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/RemoteData.h"
#include "game/model/Level.h"
#include "game/social/FriendNames.h"
#include "game/social/GiftInbox.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/game/meta/RemoteFileServer.h"
#include "tests/game/social/SocialTest.h"

namespace {

using FacebookSharingHelperTest = SocialTest;
using Calls = std::vector<HostCall>;

void storeLocally(const std::string& key, const std::string& value)
{
    PersistHelper::persistData(key, value, false, false);
}

// The remote configuration downloaded (or not) from a server on 127.0.0.1, as the last fetch before a login.
void fetchRemoteData(int status)
{
    testing_remote::RemoteFileServer server;
    server.reply(status, "<plist version=\"1.0\"><dict></dict></plist>");
    // Kept in a named string because argv holds only a pointer into it, which must stay valid
    // through applyArguments.
    const std::string setting = std::string(zen::Settings::kRemoteDataBaseUrl) + "=" + server.url("/bucket/");
    const char* argv[] = {"test", "--set", setting.c_str()};
    zen::Settings::applyArguments(3, argv);
    RemoteData* data = RemoteData::getInstance();
    data->fetch();
    // The fetch ends through work posted to the main thread queue. No main loop runs in a test, so
    // the queue is awaited and drained here until the fetch reports itself done.
    while (data->isFetching()) {
        ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(testing_remote::kGenerousWait));
        zen::MainThreadQueue::shared().drain();
    }
    // Drops the base URL override, since the server it points to ends with this function and the
    // next call brings its own.
    zen::Settings::reset();
}

} // namespace

TEST_F(FacebookSharingHelperTest, LoggedInOnlyWhileTheStatusIsExactlyOpened)
{
    EXPECT_EQ(FacebookSharingHelper::sessionStatus(), "none");
    EXPECT_FALSE(FacebookSharingHelper::userIsLoggedIntoFacebook());
    struct Case {
        std::string status;
        bool loggedIn;
    };
    // Near misses on purpose: other case, a trailing space, and a longer status that starts with
    // the right word. A comparison by prefix or without case would fail here.
    const Case cases[] = {
        {"OPENED", true}, {"opened", false}, {"OPENED ", false}, {"CLOSED", false}, {"OPENED_TOKEN_UPDATED", false},
        {"", false}};
    for (const Case& c : cases) {
        updateFacebookSessionStatus(c.status, "me", "Me");
        EXPECT_EQ(FacebookSharingHelper::userIsLoggedIntoFacebook(), c.loggedIn) << c.status;
        EXPECT_EQ(FacebookSharingHelper::sessionStatus(), c.status);
    }
    // The last case reported an empty status, yet the id and name sent with it are still kept:
    // they do not depend on being logged in.
    EXPECT_EQ(FacebookSharingHelper::currentUserId(), "me");
    EXPECT_EQ(FacebookSharingHelper::currentUserName(), "Me");
}

// Levels 1 and 2 both lie below the highest unlocked level, 3, but only level 2 has a stored best.
// Level 1 must therefore have no table at all, rather than a row with a score of zero.
TEST_F(FacebookSharingHelperTest, TheSessionReportPutsTheOwnBestScoresIntoTheFriendsTable)
{
    storeLocally(PersistKeys::kHighestUnlockedLevel, "3");
    storeLocally(Level::highScoreLevelKey(2), "700");
    updateFacebookSessionStatus("OPENED", "me", "Me");
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(HighScoresPanel::scoresForLevel(2), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(2)->at(0).score, 700);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(1), nullptr);
}

TEST_F(FacebookSharingHelperTest, AnotherUserForgetsThePreviousUsersFriendsAndGifts)
{
    updateFacebookSessionStatus("OPENED", "ana", "Ana");
    HighScoresPanel::insertData("Bo", "300", "bo", 4);
    FriendNames::setData({"bo"}, {"Bo"});
    GiftInbox::setEnergyGiftsData({"g1"}, {"bo"});

    // Logging out and back in as the same user keeps them.
    updateFacebookSessionStatus("CLOSED", "", "");
    // The closing report carried an empty id. That must not count as a change of user, or Ana's
    // friends and gifts would be gone before she returns.
    updateFacebookSessionStatus("OPENED", "ana", "Ana");
    EXPECT_NE(HighScoresPanel::scoresForLevel(4), nullptr);
    EXPECT_EQ(FriendNames::nameForId("bo"), "Bo");
    EXPECT_TRUE(GiftInbox::haveData());

    // A different id, this time without a logout in between: the change of user alone has to clear
    // the scores, names and gifts.
    updateFacebookSessionStatus("OPENED", "cy", "Cy");
    EXPECT_EQ(HighScoresPanel::scoresForLevel(4), nullptr);
    EXPECT_EQ(FriendNames::nameForId("bo"), "");
    EXPECT_FALSE(GiftInbox::haveData());
}

TEST_F(FacebookSharingHelperTest, LoginIsAskedOnlyAfterTheRemoteDataCameThrough)
{
    fetchRemoteData(404);
    // A failed fetch makes the attempt return false without any call to the host, so the caller
    // can tell that no login was started.
    EXPECT_FALSE(FacebookSharingHelper::attemptLogin());
    EXPECT_TRUE(host.calls.empty());
    fetchRemoteData(200);
    EXPECT_TRUE(FacebookSharingHelper::attemptLogin());
    EXPECT_EQ(host.calls, (Calls{{"attemptFacebookLogin", {}}}));
}

TEST_F(FacebookSharingHelperTest, LogoutForgetsTheConnectedDialogAndAsksTheHost)
{
    // Stored first, so that the empty value read after the logout shows a removal and not merely a
    // key that never existed.
    storeLocally(PersistKeys::kFacebookConnectedSeen, PersistKeys::kFacebookConnectedSeenValue);
    FacebookSharingHelper::logout();
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kFacebookConnectedSeen), "");
    EXPECT_EQ(host.calls, (Calls{{"facebookLogout", {}}}));
}

TEST_F(FacebookSharingHelperTest, ANewBestJoinsTheFriendsTableOnlyWithANameAndAnId)
{
    // Three tries with the same score: no session yet, then an id without a name, then both. The
    // first two must leave level 6 without a table; only the third creates it.
    FacebookSharingHelper::newHighScoreEarnedForLevel(900, 6);
    updateFacebookSessionStatus("OPENED", "me", "");
    FacebookSharingHelper::newHighScoreEarnedForLevel(900, 6);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(6), nullptr);
    updateFacebookSessionStatus("OPENED", "me", "Me");
    FacebookSharingHelper::newHighScoreEarnedForLevel(900, 6);
    ASSERT_NE(HighScoresPanel::scoresForLevel(6), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(6)->at(0).id, "me");
}

TEST_F(FacebookSharingHelperTest, InvitationsShowOnceADay)
{
    EXPECT_FALSE(FacebookSharingHelper::alreadySeenSendMovesDialogToday());
    EXPECT_FALSE(FacebookSharingHelper::alreadyAutoDisplayedInboxDialogToday());
    FacebookSharingHelper::seenSentMovesDialog();
    FacebookSharingHelper::autoDisplayedInboxDialog();
    // The day is 86400 seconds counted from the showing, not a calendar date: after 86399 seconds
    // the dialog still counts as seen, and one second later it does not.
    clock->advance(86399);
    EXPECT_TRUE(FacebookSharingHelper::alreadySeenSendMovesDialogToday());
    EXPECT_TRUE(FacebookSharingHelper::alreadyAutoDisplayedInboxDialogToday());
    clock->advance(1);
    EXPECT_FALSE(FacebookSharingHelper::alreadySeenSendMovesDialogToday());
    EXPECT_FALSE(FacebookSharingHelper::alreadyAutoDisplayedInboxDialogToday());
}

TEST_F(FacebookSharingHelperTest, TheHostsReportOfSentLivesStampsEachRecipient)
{
    // The empty id in the middle is there to show that it does not stop the ids after it from
    // being stamped.
    FacebookSharingHelper::sentEnergyToUserIds({"ana", "", "bo"});
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("ana"));
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("bo"));
    EXPECT_FALSE(FacebookSharingHelper::alreadySentEnergyGiftToday("cy"));
    // The key is spelled out so that a change to its format fails here; times already stored under
    // the old keys would no longer be found.
    EXPECT_EQ(PersistHelper::getData("jherwkfdsjhdfsiouyfsdana"), std::to_string(kNow));
    // The times stay on the device: stamping them causes no cloud write.
    EXPECT_TRUE(cloudWrites().empty());
}

// A friend's time goes from the store once it is a day old (at the next report of lives sent), so the keys of
// friends sent to once do not stay for good; the ones still within the day stay.
TEST_F(FacebookSharingHelperTest, TheTimesOfLivesSentGoOnceADayOld)
{
    // Looks into the store itself, because alreadySentEnergyGiftToday answers false both for a
    // removed time and for one that is merely too old.
    const auto stored = [](const std::string& id) {
        return zen::KeyValueStore::shared()
            .get(FacebookSharingHelper::energyGiftSendTimeKeyForRecipient(id))
            .has_value();
    };
    FacebookSharingHelper::sentEnergyToUserIds({"ana", "bo"});
    clock->advance(3600);
    FacebookSharingHelper::energyGiftSent("cy");
    clock->advance(86400 - 3600);
    // At this point 86400 seconds have passed since the first report. Ana's time is exactly a day
    // old and goes, Bo gets a new one, and Cy's is 82800 seconds old and stays.
    FacebookSharingHelper::sentEnergyToUserIds({"bo"});
    EXPECT_FALSE(stored("ana"));
    EXPECT_FALSE(FacebookSharingHelper::alreadySentEnergyGiftToday("ana"));
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("bo")) << "sent again today";
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("cy")) << "23 hours ago";
    clock->advance(3600);
    // A report with no recipients still clears old times. Cy's is now exactly a day old, Bo's only
    // an hour.
    FacebookSharingHelper::sentEnergyToUserIds({});
    EXPECT_FALSE(stored("cy"));
    EXPECT_TRUE(stored("bo"));
}

TEST_F(FacebookSharingHelperTest, GiftRequestsGoToTheHost)
{
    FacebookSharingHelper::sendEnergyTo();
    FacebookSharingHelper::sendMovesTo();
    FacebookSharingHelper::requestEnergyFrom();
    FacebookSharingHelper::useEnergyGift("g1");
    FacebookSharingHelper::useMovesGift("m1");
    FacebookSharingHelper::acceptEnergyRequest("q1", "ana");
    EXPECT_EQ(host.calls, (Calls{{"sendEnergyToUserIds", {}},
                                 {"sendMovesToUserIds", {}},
                                 {"requestEnergyFromUserIds", {}},
                                 {"useEnergyGift", {"g1"}},
                                 {"useMovesGift", {"m1"}},
                                 {"acceptEnergyRequest", {"q1", "ana"}}}));
    // Answering a request sends a life, so the friend is stamped at once, without waiting for the
    // host to report it.
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("ana"));
}
