/*
 * Checks how the shot queue deals, replaces, reorders and reports its shots. Queue and grid are
 * shared static state, so the fixture resets the grid and registers a fresh recording delegate
 * before the test body runs. A typical test draws a grid from a text picture, fills the queue with
 * known shots, makes a call, and compares the queue and the recorded calls. Shots are listed front
 * first: the last element is the loaded shot, the one before it the reserve.
 */
#include "game/model/ShotQueue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "tests/game/meta/NotificationRecorder.h"
#include "tests/game/meta/ScratchPlayer.h"
#include "tests/game/meta/ScriptedRandom.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;
using Shots = std::vector<BubbleType>;
using KindSet = BubbleGrid::KindSet;
using BubbleGrid::Blue;
using BubbleGrid::Conie;
using BubbleGrid::Green;
using BubbleGrid::KarlBoom;
using BubbleGrid::Rainbow;
using BubbleGrid::Red;
using BubbleGrid::Yellow;

// Every call of the queue to its delegate, as text, in order.
class RecordingCannon : public ShotQueue::IShotQueue {
public:
    void boostReloadedFromUndoShot(BubbleType boost) override { record("reloaded", boost); }
    void shotQueueUpdated(ShotQueue::ShotQueueUpdateType update) override { record("updated", update); }
    void showBoostLoadAnimation(BubbleType boost) override { record("load", boost); }
    void showBoostUnloadAnimation(BubbleType boost) override { record("unload", boost); }
    void reshowLoadedFishWithDelay() override { calls.push_back("reshow"); }
    void updateCountLabel(bool mayWarn) override { record("count", mayWarn); }

    std::vector<std::string> calls;

private:
    // Enum values are written as their numbers: Conie reads as 20 and KarlBoom as 21 in the
    // expected strings, so renumbering them means changing those strings too.
    void record(const char* name, int value) { calls.push_back(std::string(name) + " " + std::to_string(value)); }
};

class ShotQueueTest : public ScratchPlayer {
protected:
    void SetUp() override
    {
        ScratchPlayer::SetUp();
        BubbleGrid::reset();
        ShotQueue::setDelegate(&cannon);
    }
    void TearDown() override
    {
        BubbleGrid::reset();
        ScratchPlayer::TearDown();
    }

    // Puts exactly these shots in the queue (front first), without a word to the cannon.
    static void fill(const Shots& shots)
    {
        ShotQueue::reset({}, {}, 0);
        // addShots inserts at the front, so walking backwards keeps the given order: for {Red,
        // Green}, Green goes in first and Red lands before it.
        for (auto shot = shots.rbegin(); shot != shots.rend(); ++shot) {
            // A set of one colour leaves nothing to chance, and the final false keeps the cannon
            // from being called.
            ShotQueue::addShots(1, KindSet{*shot}, {}, false);
        }
    }
    static void load(const std::string& picture) { BubbleGrid::resetGrid(gridtest::levelFromPicture(picture)); }
    static int longestRun(const Shots& shots)
    {
        int longest = 0;
        int run = 0;
        for (std::size_t i = 0; i < shots.size(); ++i) {
            // Restarts at 1 when the colour changes: {Red, Red, Blue} gives 1, 2, 1, so the
            // longest run is 2. No shots give 0.
            run = i > 0 && shots[i] == shots[i - 1] ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        return longest;
    }

    RecordingCannon cannon;
};

} // namespace

TEST_F(ShotQueueTest, PositionsOfAShortQueue)
{
    // AnyOccupied is the answer for a place that holds no shot.
    EXPECT_EQ(ShotQueue::getLoadedType(), BubbleGrid::AnyOccupied);
    EXPECT_EQ(ShotQueue::getReserveType(), BubbleGrid::AnyOccupied);
    fill({Green});
    EXPECT_EQ(ShotQueue::getLoadedType(), Green);
    EXPECT_EQ(ShotQueue::getReserveType(), BubbleGrid::AnyOccupied);
    fill({Red, Green, Blue});
    EXPECT_EQ(ShotQueue::getLoadedType(), Blue);
    EXPECT_EQ(ShotQueue::getReserveType(), Green);
    EXPECT_EQ(ShotQueue::getAdditionalReserveType(), Red);
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 3);
}

