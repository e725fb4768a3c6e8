/*
 * Checks the journal that records credits on disk and the step that pays them out. An entry holds
 * either a known credit or a coupon code whose grant is not known yet, and it stays until it is
 * dropped by id. Paying is separate: apply adds a credit to the balances and leaves a marker under
 * its id, so a second call with that id pays nothing. Calling reset with the same path reopens the
 * file, which is how the tests prove that entries were really stored.
 */
#include "game/social/CreditJournal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/model/Level.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/game/social/SocialTest.h"

namespace {

class CreditJournalTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        // Sets the starting balances that the payment test builds on: 2500 coins after a credit of
        // 500 means a start of 2000.
        Economy::initialize();
    }
};

} // namespace

TEST_F(CreditJournalTest, EntriesSurviveAReopenInTheOrderTheyWereWritten)
{
    CreditJournal::Credit starter;
    starter.gems = 200;
    starter.coins = 25000;
    starter.starterPack = true;
    starter.purchase = true;
    ASSERT_TRUE(CreditJournal::journal("host-a", starter));
    ASSERT_TRUE(CreditJournal::journalCoupon("coupon:1234567", "1234567"));
    ASSERT_TRUE(CreditJournal::journal("host-b", CreditJournal::Credit{50, 0, 0, 0, false, true}));
    CreditJournal::reset(scratch.path("credit-journal.sqlite"));
    const std::vector<CreditJournal::Entry> entries = CreditJournal::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].id, "host-a");
    EXPECT_EQ(entries[0].credit, starter);
    EXPECT_EQ(entries[1].id, "coupon:1234567");
    // A coupon entry carries only its code, since the amounts are known only once the server has
    // answered.
    EXPECT_FALSE(entries[1].credit);
    EXPECT_EQ(entries[1].couponCode, "1234567");
    EXPECT_EQ(entries[2].id, "host-b");
    EXPECT_TRUE(CreditJournal::drop("host-a"));
    // Dropping an id that is already gone also succeeds and leaves the other two entries alone.
    EXPECT_TRUE(CreditJournal::drop("host-a"));
    EXPECT_EQ(CreditJournal::entries().size(), 2u);
}

TEST_F(CreditJournalTest, IdsThatCannotBeWrittenPlainlyAreRefusedAndDamagedEntriesSkipped)
{
    // Tabs separate an entry's fields and newlines end it, so an id holding either would break the
    // format. The length 3 is given because the literal would otherwise stop at its zero byte.
    for (const std::string& id : {std::string(), std::string("a\tb"), std::string("a\nb"), std::string("a\0b", 3)}) {
        EXPECT_FALSE(CreditJournal::journal(id, CreditJournal::Credit{50})) << id;
    }
    EXPECT_TRUE(CreditJournal::entries().empty());
    {
        // The inner scope closes this store before the journal reopens the file. The planted text
        // holds one good entry, then a non-numeric amount, a negative one, a line without tabs, a
        // coupon without a code and an unknown kind.
        zen::KeyValueStore journal(scratch.path("credit-journal.sqlite"));
        ASSERT_TRUE(journal.set("entries", "host-ok\tcredit\t50,0,0,0,0,1\nhost-bad\tcredit\t50,x\n"
                                           "host-negative\tcredit\t-50,0,0,0,0,1\nno tabs\nhost-coupon\tcoupon\t\n"
                                           "host-kind\tother\t50\n"));
    }
    CreditJournal::reset(scratch.path("credit-journal.sqlite"));
    zen::testing::LogCapture log;
    const std::vector<CreditJournal::Entry> entries = CreditJournal::entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].id, "host-ok");
    EXPECT_TRUE(log.contains("an unreadable entry skipped"));
}

TEST_F(CreditJournalTest, ACreditIsPaidWithItsMarkerOrNotAtAll)
{
    CreditJournal::Credit coupon;
    coupon.coins = 500;
    coupon.lives = 9;
    coupon.level = 900;
    // The second call must leave 2500 coins, not 3000. The 9 lives are cut to the maximum and
    // level 900 to the last level.
    EXPECT_EQ(CreditJournal::apply("coupon:5000020", coupon), CreditJournal::Applied::Now);
    EXPECT_EQ(CreditJournal::apply("coupon:5000020", coupon), CreditJournal::Applied::Already);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2500);
    EXPECT_EQ(Economy::getEnergyCount(), Economy::maxEnergyCount());
    EXPECT_EQ(Level::highestUnlockedLevel(), Level::kLastLevel);
    EXPECT_TRUE(CreditJournal::isApplied("coupon:5000020"));
    CreditJournal::forget("coupon:5000020");
    EXPECT_FALSE(CreditJournal::isApplied("coupon:5000020"));
}
