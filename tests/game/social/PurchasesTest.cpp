/*
 * Follows a purchase from the request to the host, through failure, retry and cancellation, to the
 * credit in the player's balances. The fixture puts a recording host and a recording scene around
 * the economy, so a test reads the outcome as balances, host calls and scene events. The later
 * tests cover deliveries that are repeated or cut short: a second SQLite connection locks the
 * player's store to make a credit fail, and the credit journal's entries and markers show whether
 * the same delivery may still pay.
 */
#include "game/social/Purchases.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/CurrencyInfo.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoreProducts.h"
#include "game/social/CreditJournal.h"
#include "game/social/FlurryHelper.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/game/social/SocialTest.h"

namespace {

using Calls = std::vector<HostCall>;

// Tests start from the balances Economy::initialize() gives a fresh store, 50 gems and 2000 coins;
// the sums expected below build on these.
class PurchasesTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        Purchases::reset();
        Economy::initialize();
        // Drops whatever the set-up itself sent to the host, so a test can compare the whole list
        // of calls.
        host.calls.clear();
    }
    void TearDown() override
    {
        Purchases::reset();
        SocialTest::TearDown();
    }

    // The analytics events the host was given, as "name|parameters".
    std::vector<std::string> events() const
    {
        std::vector<std::string> out;
        for (const HostCall& call : host.calls) {
            if (call.operation == "flurryEvent") {
                // An event without parameters ends in the bar, as in "dollar spent|".
                out.push_back(call.texts[0] + "|" + call.texts[1]);
            }
        }
        return out;
    }
    // Builds the events expected for one credit: the completed event, then one more event per
    // dollar. 130 gems at 5 dollars give six entries; 0 dollars leave just the first.
    static std::vector<std::string> completed(const std::string& count, const std::string& type, int dollars)
    {
        std::vector<std::string> out{"in app purchase completed|currency count," + count + ",currency type," + type};
        out.insert(out.end(), static_cast<std::size_t>(dollars), "dollar spent|");
        return out;
    }
};

} // namespace

TEST_F(PurchasesTest, EachPackIsCreditedAndReportedWithItsDollars)
{
    struct Case {
        CurrencyInfo::CurrencyType type;
        int count;
        int dollars;
    };
    const Case cases[] = {
        {CurrencyInfo::HardCurrency, 50, 2},      {CurrencyInfo::HardCurrency, 130, 5},
        {CurrencyInfo::HardCurrency, 275, 10},    {CurrencyInfo::HardCurrency, 625, 20},
        {CurrencyInfo::HardCurrency, 1600, 50},   {CurrencyInfo::SoftCurrency, 16000, 2},
        {CurrencyInfo::SoftCurrency, 42000, 5},   {CurrencyInfo::SoftCurrency, 88000, 10},
        {CurrencyInfo::SoftCurrency, 200000, 20}, {CurrencyInfo::SoftCurrency, 512000, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // events() reads the whole call list, so the previous pack's events have to go first.
        host.calls.clear();
        const int gems = Economy::getHardCurrencyCount();
        const int coins = Economy::getSoftCurrencyCount();
        const bool hard = c.type == CurrencyInfo::HardCurrency;
        if (hard) {
            Purchases::androidHardIABcomplete(c.count);
        } else {
            Purchases::androidSoftIABcomplete(c.count);
        }
        EXPECT_EQ(Economy::getHardCurrencyCount(), gems + (hard ? c.count : 0));
        EXPECT_EQ(Economy::getSoftCurrencyCount(), coins + (hard ? 0 : c.count));
        EXPECT_EQ(events(), completed(std::to_string(c.count), hard ? "gems" : "coins", c.dollars));
        // The scene's list is not cleared between the cases, so only its last entry belongs to
        // this pack. The type appears as its number: 1 for gems, 0 for coins.
        EXPECT_EQ(scene.events.back(),
                  "credited " + std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.count));
    }
}

TEST_F(PurchasesTest, TheStarterPackCreditsGemsThenCoinsThenSetsItsFlagAndCountsItsPriceOnce)
{
    Purchases::starterPackPurchased();
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + 200);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000 + 25000);
    EXPECT_TRUE(Economy::alreadyPurchasedStarterPack());
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kStarterPackBought), "47577057hdshflkjh");
    // The gems half is expected with 0 dollars and the coins half with 2, so the price is counted
    // once: four events in all, not two more for the gems.
    std::vector<std::string> expected = completed("200", "gems", 0);
    const std::vector<std::string> coins = completed("25000", "coins", 2);
    expected.insert(expected.end(), coins.begin(), coins.end());
    EXPECT_EQ(events(), expected);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"credited 1 200", "credited 0 25000"}));
}