TEST_F(ShotQueueTest, TwoColoursComeRoundInPairs)
{
    const KindSet redAndBlue{Red, Blue};
    // Ten shots from two colours are five rounds of the colour bag, and a round deals both colours
    // once, in random order.
    ShotQueue::reset(redAndBlue, {}, 10);
    const Shots& shots = ShotQueue::getShots();
    ASSERT_EQ(shots.size(), 10u);
    for (std::size_t i = 0; i < shots.size(); i += 2) {
        EXPECT_NE(shots[i], shots[i + 1]) << "pair at " << i;
        EXPECT_TRUE(shots[i] == Red || shots[i] == Blue);
        EXPECT_TRUE(shots[i + 1] == Red || shots[i + 1] == Blue);
    }
    EXPECT_TRUE(cannon.calls.empty());
}

TEST_F(ShotQueueTest, TheColourBagCarriesItsLeftoverIntoTheNextLevel)
{
    const KindSet redAndBlue{Red, Blue};
    // Three shots use one full round and half of the next, so the colour that first[2] is not
    // stays in the bag.
    ShotQueue::reset(redAndBlue, {}, 3);
    const Shots first = ShotQueue::getShots();
    const BubbleType leftover = first[2] == Red ? Blue : Red;

    // The leftover comes out first, then a full round of the three colours in any order: 1 + 3
    // shots.
    ShotQueue::reset(KindSet{Red, Blue, Green}, {}, 4);
    const Shots& second = ShotQueue::getShots();
    EXPECT_EQ(second[0], leftover);
    EXPECT_EQ((std::set<int>{second[1], second[2], second[3]}), (std::set<int>{Red, Green, Blue}));

    // A leftover colour that the next level lacks is dropped from the bag.
    ShotQueue::reset(redAndBlue, {}, 1);
    ShotQueue::reset(KindSet{Yellow}, {}, 2);
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Yellow, Yellow}));
}

TEST_F(ShotQueueTest, RandomTypesComeFromTheGridOrAnyNormalColour)
{
    // One number for each of the four draws below, used in order; another draw in between would
    // shift the later results.
    zen::Random::installRules(std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{1, 5, 13, 2}));
    // Ordered {Red, Blue, Purple}: position 1 is Blue; goal kinds count, kinds above Purple in available do not.
    EXPECT_EQ(ShotQueue::randomType(KindSet{Red, BubbleGrid::GreyFish}, KindSet{Blue, BubbleGrid::Purple}), Blue);
    EXPECT_EQ(ShotQueue::randomType({}, {}), BubbleGrid::Purple);
    // A kind above Purple is dropped, which leaves nothing to pick from, so the draw falls back to
    // the normal colours.
    EXPECT_EQ(ShotQueue::randomType(KindSet{BubbleGrid::WhiteTrapped}, {}), BubbleGrid::Orange);
    // Both sets empty: cycleType draws any normal colour and leaves the bag alone.
    EXPECT_EQ(ShotQueue::cycleType({}, {}), Yellow);
}

