// What the player keeps when a start, an action or a stored value goes wrong: first-start balances only where
// none is stored, an action whose commit fails taken back in the store and in memory (and never told to the
// cloud), lives for time away counted once, a plant earned stored at once, damaged plants and gardens.
#include <filesystem>
#include <string>

#include "engine/base/Base64.h"
#include "engine/io/KeyValueStore.h"
#include "game/base/HostBridge.h"
#include "game/meta/Economy.h"
#include "game/meta/EnergyTimer.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/ProgressTransaction.h"
#include "game/meta/StoredNumber.h"
#include "game/meta/TimedProgress.h"
#include "game/model/Level.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/game/base/RecordingHostBridge.h"
#include "tests/game/meta/ScratchPlayer.h"

using namespace PersistKeys;

namespace {

class ProgressDurabilityTest : public ScratchPlayer {
protected:
    void SetUp() override
    {
        ScratchPlayer::SetUp();
        HostBridge::install(&host);
    }
    void TearDown() override
    {
        HostBridge::reset();
        ScratchPlayer::TearDown();
    }

    static void store(const char* key, std::int64_t value)
    {
        PersistHelper::persistData(key, std::to_string(value), false, false);
    }

    // Another program holding the store's write lock: every commit of this one fails at once.
    struct LockedStore {
        explicit LockedStore(const std::string& path) : other(path), hold(other)
        {
            zen::KeyValueStore::shared().setBusyTimeout(0);
            other.set("someone-else", "x");
        }
        zen::KeyValueStore other;
        zen::KeyValueStore::Transaction hold;
    };

    // A new process on the same files, started as the game starts: the activation restores the timed values.
    void restart()
    {
        resetGameStatics();
        PersistHelper::reset();
        zen::KeyValueStore::resetShared(storePath());
        TimedProgress::restore();
    }

    RecordingHostBridge host;
};

TEST_F(ProgressDurabilityTest, FirstStartSetsOnlyTheBalancesThatAreAbsent)
{
    // A credit stored during the splash, and a lives value that does not read.
    store(kCoinCount, 44000);
    zen::KeyValueStore::shared().set(kEnergyCount, "%%");
    Economy::initialize();
    EXPECT_EQ(PersistHelper::getData(kCoinCount), "44000");
    EXPECT_EQ(PersistHelper::getData(kPearlCount), "50");
    EXPECT_EQ(zen::KeyValueStore::shared().get(kEnergyCount), "%%");
    Economy::initialize();
    EXPECT_EQ(PersistHelper::getData(kPearlCount), "50");
}

TEST_F(ProgressDurabilityTest, AnActionWhoseCommitFailsIsTakenBackInMemoryToo)
{
    Economy::initialize();
    MoneyPlants::addPlant(100, MoneyPlants::GoldenSeaweed);
    TimedProgress::save();
    host.calls.clear();
    {
        LockedStore locked(storePath());
        zen::testing::LogCapture log;
        Economy::levelCompleted(1, 3, false);
    }
    EXPECT_EQ(MoneyPlants::plantCount(), 1) << "the plant of the failed win is gone from memory too";
    zen::KeyValueStore::resetShared();
    reopenApp();
    EXPECT_EQ(MoneyPlants::plantCount(), 1);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    EXPECT_FALSE(Level::alreadyCompletedLevelWithThreeStars(1));
}

TEST_F(ProgressDurabilityTest, TheCloudHearsOfAnActionOnlyOnceItIsStored)
{
    {
        ProgressTransaction action;
        PersistHelper::persistData(kHighestUnlockedLevel, "7");
        Level::updateHighScoreForLevel(3, 900);
        EXPECT_TRUE(host.calls.empty());
        ASSERT_TRUE(action.commit());
    }
    EXPECT_FALSE(host.calls.empty());
    host.calls.clear();
    {
        ProgressTransaction dropped;
        PersistHelper::persistData(kHighestUnlockedLevel, "8");
    }
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(PersistHelper::getData(kHighestUnlockedLevel), "7");
}

TEST_F(ProgressDurabilityTest, LivesForTimeAwayAreCountedOnceHoweverOftenTheAppRestarts)
{
    Economy::initialize();
    store(kEnergyCount, 1);
    store(kEnergyTimerSecondsLeft, 600);
    store(kAppCloseTime, kStartTime);
    clock->setWallSeconds(kStartTime + 700);
    // Killed after each start, before any trip to the background: four starts 20 s apart.
    for (int start = 0; start < 4; ++start) {
        restart();
        clock->advance(20);
    }
    EXPECT_EQ(Economy::getEnergyCount(), 2);
    EXPECT_EQ(PersistHelper::getData(kAppCloseTime), std::to_string(kStartTime + 700));
}

TEST_F(ProgressDurabilityTest, APlantEarnedIsStoredAtOnce)
{
    Economy::initialize();
    const int id = Economy::levelCompleted(4, 1, false).at(kRewardsKeyMoneyPlantID);
    // The app dies before it goes to the background.
    zen::KeyValueStore::resetShared();
    reopenApp();
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(id).id, id);
}

