/*
 * Counts lives back up under a clock the tests move by hand, checking both ways to earn one:
 * second by second while the game runs, and in one step for time spent closed. Lives are written
 * straight to storage, time passes through tick or a changed wall clock, and the outcome is read
 * back from Economy and the remaining seconds. A recording listener shows which seconds were
 * announced.
 */
#include "game/meta/EnergyTimer.h"

#include <gtest/gtest.h>

#include "tests/game/meta/ScratchPlayer.h"

namespace {

class RecordingTimerListener : public IEnergyTimer {
public:
    void timerTicked(int seconds) override { ticks.push_back(seconds); }
    std::vector<int> ticks;
};

class EnergyTimerTest : public ScratchPlayer {
protected:
    void setLives(int lives) { PersistHelper::persistData(PersistKeys::kEnergyCount, std::to_string(lives)); }
    void tick(int times)
    {
        for (int i = 0; i < times; ++i) {
            // The clock moves before update, so tick(1799) is 1799 separate one-second updates and
            // not one long jump.
            clock->advance(1);
            EnergyTimer::update();
        }
    }
    RecordingTimerListener listener;
};

} // namespace

TEST_F(EnergyTimerTest, FullLivesKeepTheTimerAtThirtyMinutesWithoutNotice)
{
    Economy::initialize();
    EnergyTimer::setDelegate(&listener);
    tick(5);
    EXPECT_EQ(EnergyTimer::getRemainingSeconds(), 1800);
    EXPECT_TRUE(listener.ticks.empty());
}

TEST_F(EnergyTimerTest, EveryThirtyMinutesOfPlayGiveOneLife)
{
    Economy::initialize();
    setLives(3);
    EnergyTimer::setDelegate(&listener);
    // One tick short of a period the last notice is 1 and no life has come. The next tick
    // announces 0, adds the life and starts again at 1800, so the listener holds 1800 notices,
    // 1799 down to 0.
    tick(1799);
    EXPECT_EQ(Economy::getEnergyCount(), 3);
    EXPECT_EQ(listener.ticks.back(), 1);
    tick(1);
    EXPECT_EQ(listener.ticks.back(), 0);
    EXPECT_EQ(Economy::getEnergyCount(), 4);
    EXPECT_EQ(EnergyTimer::getRemainingSeconds(), 1800);
    EXPECT_EQ(listener.ticks.size(), 1800u);
}

TEST_F(EnergyTimerTest, ClosedTimeCountsTowardsTheNextLives)
{
    struct Case {
        int lives;
        int secondsLeft;
        std::int64_t closedFor;
        int livesAfter;
        int remainingAfter;
    };
    // In the row with 10 s left, 100 periods pass: the first life takes 10 s, the other 179990 s
    // are 99 periods and 1790 s, so 10 s remain although the lives stopped at five.
    const Case cases[] = {
        {4, 600, 100, 4, 500},
        {4, 600, 600, 5, 1800},
        {1, 600, 2500, 3, 1700}, // two lives; 100 s into the third period, 1700 s to go
        {4, 600, 2500, 5, 1700}, // the same two lives stop at five
        {0, 1800, 1800 * 3, 3, 1800},
        {0, 10, 1800 * 100, 5, 10},
        // The clock moved back a day: no life, and no wait longer than one period.
        {2, 600, -86400, 2, 1800},
        {2, 600, -100, 2, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lives " + std::to_string(c.lives) + ", " + std::to_string(c.secondsLeft) + " s left, closed " +
                     std::to_string(c.closedFor) + " s");
        setLives(c.lives);
        PersistHelper::persistData(PersistKeys::kEnergyTimerSecondsLeft, std::to_string(c.secondsLeft));
        EnergyTimer::reset();
        // Through update, as the game scene reaches the saved time.
        while (EnergyTimer::getRemainingSeconds() > c.secondsLeft) {
            // The clock stands still in this loop, so the countdown comes from the number of
            // update calls alone.
            EnergyTimer::update();
        }
        closeApp();
        clock->setWallSeconds(clock->wallSeconds() + c.closedFor);
        reopenApp();
        EXPECT_EQ(Economy::getEnergyCount(), c.livesAfter);
        EXPECT_EQ(EnergyTimer::getRemainingSeconds(), c.remainingAfter);
    }
}

TEST_F(EnergyTimerTest, SavingWithFullLivesStoresAWholePeriod)
{
    Economy::initialize();
    setLives(4);
    tick(100);
    EnergyTimer::persist();
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kEnergyTimerSecondsLeft), "1700");
    // The countdown still stands at 1700 here; the fifth life alone makes persist write 1800.
    setLives(5);
    EnergyTimer::persist();
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kEnergyTimerSecondsLeft), "1800");
}

TEST_F(EnergyTimerTest, NothingSavedOrADamagedSaveStartsAFreshPeriodWithoutLives)
{
    Economy::initialize();
    setLives(1);
    // 10000 s is more than five periods, so a bad save taken for a running countdown would show up
    // as extra lives.
    PersistHelper::persistData(PersistKeys::kAppCloseTime, std::to_string(clock->wallSeconds() - 10000));
    for (const char* saved : {"", "12x", "-5", "99999"}) {
        SCOPED_TRACE(saved);
        PersistHelper::persistData(PersistKeys::kEnergyTimerSecondsLeft, saved);
        EnergyTimer::setup();
        EXPECT_EQ(EnergyTimer::getRemainingSeconds(), 1800);
        EXPECT_EQ(Economy::getEnergyCount(), 1);
    }
}

TEST(EnergyTimerBound, RemainingTimeNeverAboveOnePeriod)
{
    EXPECT_EQ(EnergyTimer::boundedRemainingSeconds(5000), 1800);
    EXPECT_EQ(EnergyTimer::boundedRemainingSeconds(1800), 1800);
    EXPECT_EQ(EnergyTimer::boundedRemainingSeconds(17), 17);
}
