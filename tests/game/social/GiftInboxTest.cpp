/*
 * Checks the inbox from delivery to acceptance: the host's id lists become stored requests, rows()
 * turns these into a sorted list that marks what may be ticked, and accept() credits the rows
 * handed to it and tells the host. Rows are a snapshot, so accept() checks the rules again for
 * each one. Ids already accepted are remembered in the key-value store, which keeps a repeated
 * delivery from being credited twice. Lives, moves, send times and that memory share this store,
 * so tests set up their state by writing to it directly.
 */
#include "game/social/GiftInbox.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/io/KeyValueStore.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/BubbleGrid.h"
#include "game/social/AcceptedGiftRequests.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/FriendNames.h"
#include "tests/game/social/SocialTest.h"

namespace {

using Strings = std::vector<std::string>;

class GiftInboxTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        FacebookSharingHelper::updateFacebookSessionStatus("OPENED", "me", "Me");
        FriendNames::setData({"ana", "jorg", "sam"}, {"Ana", "J\xC3\xB6rg", "Sam"});
        // The lists of host calls compared below should hold only what the inbox causes, not
        // anything from this setup.
        host.calls.clear();
    }

    static void setLives(int lives)
    {
        PersistHelper::persistData(PersistKeys::kEnergyCount, std::to_string(lives), false, false);
    }
    // Writes the time under the same key that the helper reads. Negative seconds give a time ahead
    // of the clock.
    void lifeSentAgo(const std::string& friendId, std::int64_t seconds)
    {
        PersistHelper::persistData(FacebookSharingHelper::energyGiftSendTimeKeyForRecipient(friendId),
                                   std::to_string(kNow - seconds), false, false);
    }

    // One line per row: type, request id, sender, then the lock mark and the note. The types are 0
    // for lives, 1 for requests and 2 for moves. The note brings its own leading space, and it is
    // added for open rows too, so an unwanted note there would show up.
    static std::vector<std::string> describe(const std::vector<InboxRow>& rows)
    {
        std::vector<std::string> lines;
        for (const InboxRow& row : rows) {
            lines.push_back(std::to_string(row.type) + " " + row.requestId + " " + row.senderId +
                            (row.checkable ? "" : " locked") + row.note);
        }
        return lines;
    }
    static std::vector<InboxRow> checkable(const std::vector<InboxRow>& rows)
    {
        std::vector<InboxRow> ticked;
        for (const InboxRow& row : rows) {
            if (row.checkable) {
                ticked.push_back(row);
            }
        }
        return ticked;
    }
};

} // namespace

TEST_F(GiftInboxTest, LifeGiftsBeyondTheRoomUnderTheCapCannotBeTicked)
{
    struct Case {
        int lives;
        Strings rows;
    };
    // The cap is 5 lives. With 3 there is room for two, so r1 and r2 stay open and r3 and r4 are
    // locked; with 5 nothing fits; with 0 there is room for five and all four are open.
    const Case cases[] = {
        {3, {"0 r1 ana", "0 r2 jorg", "0 r3 sam locked (energy full)", "0 r4 ana locked (energy full)"}},
        {5,
         {"0 r1 ana locked (energy full)", "0 r2 jorg locked (energy full)", "0 r3 sam locked (energy full)",
          "0 r4 ana locked (energy full)"}},
        {0, {"0 r1 ana", "0 r2 jorg", "0 r3 sam", "0 r4 ana"}},
    };
    // Ana sends two of the four: room is used up per gift, not per sender. The gifts are set once,
    // as rows() reads the lives anew for each case.
    GiftInbox::setEnergyGiftsData({"r1", "r2", "r3", "r4"}, {"ana", "jorg", "sam", "ana"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        setLives(c.lives);
        EXPECT_EQ(describe(GiftInbox::rows()), c.rows);
    }
}

TEST_F(GiftInboxTest, RowsListLivesThenRequestsThenMovesWithTheLockedOnesLast)
{
    // Four lives leave room for one gift. It goes to g1 although g2 was delivered first, because
    // requests are ordered by id and not by arrival. The kinds are also delivered in reverse, so
    // their order in the list cannot come from the calls.
    setLives(4);
    lifeSentAgo("jorg", 3600);
    GiftInbox::setMovesGiftsData({"m1"}, {"sam"});
    GiftInbox::setEnergyRequestsData({"q1", "q2"}, {"jorg", "ana"});
    GiftInbox::setEnergyGiftsData({"g2", "g1"}, {"ana", "sam"});
    EXPECT_EQ(describe(GiftInbox::rows()), (Strings{"0 g1 sam", "1 q2 ana", "2 m1 sam", "0 g2 ana locked (energy full)",
                                                    "1 q1 jorg locked (gift sent)"}));
}

TEST_F(GiftInboxTest, ARowCarriesTheNamesAndTextsOfItsSender)
{
    setLives(1);
    FriendNames::setData({"jorgen"}, {"J\xC3\xB6rgen Åberg"});
    GiftInbox::setEnergyGiftsData({"g1", "g2"}, {"jorgen", "stranger"});
    const std::vector<InboxRow> rows = GiftInbox::rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].senderName, "J\xC3\xB6rgen Åberg");
    EXPECT_EQ(rows[0].receiverId, "me");
    EXPECT_EQ(rows[0].text.title, "You got a gift");
    EXPECT_EQ(rows[0].text.message, "J\xC3\xB6rgen Åberg gave you\n an energy!");
    // The long name pushes the text onto two lines, and the flag says so. The second row, with an
    // empty name, keeps the same sentence on one line.
    EXPECT_TRUE(rows[0].text.messageBroken);
    EXPECT_EQ(rows[0].text.icon, "iconLife.png");
    // A sender missing from the friends' names shows an empty name.
    EXPECT_EQ(rows[1].senderName, "");
    EXPECT_EQ(rows[1].text.message, " gave you an energy!");
}

