/*
 * Drives a store that writes orders to an SQLite ledger, settles them by its mode and reports them
 * through a callback until they are acknowledged. The fixture opens stores on one ledger path in a
 * scratch folder, so a second store, or a plain SqliteFile, finds what an earlier one left there.
 * Reported orders are copied into a list behind a mutex, and a flag decides whether the callback
 * acknowledges them. The tests place orders, wait until the store has settled, then compare the
 * list with the ledger. Several first put rows, triggers or garbage bytes into the file, to stage
 * an earlier run, a failing write or damage.
 */
#include "app/host/StoreService.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host/SqliteFile.h"
#include "game/meta/StoreProducts.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/engine/io/ScratchFolder.h"

namespace {

using Outcome = StoreService::Outcome;

// Stores are locals of the test bodies, so they are destroyed before the fixture members that
// their callbacks reach through `this`.
class StoreServiceTest : public ::testing::Test {
protected:
    // The clock is fixed, so a name made from the time can be checked exactly. The callback keeps
    // a raw pointer, which stays right when the unique_ptr is returned, because the store itself
    // does not move.
    std::unique_ptr<StoreService> openStore(StoreService::Mode mode = StoreService::Mode::Complete)
    {
        auto store = std::make_unique<StoreService>(ledger, mode, [] { return std::int64_t{1'700'000'000}; });
        // As the game does once it has recorded what it was told.
        StoreService* raw = store.get();
        EXPECT_TRUE(store->start([this, raw](const StoreService::Order& order) {
            {
                // The lock covers the append alone: acknowledging runs with the mutex free, so
                // calls() does not wait for the ledger.
                std::lock_guard lock(mutex);
                calledBack.push_back(order);
            }
            if (acknowledging) {
                raw->acknowledge(order.id);
            }
        }));
        return store;
    }
    // Returns a copy made under the lock, so callbacks may go on arriving while a test looks at
    // it. An expression such as calls()[0] reads from a temporary: copy out what must outlive the
    // statement.
    std::vector<StoreService::Order> calls()
    {
        std::lock_guard lock(mutex);
        return calledBack;
    }

    zen::testing::ScratchFolder scratch;
    // Initialised from `scratch`, which therefore has to be declared before it.
    const std::string ledger = scratch.path("store-ledger.sqlite");
    std::mutex mutex;
    std::vector<StoreService::Order> calledBack;
    // Atomic because a test sets it and the callback reads it without taking the mutex.
    std::atomic<bool> acknowledging = true;
};

} // namespace

TEST_F(StoreServiceTest, EveryOrderIsRecordedAndCalledBackOnceWithTheOutcomeOfTheMode)
{
    struct Case {
        StoreService::Mode mode;
        Outcome outcome;
    };
    const Case cases[] = {{StoreService::Mode::Complete, Outcome::Completed},
                          {StoreService::Mode::Fail, Outcome::Failed},
                          {StoreService::Mode::Cancel, Outcome::Cancelled}};
    // Each mode needs an empty ledger: without the removal the second pass would find four rows
    // where two are expected. The store of the pass before is already destroyed here, so the list
    // can be cleared without the lock.
    for (const Case& c : cases) {
        SCOPED_TRACE(StoreService::outcomeName(c.outcome));
        std::filesystem::remove_all(scratch.path());
        calledBack.clear();
        auto store = openStore(c.mode);
        const std::int64_t first = store->placeOrder("dadaza275gems");
        const std::int64_t second = store->placeOrder("dadaza275gems");
        // Ordering the same product twice makes two orders with ids of their own, not one order
        // repeated.
        EXPECT_NE(first, second);
        store->waitUntilSettled();
        store->stop();
        ASSERT_EQ(calls().size(), 2u);
        for (const StoreService::Order& order : calls()) {
            EXPECT_EQ(order.productId, "dadaza275gems");
            EXPECT_EQ(order.outcome, c.outcome);
        }
        // The ledger can still be read after stop(), which lets the rows be compared with the
        // calls once no more are expected.
        const std::vector<StoreService::Order> recorded = store->ledger();
        ASSERT_EQ(recorded.size(), 2u);
        EXPECT_EQ(recorded[0].price, "US$9.99");
        EXPECT_EQ(recorded[0].outcome, c.outcome);
        EXPECT_TRUE(recorded[0].calledBack && recorded[1].calledBack);
    }
}

// The mode is Complete, yet the order fails: the product decides here, not the mode. The order
// still gets a ledger row.
TEST_F(StoreServiceTest, AnUnknownProductIsRecordedAndFails)
{
    auto store = openStore();
    store->placeOrder("freegems");
    store->waitUntilSettled();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].outcome, Outcome::Failed);
    EXPECT_EQ(store->ledger().at(0).productId, "freegems");
}

TEST_F(StoreServiceTest, OrdersAnEarlierRunDidNotCallBackForAreSettledAtTheNextStartOnce)
{
    {
        // What a run that ended abruptly leaves: one order taken, one settled but not called back for, one done.
        StoreService earlier(ledger, StoreService::Mode::Complete, [] { return std::int64_t{5}; });
        // The store above is constructed but not started: that creates the table the inserts need
        // without settling anything.
        SqliteFile file(ledger);
        for (const char* row :
             {"('dadaza50gems', 'US$1.99', 'open', 1, NULL, 0)", "('dadaza130gems', 'US$4.99', 'cancelled', 2, 3, 0)",
              "('dadaza625gems', 'US$19.99', 'completed', 4, 5, 1)"}) {
            ASSERT_TRUE(file.exec(std::string("INSERT INTO orders (product, price, outcome, placed, settled, "
                                              "called_back) VALUES ") +
                                  row));
        }
    }
    // The open row is settled by this store's mode and becomes Completed. The cancelled row keeps
    // its outcome although the mode is Complete, and the third, with called_back at 1, is not
    // reported: two calls, in the order of the rows.
    auto store = openStore(StoreService::Mode::Complete);
    store->waitUntilSettled();
    store->stop();
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].productId, "dadaza50gems");
    EXPECT_EQ(calls()[0].outcome, Outcome::Completed);
    EXPECT_EQ(calls()[1].productId, "dadaza130gems");
    EXPECT_EQ(calls()[1].outcome, Outcome::Cancelled);

    calledBack.clear();
    // A third start on the same file has nothing to report, since the callback acknowledged both
    // orders during the second.
    auto again = openStore();
    again->waitUntilSettled();
    EXPECT_TRUE(calls().empty());
    for (const StoreService::Order& order : again->ledger()) {
        EXPECT_TRUE(order.calledBack) << order.productId;
    }
}