TEST_F(PurchasesTest, TheFirstPurchaseIsRecordedWhenThePackIsCredited)
{
    EXPECT_FALSE(Economy::userHasCompletedFirstPurchase());
    Purchases::androidSoftIABcomplete(16000);
    EXPECT_TRUE(Economy::userHasCompletedFirstPurchase());
}

TEST_F(PurchasesTest, TheProductAskedForIsKeptForARetryUntilCreditedOrCancelled)
{
    ASSERT_TRUE(Purchases::requestPurchase({CurrencyInfo::HardCurrency, 130, 4, 499, false}));
    EXPECT_EQ(host.calls, (Calls{{"currencyPurchase", {"dadaza130gems"}}}));
    // A failure returns the product and still keeps it, which is what lets productIdToRetry()
    // supply it to the retry below.
    EXPECT_EQ(Purchases::purchaseFailed(), "dadaza130gems");
    EXPECT_EQ(events(), (std::vector<std::string>{"in app purchase failed|product ID,dadaza130gems"}));
    Purchases::retryPurchase(Purchases::productIdToRetry());
    EXPECT_EQ(host.calls.back(), (HostCall{"currencyPurchase", {"dadaza130gems"}}));

    // The credit ends the request, so a failure reported afterwards has no product to name.
    Purchases::androidHardIABcomplete(130);
    EXPECT_EQ(Purchases::productIdToRetry(), "");
    EXPECT_EQ(Purchases::purchaseFailed(), "");

    ASSERT_TRUE(Purchases::requestPurchase({CurrencyInfo::SoftCurrency, 42000, 5, 499, false}));
    host.calls.clear();
    Purchases::purchaseCancelled("dadaza42000coins");
    EXPECT_EQ(events(), (std::vector<std::string>{"in app purchase cancelled|product ID,dadaza42000coins"}));
    EXPECT_EQ(Purchases::productIdToRetry(), "");
}

TEST_F(PurchasesTest, APackNoProductGivesIsNotAskedFor)
{
    // No product matches 77 gems, so the request is refused before anything reaches the host or is
    // kept for a retry.
    EXPECT_FALSE(Purchases::requestPurchase({CurrencyInfo::HardCurrency, 77, 0, 99, false}));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Purchases::productIdToRetry(), "");
    // With the promo flag set, a hard currency pack selects the starter pack's product instead of
    // a plain gem pack.
    EXPECT_TRUE(Purchases::requestPurchase({CurrencyInfo::HardCurrency, 200, 300, 199, true}));
    EXPECT_EQ(host.calls, (Calls{{"currencyPurchase", {"playzrstarterpack"}}}));
}

TEST_F(PurchasesTest, TheExportedCreditsWaitForTheMainThreadAndIgnoreCountsBelowOne)
{
    giveUserHardCurrencyFromAndroidIAB(275);
    giveUserSoftCurrencyFromAndroidIAB(0);
    giveUserSoftCurrencyFromAndroidIAB(-16000);
    giveUserHardCurrencyFromAndroidIAB(-50);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    // One queued call for four exports: the counts 0, -16000 and -50 are dropped before they are
    // queued, not when the queue runs.
    EXPECT_EQ(zen::MainThreadQueue::shared().drain(), 1u);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 325);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000);
}

TEST_F(PurchasesTest, TapOnABuyButtonIsReported)
{
    Purchases::logTapBuyButton({CurrencyInfo::SoftCurrency, 88000, 10, 999, false});
    EXPECT_EQ(events(), (std::vector<std::string>{"tap buy button (any)|currency count,88000,currency type,coins"}));
}

TEST(FlurryHelper, ParametersGoOutAsKeysAndValuesInKeyOrder)
{
    EXPECT_EQ(FlurryHelper::parameterText({}), "");
    EXPECT_EQ(FlurryHelper::parameterText({{"level number", "12"}}), "level number,12");
    // Keys are sorted whatever order they were given in, and an empty value still gets its comma,
    // so the text keeps alternating between key and value.
    EXPECT_EQ(FlurryHelper::parameterText({{"b", "2"}, {"a", "1"}, {"c", ""}}), "a,1,b,2,c,");
}

