/*
 * Checks the strategies that choose a shot: greedy, lookahead, random and one that imitates a
 * player with an unsteady hand. A test loads a grid, describes the cannon in a Situation and
 * passes it to chooseShot with a kind and a seed. Several tests then trace the returned touch
 * through ShotPath on the same grid to confirm the reported landing. The grid is shared state, so
 * it must not change between choosing and tracing. Fixed seeds keep the counts over many shots
 * repeatable.
 */
#include "game/model/ShotStrategy.h"

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "game/model/ShotPath.h"

using namespace gridtest;

namespace {

using Kind = ShotStrategy::Kind;

// A row holds eleven bubbles and odd rows are shifted by half a bubble, so 11.5 of them fill the
// width of 320: about 27.8 each.
constexpr float bubble = 320.0f / 11.5f;

class ShotStrategyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BubbleGrid::reset();
        BubbleGrid::setDelegate(&view);
    }
    void TearDown() override { BubbleGrid::reset(); }

    void load(const std::string& picture) { BubbleGrid::resetGrid(levelFromPicture(picture)); }

    // Fields not set here keep their defaults; tests about boosts or the triple swap fill those in
    // themselves.
    ShotStrategy::Situation situation(BubbleGrid::BubbleType loaded, BubbleGrid::BubbleType reserve,
                                      int shots = 10) const
    {
        ShotStrategy::Situation s;
        s.geometry = geometry;
        s.loaded = loaded;
        s.reserve = reserve;
        s.shotsLeft = shots;
        return s;
    }

    // Where the choice's touch sends the shot it fires.
    ShotPath pathOf(const ShotStrategy::Choice& choice) const
    {
        ShotPath path;
        // The prediction runs against the grid as it is now, so call this before sticking the
        // chosen shot.
        path.predictForTouch(choice.touch, choice.shot, geometry);
        return path;
    }

    // Used by both situation and pathOf, so that the strategy and the check aim from the same
    // cannon.
    ShotGeometry geometry = ShotGeometry::standard(320.0f, 568.0f, bubble);
    HeadlessGridView view{bubble};
    ShotStrategy strategy{bubble};
};

// A red pair hangs open at the bottom left, everything else is blue and yellow singles and a purple goal.
const char* const redPairField = R"(
B Y B Y B Y B Y + + B
 Y B Y B Y B Y + P* + Y
R R . . . . . . + + .
)";

// A green goal low on the right behind one blue; a big blue and yellow field elsewhere.
const char* const goalField = R"(
B B B B Y Y Y Y B B B
 B B B B Y Y Y Y + + .
B B B B Y Y Y Y + G* +
 . . . . . . . . + + .
. . . . . . . . . . .
)";

} // namespace

TEST_F(ShotStrategyTest, EveryStrategyAimsWhereTheCannonCanAndSaysWhereItLands)
{
    loadFixture("seeded_play");
    // Player is left out because its aim may slip and the shot need not stick at all; it has its
    // own test below.
    for (const Kind kind : {Kind::Greedy, Kind::Lookahead, Kind::Random}) {
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            const ShotStrategy::Choice choice =
                strategy.chooseShot(situation(BubbleGrid::Yellow, BubbleGrid::Red), kind, seed);
            ASSERT_TRUE(choice.found) << ShotStrategy::nameOf(kind);
            EXPECT_TRUE(ShotPath::aimForTouch(choice.touch, geometry).valid) << ShotStrategy::nameOf(kind);
            const ShotPath path = pathOf(choice);
            EXPECT_TRUE(path.willStick()) << ShotStrategy::nameOf(kind);
            EXPECT_EQ(path.targetCell(), choice.landing) << ShotStrategy::nameOf(kind);
            EXPECT_NEAR(ShotPath::angleOf(choice.touch - geometry.shotStart()), choice.angle, 1e-3f);
        }
    }
}

TEST_F(ShotStrategyTest, TheGridItsUndoAndItsDelegateAreAsTheyWereAfterChoosing)
{
    loadFixture("seeded_play");
    // A real move first, so that there is an undo snapshot to keep.
    BubbleGrid::stickBubble({7, 0}, BubbleGrid::Green, {0.0f, 1.0f});
    auto before = std::make_unique<BubbleGrid::SavedState>();
    BubbleGrid::saveState(*before);
    const std::string picture = pictureOfGrid();
    for (const Kind kind : {Kind::Greedy, Kind::Lookahead, Kind::Random, Kind::Player}) {
        strategy.chooseShot(situation(BubbleGrid::Red, BubbleGrid::Blue), kind, 7);
        // Compares the pointer itself: a strategy that puts in another delegate while it tries
        // shots must put this one back.
        EXPECT_EQ(BubbleGrid::getDelegate(), &view);
        EXPECT_EQ(pictureOfGrid(), picture);
        auto after = std::make_unique<BubbleGrid::SavedState>();
        BubbleGrid::saveState(*after);
        EXPECT_EQ(after->bubbles, before->bubbles);
        // These belong to the undo, which must still take back the Green stuck above and not some
        // shot tried while choosing.
        EXPECT_EQ(after->previousBubbles, before->previousBubbles);
        EXPECT_EQ(after->indexStuckLastTime, before->indexStuckLastTime);
        EXPECT_EQ(after->firstEmptyRow, before->firstEmptyRow);
    }
}