TEST_F(GiftInboxTest, AcceptingCreditsWhatWasTickedAndTellsTheHost)
{
    setLives(3);
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    GiftInbox::setEnergyRequestsData({"q1"}, {"jorg"});
    GiftInbox::setMovesGiftsData({"m1", "m2"}, {"sam", "ana"});
    const int moves = BoostInventory::getCount(BubbleGrid::ExtraAmmo);
    // Being ticked simply means being in the list passed to accept(). The rows come as g1, q1, m1,
    // m2, so dropping the last one leaves m2 unticked.
    std::vector<InboxRow> rows = GiftInbox::rows();
    rows.pop_back(); // m2 stays unticked

    const InboxAcceptance done = GiftInbox::accept(rows);
    EXPECT_EQ(done.livesAdded, 1);
    EXPECT_EQ(done.movesAdded, 1);
    EXPECT_EQ(done.requestsAnswered, 1);
    EXPECT_EQ(done.rowsSkipped, 0);
    EXPECT_EQ(Economy::getEnergyCount(), 4);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::ExtraAmmo), moves + 1);
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("jorg"));
    // The host hears of each accepted row in row order, and nothing about m2.
    EXPECT_EQ(host.calls,
              (std::vector<HostCall>{
                  {"useEnergyGift", {"g1"}}, {"acceptEnergyRequest", {"q1", "jorg"}}, {"useMovesGift", {"m1"}}}));
    EXPECT_EQ(describe(GiftInbox::rows()), (Strings{"2 m2 ana"}));
}