TEST_F(ShotQueueTest, ShotsOfAColourThatLeftTheGridChangeExceptBoostShots)
{
    load(R"(
B B G G . . . . . . .
 . . . . . . . . . . .
)");
    fill({Red, Blue, Red, Red, Green});
    ShotQueue::pushBoostIntoQueueEnd(Rainbow);
    // Pushing the boost has already called the cannon; clearing that lets the last check show that
    // update makes no call.
    cannon.calls.clear();
    ShotQueue::update();
    const Shots& shots = ShotQueue::getShots();
    ASSERT_EQ(shots.size(), 6u);
    EXPECT_EQ(shots.back(), Rainbow);
    // Stops before the loaded boost. A replaced red may become either colour, so just membership
    // can be checked.
    for (std::size_t i = 0; i + 1 < shots.size(); ++i) {
        EXPECT_TRUE(shots[i] == Blue || shots[i] == Green) << i << ": " << shots[i];
    }
    EXPECT_EQ(shots[1], Blue);
    EXPECT_TRUE(cannon.calls.empty());
}

TEST_F(ShotQueueTest, RunsOfFourAreBrokenAtTheirFirstShot)
{
    // With just Red and Blue on the grid, a replaced blue can only turn red, so the expected
    // queues are exact.
    load(R"(
B B R R . . . . . . .
 . . . . . . . . . . .
)");
    struct Case {
        Shots before;
        Shots after;
    };
    // Three in a row are left alone, as the fourth case shows. With five, the block at 0 to 3 is
    // broken at 0 and the shot at 4 starts a new block that is too short to break; with eight, the
    // second block at 4 to 7 is full and is broken at 4.
    const Case cases[] = {
        {{Blue, Blue, Blue, Blue}, {Red, Blue, Blue, Blue}},
        // Five in a row keep a run of four after the one replacement.
        {{Blue, Blue, Blue, Blue, Blue}, {Red, Blue, Blue, Blue, Blue}},
        {{Red, Blue, Blue, Blue, Blue, Red}, {Red, Red, Blue, Blue, Blue, Red}},
        {{Blue, Blue, Blue, Red, Blue}, {Blue, Blue, Blue, Red, Blue}},
        // Eight in a row: each block of four loses its first shot.
        {Shots(8, Blue), {Red, Blue, Blue, Blue, Red, Blue, Blue, Blue}},
    };
    for (const Case& c : cases) {
        fill(c.before);
        ShotQueue::update();
        EXPECT_EQ(ShotQueue::getShots(), c.after) << "run of " << c.before.size();
    }
}

TEST_F(ShotQueueTest, RunsStayWhenOnlyOneColourIsLeft)
{
    // A replacement could only be blue again, so breaking the run is impossible here.
    load(R"(
B B . . . . . . . . .
 . . . . . . . . . . .
)");
    fill(Shots(6, Blue));
    ShotQueue::update();
    EXPECT_EQ(ShotQueue::getShots(), Shots(6, Blue));
}

TEST_F(ShotQueueTest, TheLastShotTakesAGoalColour)
{
    const std::string yellowGoal = R"(
G G . . . . . . + + .
 . . . . . . . + Y* + .
. . . . . . . . + + .
)";
    load(yellowGoal);
    struct Case {
        BubbleType last;
        BubbleType after;
    };
    const Case cases[] = {{Green, Yellow}, {Blue, Yellow}, {Yellow, Yellow}, {Conie, Conie}, {Rainbow, Rainbow}};
    for (const Case& c : cases) {
        if (ShotQueue::isBoostShot(c.last)) {
            // The queue is emptied first, so that the boost really is the last shot.
            fill({});
            ShotQueue::pushBoostIntoQueueEnd(c.last);
        } else {
            fill({c.last});
        }
        ShotQueue::update();
        EXPECT_EQ(ShotQueue::getShots(), Shots{c.after}) << "last shot " << c.last;
    }
    // No goal left at all: any normal colour will do.
    load("G G . . . . . . . . .");
    // The scripted 4 picks Blue, which is not on this grid: without a goal, the draw is not
    // limited to the colours still hanging.
    zen::Random::installRules(std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{4}));
    fill({Green});
    ShotQueue::update();
    EXPECT_EQ(ShotQueue::getShots(), Shots{Blue});
}