TEST_F(ShotStrategyTest, GreedyPopsTheOpenPairWithTheMatchingShot)
{
    load(redPairField);
    const ShotStrategy::Choice choice =
        strategy.chooseShot(situation(BubbleGrid::Red, BubbleGrid::Red), Kind::Greedy, 1);
    ASSERT_TRUE(choice.found);
    // Loaded and reserve are both red, so a swap would gain nothing.
    EXPECT_EQ(choice.swaps, 0);
    // Any landing beside the pair pops it: (2, 2) beside it, or (3, 0) and (3, 1) under it.
    const std::set<BubbleGrid::Cell> besideThePair = {{2, 2}, {3, 0}, {3, 1}};
    EXPECT_TRUE(besideThePair.contains(choice.landing)) << choice.landing.first << ", " << choice.landing.second;
}

TEST_F(ShotStrategyTest, GreedySwapsWhenOnlyTheReserveCanPop)
{
    load(redPairField);
    for (const Kind kind : {Kind::Greedy, Kind::Lookahead}) {
        // No green hangs on this field, so Green pops nothing, while Red after one swap completes
        // the pair.
        const ShotStrategy::Choice choice = strategy.chooseShot(situation(BubbleGrid::Green, BubbleGrid::Red), kind, 3);
        ASSERT_TRUE(choice.found);
        EXPECT_EQ(choice.swaps, 1) << ShotStrategy::nameOf(kind);
        EXPECT_EQ(choice.shot, BubbleGrid::Red) << ShotStrategy::nameOf(kind);
    }
    // Random play fires what is loaded.
    const ShotStrategy::Choice random =
        strategy.chooseShot(situation(BubbleGrid::Green, BubbleGrid::Red), Kind::Random, 3);
    EXPECT_EQ(random.swaps, 0);
    EXPECT_EQ(random.shot, BubbleGrid::Green);
}

TEST_F(ShotStrategyTest, AGoalComesBeforeMoreBubbles)
{
    load(goalField);
    // The green goal is open from below: a green shot there wins, whatever a blue could pop.
    const ShotStrategy::Choice choice =
        strategy.chooseShot(situation(BubbleGrid::Blue, BubbleGrid::Green), Kind::Greedy, 1);
    ASSERT_TRUE(choice.found);
    EXPECT_EQ(choice.shot, BubbleGrid::Green);
    auto saved = std::make_unique<BubbleGrid::SavedState>();
    BubbleGrid::saveState(*saved);
    // Traced before the shot is stuck, since a path predicted afterwards would meet a changed
    // grid.
    const ShotPath path = pathOf(choice);
    EXPECT_TRUE(BubbleGrid::stickBubble(path.targetCell(), BubbleGrid::Green, path.arrivalDirection()));
    BubbleGrid::restoreState(*saved);
}

TEST_F(ShotStrategyTest, AShotBoostIsLoadedWhenItIsOwnedAndWorthIt)
{
    // Nothing the loaded colours can pop: a Karl Boom under the goal blasts it free.
    load(goalField);
    // No red hangs on this field, so neither the loaded shot nor the reserve can pop anything.
    ShotStrategy::Situation owned = situation(BubbleGrid::Red, BubbleGrid::Red);
    owned.karlBooms = 1;
    const ShotStrategy::Choice choice = strategy.chooseShot(owned, Kind::Greedy, 1);
    ASSERT_TRUE(choice.found);
    // boost is what has to be loaded first, shot is what gets fired; here both are the same kind.
    EXPECT_EQ(choice.boost, BubbleGrid::KarlBoom);
    EXPECT_EQ(choice.shot, BubbleGrid::KarlBoom);
    // Without one, it fires a red.
    EXPECT_EQ(strategy.chooseShot(situation(BubbleGrid::Red, BubbleGrid::Red), Kind::Greedy, 1).boost,
              BubbleGrid::AnyOccupied);
}

TEST_F(ShotStrategyTest, TheChoiceDependsOnlyOnTheGridTheSituationAndTheSeed)
{
    loadFixture("seeded_play");
    std::set<BubbleGrid::Cell> randomLandings;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        for (const Kind kind : {Kind::Greedy, Kind::Lookahead, Kind::Random, Kind::Player}) {
            const ShotStrategy::Choice first =
                strategy.chooseShot(situation(BubbleGrid::Blue, BubbleGrid::Red), kind, seed);
            // A new object has no earlier calls behind it, while strategy has served all the
            // passes before. Equal answers show that nothing carries over from one call to the
            // next.
            ShotStrategy other(bubble);
            const ShotStrategy::Choice again =
                other.chooseShot(situation(BubbleGrid::Blue, BubbleGrid::Red), kind, seed);
            EXPECT_EQ(first.landing, again.landing);
            EXPECT_EQ(first.touch, again.touch);
            EXPECT_EQ(first.swaps, again.swaps);
            if (kind == Kind::Random) {
                // Repeats count once in a set, so the twelve seeds must reach at least five
                // different cells.
                randomLandings.insert(first.landing);
            }
        }
    }
    // Random play spreads its shots over the reachable landings.
    EXPECT_GE(randomLandings.size(), 5u);
}