TEST_F(StoreServiceTest, AStoppedStoreTakesNoOrder)
{
    auto store = openStore();
    store->stop();
    // An id of 0 means the order was refused, and the empty ledger below shows that no row was
    // written for it.
    EXPECT_EQ(store->placeOrder("dadaza50gems"), 0);
    EXPECT_TRUE(store->ledger().empty());
    // Constructed but not started, a store refuses orders in the same way as a stopped one.
    StoreService never(ledger, StoreService::Mode::Complete, [] { return std::int64_t{0}; });
    EXPECT_EQ(never.placeOrder("dadaza50gems"), 0);
}

TEST_F(StoreServiceTest, EveryProductTheGameSellsHasAPrice)
{
    std::map<std::string, std::string> prices;
    for (const StoreService::Product& product : StoreService::products()) {
        prices[product.id] = product.price;
    }
    for (const auto& table : {getAndroidHCInfo(), getAndroidSCInfo()}) {
        for (const auto& [id, amount] : table) {
            // Indexing the map adds an empty string for an id it lacks, so a product missing from
            // the store and one with an empty price both fail here.
            EXPECT_FALSE(prices[id].empty()) << id;
        }
    }
    EXPECT_EQ(prices["dadaza50gems"], "US$1.99");
    EXPECT_EQ(prices["dadaza512000coins"], "US$49.99");
    EXPECT_EQ(prices["playzrstarterpack"], "US$1.99");
}

// The match is case-sensitive, and unknown or empty text gives no mode at all rather than a
// default one.
TEST(StoreServiceMode, ReadFromItsName)
{
    EXPECT_EQ(StoreService::modeFromText("complete"), StoreService::Mode::Complete);
    EXPECT_EQ(StoreService::modeFromText("fail"), StoreService::Mode::Fail);
    EXPECT_EQ(StoreService::modeFromText("cancel"), StoreService::Mode::Cancel);
    EXPECT_EQ(StoreService::modeFromText("Fail"), std::nullopt);
    EXPECT_EQ(StoreService::modeFromText(""), std::nullopt);
}

