/*
 * Checks that balance changes made through Economy and BoostInventory come out of BalanceLedger in
 * order, each as a key with the old and the new balance, while recording is on.
 */
#include "game/meta/BalanceLedger.h"

#include <gtest/gtest.h>

#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistKeys.h"
#include "tests/game/meta/ScratchPlayer.h"

namespace {

class BalanceLedgerTest : public ScratchPlayer {
protected:
    void TearDown() override
    {
        // Recording outlives the fixture object, so it is switched off here before a later test
        // changes balances.
        BalanceLedger::reset();
        ScratchPlayer::TearDown();
    }
};

} // namespace

TEST_F(BalanceLedgerTest, EveryChargeAndCreditIsRecordedAsTheStoreClampsIt)
{
    Economy::initialize();
    Economy::incrementSoftCurrencyCount(5); // before recording starts: not recorded
    BalanceLedger::start();
    // A new player holds 50 gems, so the charge of 60 is recorded as 50 to 0, not as 50 to -10.
    Economy::decrementHardCurrencyCount(60);
    Economy::incrementEnergyCount(3); // lives are full: the clamp keeps five, no change to record
    BoostInventory::addBoosts(BubbleGrid::Rainbow, 2);
    BoostInventory::removeBoosts(BubbleGrid::Rainbow, 1);
    const std::vector<BalanceLedger::Entry> expected = {
        {PersistKeys::kPearlCount, 50, 0},
        {BoostInventory::persistKey(BubbleGrid::Rainbow), 0, 2},
        {BoostInventory::persistKey(BubbleGrid::Rainbow), 2, 1},
    };
    EXPECT_EQ(BalanceLedger::take(), expected);
    EXPECT_TRUE(BalanceLedger::take().empty()) << "taken entries are forgotten";

    BalanceLedger::reset();
    Economy::incrementSoftCurrencyCount(1);
    EXPECT_TRUE(BalanceLedger::take().empty()) << "off after reset";
}