TEST_F(ShotStrategyTest, NoShotNoChoice)
{
    loadFixture("seeded_play");
    EXPECT_FALSE(
        strategy.chooseShot(situation(BubbleGrid::AnyOccupied, BubbleGrid::AnyOccupied, 0), Kind::Lookahead, 1).found);
}

TEST(ShotStrategyNames, NamesReadBack)
{
    for (const Kind kind : {Kind::Greedy, Kind::Lookahead, Kind::Random, Kind::Player}) {
        EXPECT_EQ(ShotStrategy::kindNamed(ShotStrategy::nameOf(kind)), kind);
    }
    // An unknown name gives an empty optional and not some default kind.
    EXPECT_FALSE(ShotStrategy::kindNamed("clever").has_value());
    EXPECT_EQ(ShotStrategy::tuningKind, Kind::Player);
}

TEST_F(ShotStrategyTest, ThePlayerLandsWhereItMeantWithASteadyHandAndSlipsWithAnUnsteadyOne)
{
    loadFixture("seeded_play");
    struct Case {
        float errorDegrees;
        int fewestMisses;
        int mostMisses;
    };
    // The shots on this field are short: a hand of a degree or so rarely misses them.
    const Case cases[] = {{0.0f, 0, 0}, {1.2f, 0, 8}, {6.0f, 10, 40}};
    for (const Case& c : cases) {
        ShotStrategy::PlayerHand hand;
        // Both errors are set alike, so the outcome does not hang on which sort of path the player
        // picks.
        hand.straightErrorDegrees = c.errorDegrees;
        hand.bankErrorDegrees = c.errorDegrees;
        strategy.setPlayerHand(hand);
        int misses = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            const ShotStrategy::Choice choice =
                strategy.chooseShot(situation(BubbleGrid::Blue, BubbleGrid::Red), Kind::Player, seed);
            ASSERT_TRUE(choice.found);
            EXPECT_TRUE(ShotPath::aimForTouch(choice.touch, geometry).valid);
            // The landing reported is the one the slipped aim really reaches.
            const ShotPath path = pathOf(choice);
            // A slipped shot may stick nowhere; the choice must then report noCell and not the
            // cell that was meant.
            EXPECT_EQ(path.willStick() ? path.targetCell() : BubbleGrid::noCell, choice.landing);
            EXPECT_GT(choice.intendedLength, 0.0f);
            // Counted by cell: a slip that still ends in the intended cell is no miss.
            misses += choice.landing != choice.intended ? 1 : 0;
        }
        EXPECT_GE(misses, c.fewestMisses) << c.errorDegrees << " degrees";
        EXPECT_LE(misses, c.mostMisses) << c.errorDegrees << " degrees";
    }
}

TEST_F(ShotStrategyTest, ThePlayerUsesOnlyTheLoadedAndReserveShotsItSees)
{
    load(goalField);
    // Red matches nothing on this field. The third shot, Green, fits the goal and both boosts are
    // owned, so there is a real gain that the player has to pass over.
    ShotStrategy::Situation full = situation(BubbleGrid::Red, BubbleGrid::Yellow);
    full.tripleSwap = true;
    full.additionalReserve = BubbleGrid::Green;
    full.karlBooms = 2;
    full.rainbows = 2;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const ShotStrategy::Choice choice = strategy.chooseShot(full, Kind::Player, seed);
        ASSERT_TRUE(choice.found);
        EXPECT_EQ(choice.boost, BubbleGrid::AnyOccupied);
        // One swap brings up the reserve; the third shot would take more.
        EXPECT_LE(choice.swaps, 1);
        EXPECT_NE(choice.shot, BubbleGrid::Green);
    }
}

TEST_F(ShotStrategyTest, ThePlayerSwapsForTheBetterColourMostOfTheTimeButNotAlways)
{
    load(redPairField);
    ShotStrategy::PlayerHand steady;
    // Without aiming error, the tally below reflects the choice of colour alone.
    steady.straightErrorDegrees = 0.0f;
    steady.bankErrorDegrees = 0.0f;
    strategy.setPlayerHand(steady);
    int swaps = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const ShotStrategy::Choice choice =
            strategy.chooseShot(situation(BubbleGrid::Green, BubbleGrid::Red), Kind::Player, seed);
        ASSERT_TRUE(choice.found);
        // A choice adds 0 or 1, so the sum is the number of seeds that swapped.
        swaps += choice.swaps;
        EXPECT_EQ(choice.shot, choice.swaps == 1 ? BubbleGrid::Red : BubbleGrid::Green);
    }
    // At least half of the forty seeds must swap for the red, and at least one must keep the
    // green.
    EXPECT_GE(swaps, 20);
    EXPECT_LT(swaps, 40);
}