TEST_F(ShotQueueTest, AStuckShotLeavesBeforeTheCheckAndTheCannonHearsItAfter)
{
    load(R"(
G G . . . . . . + + .
 . . . . . . . + Y* + .
. . . . . . . . + + .
)");
    fill({Green, Red});
    ShotQueue::shotStuck();
    // The one shot left is checked, so it turns to the goal's colour.
    EXPECT_EQ(ShotQueue::getShots(), Shots{Yellow});
    EXPECT_EQ(cannon.calls, std::vector<std::string>{"updated 0"});
    ShotQueue::shotStuck();
    // Nothing is left to remove by now. The queue stays empty, but the cannon is told all the
    // same, hence three entries.
    ShotQueue::shotStuck();
    EXPECT_TRUE(ShotQueue::getShots().empty());
    EXPECT_EQ(cannon.calls.size(), 3u);
}

TEST_F(ShotQueueTest, AddingShotsPutsThemAtTheFront)
{
    fill({Red});
    // Two shots make one report, and Red stays loaded because they go in before it.
    ShotQueue::addShots(2, KindSet{Green}, {});
    ShotQueue::addShots(1, KindSet{Blue}, {}, false);
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Blue, Green, Green, Red}));
    EXPECT_EQ(cannon.calls, std::vector<std::string>{"updated 6"});
}

TEST_F(ShotQueueTest, Swaps)
{
    struct Case {
        Shots before;
        unsigned n;
        Shots after;
        std::vector<std::string> calls;
    };
    // The loaded shot moves to the front of the last n places and the others step up: with n = 3,
    // Blue goes before Red and Green becomes the loaded shot. An n larger than the queue is cut to
    // its size, and with fewer than two shots nothing moves and the cannon is not called.
    const Case cases[] = {
        {{Red, Green, Blue}, 3, {Blue, Red, Green}, {"updated 5"}},
        {{Red, Green, Blue}, 2, {Red, Blue, Green}, {"updated 5"}},
        {{Green, Blue}, 3, {Blue, Green}, {"updated 5"}},
        {{Blue}, 2, {Blue}, {}},
        {{}, 3, {}, {}},
    };
    for (const Case& c : cases) {
        fill(c.before);
        cannon.calls.clear();
        ShotQueue::rotateFrontFish(c.n);
        EXPECT_EQ(ShotQueue::getShots(), c.after);
        EXPECT_EQ(cannon.calls, c.calls);
    }

    fill({Red, Green});
    ShotQueue::pushBoostIntoQueueEnd(KarlBoom);
    cannon.calls.clear();
    // A loaded boost is taken out instead of rotated, so the colours keep their order and Green is
    // loaded again.
    ShotQueue::rotateFrontFish(2);
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Red, Green}));
    EXPECT_EQ(cannon.calls, (std::vector<std::string>{"unload 21", "updated 4"}));
}

TEST_F(ShotQueueTest, BoostShotsTakeTheLoadedPlace)
{
    fill({Red, Green});
    ShotQueue::pushBoostIntoQueueEnd(Conie);
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Red, Green, Conie}));
    EXPECT_EQ(cannon.calls, (std::vector<std::string>{"updated 3", "load 20"}));

    cannon.calls.clear();
    ShotQueue::pushBoostIntoQueueEnd(Conie);
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Red, Green, Conie}));
    EXPECT_TRUE(cannon.calls.empty());

    // A different boost takes the place of the loaded one, so the queue keeps its length and the
    // old boost is unloaded first.
    ShotQueue::pushBoostIntoQueueEnd(KarlBoom);
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Red, Green, KarlBoom}));
    EXPECT_EQ(cannon.calls, (std::vector<std::string>{"unload 20", "load 21"}));
}