TEST_F(StoreServiceTest, AnOrderIsCalledBackForUntilTheGameAcknowledgesIt)
{
    acknowledging = false;
    auto store = openStore();
    const std::int64_t id = store->placeOrder("dadaza50gems");
    store->waitUntilSettled();
    // Settled and idle differ: waitUntilSettled() returns once the order has its outcome and was
    // called back for, but the store is not idle while the acknowledgement is outstanding.
    EXPECT_FALSE(store->idle());
    store->stop();
    ASSERT_EQ(calls().size(), 1u);
    const std::string delivery = calls()[0].deliveryId;
    // The delivery id joins the ledger's id and the order's id, so it stays the same from one
    // start to the next as long as the ledger keeps its id.
    EXPECT_EQ(delivery, "order:" + store->ledgerId() + ":" + std::to_string(id));
    EXPECT_FALSE(store->ledger().at(0).calledBack);

    // The next start calls back for it again, under the same delivery id, without settling it again.
    calledBack.clear();
    acknowledging = true;
    // The mode is now Fail, so the Completed expected below can only come from the ledger, not
    // from a second settlement. The old store, stopped above, is destroyed by this assignment
    // after the new one has started.
    store = openStore(StoreService::Mode::Fail);
    store->waitUntilSettled();
    EXPECT_TRUE(store->idle());
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].deliveryId, delivery);
    EXPECT_EQ(calls()[0].outcome, Outcome::Completed);
    EXPECT_TRUE(store->ledger().at(0).calledBack);
}

TEST_F(StoreServiceTest, AnOrderWhoseSettlementCannotBeWrittenStaysOpenAndIsNotCalledBackFor)
{
    {
        StoreService earlier(ledger, StoreService::Mode::Complete, [] { return std::int64_t{5}; });
    }
    {
        // A full disk, as far as the ledger's updates go.
        SqliteFile file(ledger);
        // The trigger aborts updates but not inserts, so the order can still be placed and only
        // writing its outcome fails.
        ASSERT_TRUE(file.exec("CREATE TRIGGER full BEFORE UPDATE ON orders BEGIN SELECT RAISE(ABORT, 'disk full'); "
                              "END"));
    }
    auto store = openStore();
    store->placeOrder("dadaza130gems");
    store->waitUntilSettled();
    store->stop();
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(store->ledger().at(0).outcome, Outcome::Open);
    {
        SqliteFile file(ledger);
        ASSERT_TRUE(file.exec("DROP TRIGGER full"));
    }
    // With the trigger gone, the order left open is settled and called back for at this start.
    auto again = openStore();
    again->waitUntilSettled();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].outcome, Outcome::Completed);
}

TEST_F(StoreServiceTest, TwoStoresOnOneLedgerSettleAnOpenOrderOnce)
{
    {
        StoreService earlier(ledger, StoreService::Mode::Complete, [] { return std::int64_t{5}; });
        SqliteFile file(ledger);
        // The insert names neither settled nor called_back, so the row takes the table's defaults
        // for them.
        ASSERT_TRUE(file.exec("INSERT INTO orders (product, price, outcome, placed) VALUES ('dadaza50gems', "
                              "'US$1.99', 'open', 1)"));
    }
    // Without acknowledgements both stores have something to report. If the first could
    // acknowledge, the second might find the order done and only one call would arrive.
    acknowledging = false;
    // One completes, the other would cancel: whichever claims first decides, and both report that outcome.
    auto first = openStore(StoreService::Mode::Complete);
    auto second = openStore(StoreService::Mode::Cancel);
    first->waitUntilSettled();
    second->waitUntilSettled();
    ASSERT_EQ(calls().size(), 2u);
    // The test compares the two calls with each other and not with a fixed outcome, as either
    // store may claim the order first.
    EXPECT_EQ(calls()[0].outcome, calls()[1].outcome);
    EXPECT_EQ(calls()[0].deliveryId, calls()[1].deliveryId);
}