TEST_F(ProgressDurabilityTest, APlantStoredWithCoinsBelowZeroGivesNone)
{
    const std::string garden = "<plist version=\"1.0\"><dict><key>7</key><dict><key>4hjfs90hjfsdfsd</key>"
                               "<integer>-5000</integer><key>0jklnmjk7hhjk</key><integer>0</integer>"
                               "<key>uejsd9fn4vibhdnslcifh</key><integer>0</integer></dict></dict></plist>";
    PersistHelper::persistData(kMoneyPlants, garden, false, false);
    MoneyPlants::loadPersistedPlants();
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(7).coins, 0);
}

TEST_F(ProgressDurabilityTest, AGardenIsReadFromTheStoreWhenItsScratchFileCannotBeWritten)
{
    MoneyPlants::addPlant(100, MoneyPlants::GoldenSeaweed);
    MoneyPlants::addPlant(200, MoneyPlants::GoldenCoral);
    TimedProgress::save();
    std::filesystem::create_directories(folder / "kjfsd78953h98043.plist");
    MoneyPlants::clear();
    MoneyPlants::loadPersistedPlants();
    EXPECT_EQ(MoneyPlants::plantCount(), 2);
}

TEST_F(ProgressDurabilityTest, AGardenThatDoesNotReadIsNeverSavedOver)
{
    const std::string damaged = "not a garden";
    zen::KeyValueStore::shared().set(kMoneyPlants, zen::base64::encode(PersistHelper::padding(kMoneyPlants) + damaged));
    const std::optional<std::string> stored = zen::KeyValueStore::shared().get(kMoneyPlants);
    zen::testing::LogCapture log;
    MoneyPlants::loadPersistedPlants();
    EXPECT_TRUE(log.contains(kMoneyPlants));
    MoneyPlants::addPlant(100, MoneyPlants::GoldenSeaweed);
    EXPECT_FALSE(MoneyPlants::persistPlants());
    TimedProgress::save();
    EXPECT_EQ(zen::KeyValueStore::shared().get(kMoneyPlants), stored);
}

TEST_F(ProgressDurabilityTest, ADamagedCountIsKeptAsideWhenTheNextChangeStoresOverIt)
{
    zen::KeyValueStore::shared().set(kCoinCount, "%%damaged%%");
    zen::testing::LogCapture log;
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 0);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 0);
    EXPECT_EQ(log.lines.size(), 1u) << "logged once";
    Economy::incrementSoftCurrencyCount(150);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 150);
    EXPECT_EQ(zen::KeyValueStore::shared().get(std::string(kCoinCount) + ".unreadable-" + std::to_string(kStartTime)),
              "%%damaged%%");
}

} // namespace