TEST_F(GiftInboxTest, AGiftAcceptedWhenLivesBecameFullMeanwhileStaysInTheInbox)
{
    setLives(4);
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    // The row is made while there is room for one life and is therefore open; the lives fill up
    // afterwards, as they could while the inbox is on screen.
    const std::vector<InboxRow> rows = GiftInbox::rows();
    setLives(5);
    const InboxAcceptance done = GiftInbox::accept(rows);
    EXPECT_EQ(done.livesAdded, 0);
    // Skipped and not used up: the gift is still there and the host was not told, so it can be
    // accepted once there is room.
    EXPECT_EQ(done.rowsSkipped, 1);
    EXPECT_EQ(GiftInbox::energyGifts().size(), 1u);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(GiftInboxTest, TwoRequestsFromOneFriendAreAnsweredOncePerDay)
{
    GiftInbox::setEnergyRequestsData({"q1", "q2"}, {"ana", "ana"});
    const std::vector<InboxRow> rows = GiftInbox::rows();
    ASSERT_EQ(rows.size(), 2u);
    // Both are open because rows() looks only at the stored send time, and Ana has none yet.
    EXPECT_TRUE(rows[0].checkable && rows[1].checkable);
    // Both ticked: the first sends the day's life, the check is made again for the second.
    const InboxAcceptance done = GiftInbox::accept(rows);
    EXPECT_EQ(done.requestsAnswered, 1);
    EXPECT_EQ(done.rowsSkipped, 1);
    EXPECT_EQ(host.calls, (std::vector<HostCall>{{"acceptEnergyRequest", {"q1", "ana"}}}));
    EXPECT_EQ(describe(GiftInbox::rows()), (Strings{"1 q2 ana locked (gift sent)"}));
}

TEST_F(GiftInboxTest, TwoLivesFromOneFriendAreTwoLives)
{
    setLives(1);
    GiftInbox::setEnergyGiftsData({"g1", "g2"}, {"ana", "ana"});
    // The once-a-day rule limits lives sent, not lives received, so two gifts from the same friend
    // both count: 1 + 2 = 3.
    EXPECT_EQ(GiftInbox::accept(GiftInbox::rows()).livesAdded, 2);
    EXPECT_EQ(Economy::getEnergyCount(), 3);
}

TEST_F(GiftInboxTest, TheOnceADayRuleCountsTimesFromTheClock)
{
    struct Case {
        const char* name;
        std::int64_t secondsAgo;
        bool checkable;
    };
    // A time slightly ahead of the clock still counts as today, but one two days ahead does not.
    // Otherwise a clock that was once set far forward would keep the friend locked until the real
    // time caught up.
    const Case cases[] = {
        {"23 hours ago", 23 * 3600, false},           {"25 hours ago", 25 * 3600, true},
        {"just under a day", 86399, false},           {"exactly a day", 86400, true},
        {"an hour ahead of the clock", -3600, false}, {"two days ahead of the clock", -2 * 86400, true},
    };
    GiftInbox::setEnergyRequestsData({"q1"}, {"ana"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lifeSentAgo("ana", c.secondsAgo);
        EXPECT_EQ(GiftInbox::rows().at(0).checkable, c.checkable);
        // The row and the helper must agree in every case, since both answer the same question
        // from the same stored time.
        EXPECT_EQ(FacebookSharingHelper::alreadySentEnergyGiftToday("ana"), !c.checkable);
    }
}

TEST_F(GiftInboxTest, AnAcceptedRequestDeliveredAgainIsNeverCreditedAgain)
{
    setLives(1);
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    GiftInbox::setMovesGiftsData({"m1"}, {"ana"});
    const std::vector<InboxRow> rows = GiftInbox::rows();
    GiftInbox::accept(rows);
    const int moves = BoostInventory::getCount(BubbleGrid::ExtraAmmo);
    host.calls.clear();

    // The host delivers both again, this run and after a restart; an old list of rows is ticked again.
    GiftInbox::setEnergyGiftsData({"g1", "g3"}, {"ana", "sam"});
    GiftInbox::setMovesGiftsData({"m1"}, {"ana"});
    // The known ids g1 and m1 never reach the list; only g3 is new. The host is told again that
    // the two were used, as it evidently still holds them.
    EXPECT_EQ(describe(GiftInbox::rows()), (Strings{"0 g3 sam"}));
    EXPECT_EQ(host.calls, (std::vector<HostCall>{{"useEnergyGift", {"g1"}}, {"useMovesGift", {"m1"}}}));
    GiftInbox::clear();
    // Opens the same database file again, as a restart would. With the inbox cleared as well, only
    // what was written to the store can still recognise g1.
    zen::KeyValueStore::resetShared(scratch.path("settings.sqlite"));
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    EXPECT_FALSE(GiftInbox::haveData());
    // These rows are from before the first acceptance and still look open. Both are refused, so
    // lives stay at 1 + 1 = 2 and moves are unchanged.
    EXPECT_EQ(GiftInbox::accept(rows).rowsSkipped, 2);
    EXPECT_EQ(Economy::getEnergyCount(), 2);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::ExtraAmmo), moves);

    // Remembered for a few days only.
    clock->setWallSeconds(kNow + 5 * 86400);
    GiftInbox::setEnergyGiftsData({"g1"}, {"ana"});
    EXPECT_TRUE(GiftInbox::haveData());
}