namespace {

// Another program holding the player's store: every write fails at once until it lets go.
class StoreLock {
public:
    // The zero timeout makes the game's own connection give up at once instead of waiting. BEGIN
    // EXCLUSIVE takes the lock immediately, without a write of its own; it can be refused, so a
    // test has to check locked() before it relies on the failure.
    explicit StoreLock(const std::string& path)
    {
        zen::KeyValueStore::shared().setBusyTimeout(0);
        sqlite3_open(path.c_str(), &other_);
        locked_ = sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Ends the transaction before closing the connection, so the store accepts writes again as
    // soon as the scope is left.
    ~StoreLock()
    {
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
    }
    bool locked() const { return locked_; }

private:
    sqlite3* other_ = nullptr;
    bool locked_ = false;
};

} // namespace

TEST_F(PurchasesTest, AnOrderIsPaidOnceAndAcknowledgedOnlyAfterItsCreditIsStored)
{
    int acknowledged = 0;
    bool storeTakesAcknowledgement = true;
    // Plays the store's side: it counts the calls and answers with the flag's value at that
    // moment, because both variables are captured by reference.
    const auto acknowledge = [&] {
        ++acknowledged;
        return storeTakesAcknowledgement;
    };
    const std::string order = "order:ledger:7";

    // The player's store is locked at the credit: nothing paid, nothing acknowledged, nothing remembered.
    {
        StoreLock lock(scratch.path("settings.sqlite"));
        ASSERT_TRUE(lock.locked());
        Purchases::deliverOrder(order, "dadaza130gems", acknowledge);
    }
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    EXPECT_EQ(acknowledged, 0);
    EXPECT_FALSE(CreditJournal::isApplied(order));

    // Delivered again (the next start): paid; the store's ledger fails to take the acknowledgement.
    storeTakesAcknowledgement = false;
    Purchases::deliverOrder(order, "dadaza130gems", acknowledge);
    // 50 + 130. The refused acknowledgement does not take the credit back; the order stays marked
    // as applied, so the next delivery can tell that it was paid.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 180);
    EXPECT_EQ(acknowledged, 1);
    EXPECT_TRUE(CreditJournal::isApplied(order));

    // So it comes again: acknowledged without a second credit; a copy still in flight neither.
    storeTakesAcknowledgement = true;
    Purchases::deliverOrder(order, "dadaza130gems", acknowledge);
    Purchases::deliverOrder(order, "dadaza130gems", acknowledge);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 180);
    // One refused acknowledgement and two accepted ones: an order that is already paid is still
    // acknowledged whenever it is delivered.
    EXPECT_EQ(acknowledged, 3);
    EXPECT_TRUE(CreditJournal::isApplied(order));
    // Four deliveries leave one set of events: neither the failed credit nor the repeats are
    // reported as purchases.
    EXPECT_EQ(events(), completed("130", "gems", 5));
}

TEST_F(PurchasesTest, AJournaledPackIsPaidOnceWhateverWriteOfTheProtocolFails)
{
    const CreditJournal::Credit pack = Purchases::packCredit(CurrencyInfo::HardCurrency, 275);
    ASSERT_TRUE(CreditJournal::journal("host-1", pack));
    {
        StoreLock lock(scratch.path("settings.sqlite"));
        Purchases::deliverJournaled("host-1", pack, true);
    }
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    // The entry has to outlive the failed payment, because the next start finds the unpaid pack
    // through it.
    ASSERT_EQ(CreditJournal::entries().size(), 1u);

    // Paid, but the process died before the journal entry went: the entry and the marker are both there.
    ASSERT_EQ(CreditJournal::apply("host-1", pack), CreditJournal::Applied::Now);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 325);
    // Two starts in a row offer whatever the journal still holds; the balance has to stay at 50 +
    // 275 = 325 both times.
    for (int start = 0; start < 2; ++start) {
        for (const CreditJournal::Entry& entry : CreditJournal::entries()) {
            Purchases::deliverJournaled(entry.id, *entry.credit, true);
        }
    }
    // The queued call of the same delivery arrives after the start took care of it.
    Purchases::deliverJournaled("host-1", pack, true);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 325);
    EXPECT_TRUE(CreditJournal::entries().empty());
    // The marker is gone along with the entry, unlike that of a store order, which is still there
    // after its acknowledgement.
    EXPECT_FALSE(CreditJournal::isApplied("host-1"));
}

TEST_F(PurchasesTest, TheStarterPackIsNeverAskedOfTheStoreASecondTime)
{
    CurrencyInfo::CurrencyData starter;
    starter.type = CurrencyInfo::HardCurrency;
    starter.count = CurrencyInfo::promoPearlCount();
    starter.isPromo = true;
    ASSERT_TRUE(Purchases::requestPurchase(starter));
    // A second tap while the first is with the store.
    {
        zen::testing::LogCapture log;
        EXPECT_FALSE(Purchases::requestPurchase(starter));
        EXPECT_TRUE(log.contains("the starter pack is sold once"));
    }
    // The first failed: it may be asked for again.
    Purchases::purchaseFailed();
    EXPECT_TRUE(Purchases::requestPurchase(starter));
    Purchases::starterPackPurchased();
    EXPECT_TRUE(Economy::alreadyPurchasedStarterPack());
    host.calls.clear();
    EXPECT_FALSE(Purchases::requestPurchase(starter));
    // A retry takes a product id instead of a pack, so it is a second way to the store that has to
    // be closed once the pack is bought.
    Purchases::retryPurchase(kStarterPackProductId);
    for (const HostCall& call : host.calls) {
        EXPECT_NE(call.operation, "currencyPurchase");
    }
    // 50 + 200: one payment over the whole sequence of requests.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 250);
}