TEST_F(ShotQueueTest, UndoPutsTheLastShotBack)
{
    fill({Red, Green});
    ShotQueue::reloadLastShot();
    EXPECT_TRUE(cannon.calls.empty());

    ShotQueue::setLastShotType(Blue);
    ShotQueue::reloadLastShot();
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Red, Green, Blue}));
    EXPECT_EQ(cannon.calls, (std::vector<std::string>{"updated 2", "count 0", "reshow"}));
    // The undo uses up the remembered shot, so it cannot be put back twice.
    EXPECT_EQ(ShotQueue::getLastShotType(), BubbleGrid::AnyOccupied);
}

TEST_F(ShotQueueTest, AnUndoneBoostShotIsReportedToTheCannonAndGoesOverAnyLoadedBoost)
{
    NotificationRecorder recorder({"boostReloadedNotification"});
    fill({Red, Green});
    ShotQueue::pushBoostIntoQueueEnd(Rainbow);
    cannon.calls.clear();
    ShotQueue::setLastShotType(KarlBoom);
    ShotQueue::reloadLastShot();
    // KarlBoom replaces Rainbow instead of joining it, and no unload is reported for the Rainbow.
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Red, Green, KarlBoom}));
    EXPECT_EQ(cannon.calls, (std::vector<std::string>{"reloaded 21", "updated 2", "count 0", "reshow"}));
    // The cannon gives the boost back; the queue itself must not, or the player would get it twice.
    EXPECT_EQ(BoostInventory::getCount(KarlBoom), 0);
    EXPECT_TRUE(recorder.posts.empty());
}

TEST_F(ShotQueueTest, ASeededLevelEndsOnAGoalColourAndBreaksTheRunsAnUndoBringsBack)
{
    // Blue shots, a red pair that one shot clears, and a blue goal.
    load(R"(
R R . B B . . . + + .
 B B B B . . . + B* + .
. . . . . . . . + + .
)");
    zen::Random::installRules(std::make_unique<zen::SeededRandom>(7));
    KindSet available;
    KindSet goals;
    BubbleGrid::getAvailableBubbleTypes(available);
    BubbleGrid::getAvailableLargeBubbleTypes(goals);
    ShotQueue::reset(available, goals, 9);
    // Two rounds can meet with the same colour, as in Red Blue, Blue Red, but three in a row
    // cannot occur.
    EXPECT_LE(longestRun(ShotQueue::getShots()), 2);

    // The reds go: every queued shot turns blue, and with one colour left a run is no fault.
    const auto fire = [](BubbleGrid::Cell cell, BubbleType kind) {
        ShotQueue::setLastShotType(kind);
        BubbleGrid::stickBubble(cell, kind, {0.0f, 1.0f});
        ShotQueue::shotStuck();
    };
    // Row 0, column 2 is the free cell beside the red pair, so three reds pop and Blue is the one
    // colour left. Nine shots less one are eight.
    fire({0, 2}, Red);
    EXPECT_EQ(ShotQueue::getShots(), Shots(8, Blue));

    // Undo brings the reds back; the next shot sees two colours and breaks each run of four.
    BubbleGrid::undoMove();
    ShotQueue::reloadLastShot();
    ASSERT_EQ(ShotQueue::getShots().size(), 9u);
    // The red lands under the blues, away from the red pair, so both colours stay on the grid.
    // Eight blues remain queued, and the blocks at 0 to 3 and 4 to 7 each lose their first.
    fire({2, 0}, ShotQueue::getLoadedType());
    EXPECT_LE(longestRun(ShotQueue::getShots()), 3);
    EXPECT_EQ(ShotQueue::getShots(), (Shots{Red, Blue, Blue, Blue, Red, Blue, Blue, Blue}));

    // Down to the last shot: it must be able to hit the goal.
    while (ShotQueue::getRemainingShotCount() > 1) {
        // The count falls by one with each shot, so the columns run from 8 down to 2 and no cell
        // is used twice.
        fire({3, static_cast<int>(ShotQueue::getRemainingShotCount())}, ShotQueue::getLoadedType());
    }
    EXPECT_EQ(ShotQueue::getShots(), Shots{Blue});
}