TEST_F(StoreServiceTest, AGarbageLedgerIsSetAsideAndAFreshOneTakesOrders)
{
    {
        std::ofstream garbage(ledger, std::ios::binary);
        // The braces close the file, and so flush it, before the store opens it.
        garbage << std::string(4096, '\x5a');
    }
    // The capture has to exist before the store is opened, as the messages are logged while it
    // opens.
    zen::testing::LogCapture log;
    auto store = openStore();
    EXPECT_TRUE(log.contains("the ledger was damaged"));
    EXPECT_TRUE(log.contains("could not be read"));
    // The suffix is the fixture clock's second, 1700000000.
    EXPECT_TRUE(std::filesystem::exists(ledger + ".damaged-1700000000"));
    store->placeOrder("dadaza50gems");
    store->waitUntilSettled();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].outcome, Outcome::Completed);
}

TEST_F(StoreServiceTest, TheUnacknowledgedOrdersOfADamagedLedgerAreKept)
{
    std::string ledgerId;
    {
        StoreService earlier(ledger, StoreService::Mode::Complete, [] { return std::int64_t{5}; });
        ledgerId = earlier.ledgerId();
        SqliteFile file(ledger);
        // In a fresh ledger these rows get the ids 1, 2 and 3. The first is already acknowledged,
        // so orders 2 and 3 are the two that must survive.
        ASSERT_TRUE(file.exec("INSERT INTO orders (product, price, outcome, placed, called_back) VALUES "
                              "('dadaza50gems', 'US$1.99', 'completed', 1, 1), ('dadaza130gems', 'US$4.99', "
                              "'completed', 2, 0), ('dadaza275gems', 'US$9.99', 'open', 3, 0)"));
        // An index repeats data the table holds, so its page can be ruined without losing an
        // order.
        ASSERT_TRUE(file.exec("CREATE INDEX byProduct ON orders (product)"));
    }
    // Damage SQLite's quick check notices but that leaves the orders readable: the index's page is garbage.
    std::int64_t indexPage = 0, pageSize = 0;
    {
        SqliteFile file(ledger);
        SqliteFile::Query root = file.query("SELECT rootpage FROM sqlite_schema WHERE name = 'byProduct'");
        ASSERT_TRUE(root.step());
        indexPage = root.number(0);
        SqliteFile::Query size = file.query("PRAGMA page_size");
        ASSERT_TRUE(size.step());
        pageSize = size.number(0);
    }
    {
        // Opening for both reading and writing keeps the content; for writing alone the file would
        // be cut to nothing.
        std::fstream bytes(ledger, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page 5 of 4096-byte pages would start at byte 4 * 4096 =
        // 16384.
        bytes.seekp((indexPage - 1) * pageSize);
        bytes << std::string(16, '\x7f');
    }
    zen::testing::LogCapture log;
    acknowledging = false;
    auto store = openStore();
    store->waitUntilSettled();
    EXPECT_TRUE(log.contains("with its 2 unacknowledged orders"));
    // The rescued orders keep the ledger's id as well as their own, so their delivery ids do not
    // change and the game can recognise one it has seen.
    EXPECT_EQ(store->ledgerId(), ledgerId);
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[0].deliveryId, "order:" + ledgerId + ":2");
    EXPECT_EQ(calls()[0].productId, "dadaza130gems");
    EXPECT_EQ(calls()[1].productId, "dadaza275gems");
}

TEST_F(StoreServiceTest, AnAcknowledgementTheLedgerCannotTakeIsReportedAndTheOrderComesAgain)
{
    acknowledging = false;
    auto store = openStore();
    const std::int64_t id = store->placeOrder("dadaza275gems");
    store->waitUntilSettled();
    {
        SqliteFile file(ledger);
        // Fires only for updates that set called_back. The order was settled before this point, so
        // just the acknowledgement fails.
        ASSERT_TRUE(file.exec("CREATE TRIGGER full BEFORE UPDATE OF called_back ON orders BEGIN SELECT RAISE(ABORT, "
                              "'disk full'); END"));
    }
    EXPECT_FALSE(store->acknowledge(id));
    store->stop();
    EXPECT_FALSE(store->ledger().at(0).calledBack);
    {
        SqliteFile file(ledger);
        ASSERT_TRUE(file.exec("DROP TRIGGER full"));
    }
    calledBack.clear();
    acknowledging = true;
    // The new store offers the same order again, and this time the callback's acknowledgement
    // reaches the ledger.
    auto again = openStore();
    again->waitUntilSettled();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].id, id);
    EXPECT_TRUE(again->ledger().at(0).calledBack);
}