TEST_F(GiftInboxTest, ListsFromTheHostAreReadUpToTheShorterAndLaterSendersReplaceEarlierOnes)
{
    // g2 has no sender and is dropped. In the next call the extra sender, jorg, is ignored. The
    // third gives g1 a new sender, and the empty delivery removes nothing: deliveries add to what
    // is there, and only clear() empties it.
    GiftInbox::setEnergyGiftsData({"g1", "g2"}, {"ana"});
    GiftInbox::setEnergyGiftsData({"g3"}, {"sam", "jorg"});
    GiftInbox::setEnergyGiftsData({"g1"}, {"jorg"});
    GiftInbox::setEnergyGiftsData({}, {});
    EXPECT_EQ(GiftInbox::energyGifts(), (GiftInbox::Requests{{"g1", "jorg"}, {"g3", "sam"}}));
    EXPECT_TRUE(GiftInbox::haveData());
    GiftInbox::clear();
    EXPECT_FALSE(GiftInbox::haveData());
}

TEST_F(GiftInboxTest, IdsWithControlCharactersAreRememberedAndReportedWhole)
{
    // The explicit length matters: built from the literal alone, the string would end at the zero
    // byte.
    const std::string withNul("m\0x", 3);
    const std::string withTab = "m\t1%";
    GiftInbox::setMovesGiftsData({withNul, withTab}, {"ana", "sam"});
    const int moves = BoostInventory::getCount(BubbleGrid::ExtraAmmo);
    EXPECT_EQ(GiftInbox::accept(GiftInbox::rows()).movesAdded, 2);
    EXPECT_EQ(host.calls, (std::vector<HostCall>{{"useMovesGift", {withNul}}, {"useMovesGift", {withTab}}}));
    EXPECT_TRUE(AcceptedGiftRequests::contains(withNul));
    // Would be true if the id had been cut at its zero byte on the way into the store.
    EXPECT_FALSE(AcceptedGiftRequests::contains("m"));
    // Delivered again: not credited, only reported used once more.
    GiftInbox::setMovesGiftsData({withNul, withTab}, {"ana", "sam"});
    EXPECT_FALSE(GiftInbox::haveData());
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::ExtraAmmo), moves + 2);
}

TEST_F(GiftInboxTest, TheMemoryOfAcceptedIdsForgetsTheEarliestAcceptedEvenWithinOneSecond)
{
    for (std::size_t i = 0; i < AcceptedGiftRequests::kCapacity; ++i) {
        ASSERT_TRUE(AcceptedGiftRequests::remember("old" + std::to_string(i)));
    }
    // Accepted in the same second as all the others: the earliest accepted go, never the newest.
    ASSERT_TRUE(AcceptedGiftRequests::remember("a-newest"));
    ASSERT_TRUE(AcceptedGiftRequests::remember("b-newest"));
    EXPECT_TRUE(AcceptedGiftRequests::contains("a-newest"));
    EXPECT_TRUE(AcceptedGiftRequests::contains("b-newest"));
    EXPECT_FALSE(AcceptedGiftRequests::contains("old0"));
    EXPECT_FALSE(AcceptedGiftRequests::contains("old1"));
    EXPECT_TRUE(AcceptedGiftRequests::contains("old2"));
}

TEST_F(GiftInboxTest, AGiftIsRememberedInTheSameTransactionAsItsCredit)
{
    GiftInbox::setMovesGiftsData({"m1"}, {"ana"});
    const int moves = BoostInventory::getCount(BubbleGrid::ExtraAmmo);
    // Another program holds the store: neither the credit nor the memory is written, the gift stays.
    zen::KeyValueStore::shared().setBusyTimeout(0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(scratch.path("settings.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The moves and the memory of the id must be written together or not at all. A credit without
    // the memory could be collected again on the next delivery; a memory without the credit would
    // lose the gift.
    EXPECT_EQ(GiftInbox::accept(GiftInbox::rows()).movesAdded, 0);
    // The lock is released before the checks, so that they read what is really in the store.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::ExtraAmmo), moves);
    EXPECT_FALSE(AcceptedGiftRequests::contains("m1"));
    EXPECT_TRUE(host.calls.empty());
    // The same gift goes through on the second try, which shows that the failed one left it in the
    // inbox.
    EXPECT_EQ(GiftInbox::accept(GiftInbox::rows()).movesAdded, 1);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::ExtraAmmo), moves + 1);
}
