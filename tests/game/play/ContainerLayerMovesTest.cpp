// Moves through the real level controller: what a landing scores, frees and ends, and what Undo takes back.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "ContainerLayerFixture.h"
#include "ScriptedMove.h"

namespace {

using namespace containertest;

// The move level with its blue goal: popping the red goal leaves a goal, so the level goes on.
const char* const kTwoGoals = kScriptedLevel;

// The move level with the blue goal painted over in yellow: popping the red goal wins.
const char* const kOneGoal = R"(
    O O + + Y Y Y Y Y Y O
     O + R* + Y Y Y Y Y Y O
    G G + + Y D Y Y Y Y G
     G R R P P P P P B B G
    G G R p O O O P B G G
     Y Y R P X . O P B Y Y
    Y Y . P . . . P . D Y
)";

// Below the grey fish of both move levels: a green sticks there and pops nothing.
constexpr BubbleGrid::Cell kBesideGrey{6, 5};

// Colours that differ from every neighbour, a goal kept out of reach: a shot sticks and pops nothing.
const char* const kMixed = R"(
R O Y G B P R O B* + Y
 P R O Y G B P + + Y G
Y G B P R O Y G + B P
)";

// Double fish only, the goal out of reach: nothing with a colour to touch or stand beside.
const char* const kDoubleFish = R"(
D D D D D D D D B* + D
 D D D D D D D + + D D
D D D D D D D D + D D
)";

// Reds on the left, a goal on the right: straight up sticks nowhere and comes back.
const char* const kSides = R"(
. R R . . . . . B* + .
 R R R . . . . + + . .
. . . . . . . . + . .
)";

std::string bonusText(int n)
{
    return "x" + std::to_string(n) +
           " Extra Pi\xc3\xb1"
           "atas Bonus!";
}

bool hasLabel(const std::vector<zen::BitmapLabel*>& labels, const std::string& text)
{
    return std::any_of(labels.begin(), labels.end(), [&](zen::BitmapLabel* l) { return l->getString() == text; });
}

TEST_F(ContainerLayerTest, UndoTakesBackTheWholeMoveSoPlayingItAgainCountsOnce)
{
    struct Case {
        const char* name;
        Shot shot;
        int freedShots;
    };
    // The red goal pops into candies; the purples free a trapped fish, whose shot joins the queue.
    const Case cases[] = {{"goal", kRedGoal, 0}, {"freed fish", kPopAndDrop, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointsTracker::reset();
        start(10, kTwoGoals, 20);
        loadOnly(c.shot.kind, 20);
        const int goals = BubbleGrid::largeBubbleCount();
        const std::string grid = gridtest::pictureOfGrid();

        ASSERT_TRUE(shootInto(c.shot.cell));
        waitForLanding();
        seconds(3); // the goal bursts and its candies come down
        const int score = PointsTracker::currentCount();
        const std::size_t candies = controller->getCandies().size();
        ASSERT_GT(score, 0);
        EXPECT_EQ(ShotQueue::getRemainingShotCount(), 19 + c.freedShots);
        if (c.freedShots == 0) {
            EXPECT_EQ(BubbleGrid::largeBubbleCount(), goals - 1);
            EXPECT_GT(candies, 0u);
        }

        ASSERT_TRUE(controller->hasMoveToUndo());
        controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
        seconds(3);
        EXPECT_EQ(gridtest::pictureOfGrid(), grid);
        EXPECT_EQ(PointsTracker::currentCount(), 0);
        EXPECT_TRUE(controller->getCandies().empty());
        EXPECT_EQ(BubbleGrid::largeBubbleCount(), goals);
        EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);

        // The same move again scores what it scored the first time, no more.
        loadOnly(c.shot.kind, 20);
        ASSERT_TRUE(shootInto(c.shot.cell));
        waitForLanding();
        seconds(3);
        EXPECT_EQ(PointsTracker::currentCount(), score);
        EXPECT_EQ(controller->getCandies().size(), candies);
        EXPECT_EQ(ShotQueue::getRemainingShotCount(), 19 + c.freedShots);
    }
}

TEST_F(ContainerLayerTest, AShotThatComesBackLeavesTheMoveBeforeItUndoable)
{
    start(10, kSides, 20);
    loadOnly(BubbleGrid::Green, 20);
    const BubbleGrid::Cell first{2, 1};
    ASSERT_TRUE(shootInto(first));
    waitForLanding();
    ASSERT_EQ(BubbleGrid::typeAtIndices(first), BubbleGrid::Green);

    // Straight up the next shot finds nothing to stick to and flies back into the cannon.
    shoot(0);
    ASSERT_TRUE(controller->isShotInFlight());
    ASSERT_FALSE(controller->getPath().willStick());
    waitForLanding();
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 19);
    EXPECT_TRUE(controller->hasMoveToUndo());
    EXPECT_EQ(ShotQueue::getLastShotType(), BubbleGrid::Green);
    EXPECT_TRUE(undoShown());

    controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
    frames(60);
    EXPECT_EQ(BubbleGrid::typeAtIndices(first), BubbleGrid::Empty);
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
}

TEST_F(ContainerLayerTest, AWinAddsAThousandAShotLeftWithItsLabelAndHidesUndo)
{
    struct Case {
        int shots;
        int bonus;
    };
    // A shot that sticks beside the grey fish first, so Undo is up when the goal pops. Two shots leave none
    // after the win, so no bonus and no label; nine leave seven.
    const Case cases[] = {{2, 0}, {9, 7000}};
    int scoreWithoutBonus = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots");
        PointsTracker::reset();
        start(10, kOneGoal, c.shots);
        loadOnly(BubbleGrid::Green, c.shots);
        ASSERT_TRUE(shootInto(kBesideGrey));
        waitForLanding();
        ASSERT_TRUE(undoShown());
        loadOnly(BubbleGrid::Red, c.shots - 1);
        ASSERT_TRUE(shootInto(kRedGoal.cell));
        waitForLanding();
        ASSERT_TRUE(controller->isLevelWon());
        EXPECT_FALSE(undoShown());
        const std::vector<zen::BitmapLabel*> shown = labels();
        const int n = c.shots - 2;
        EXPECT_EQ(hasLabel(shown, bonusText(n)), c.bonus > 0);
        EXPECT_EQ(hasLabel(shown, std::to_string(c.bonus)), c.bonus > 0);
        if (scoreWithoutBonus < 0) {
            scoreWithoutBonus = PointsTracker::currentCount();
        }
        EXPECT_EQ(PointsTracker::currentCount(), scoreWithoutBonus + c.bonus);
    }
}

TEST_F(ContainerLayerTest, TheLastShotFailsTheLevelUnlessAShotBoostIsLeftAndThenUndoIsOffered)
{
    struct Case {
        int conies;
        bool failed;
    };
    const Case cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.conies << " Conie");
        BoostInventory::reset();
        for (int i = 0; i < c.conies; ++i) {
            BoostInventory::giftPowerUps(BubbleGrid::Conie);
        }
        game.failed = 0;
        start(10, kField, 2);
        loadOnly(BubbleGrid::Red, 2);
        shoot(10);
        waitForLanding();
        ASSERT_TRUE(undoShown());
        shoot(-10);
        waitForLanding();
        EXPECT_EQ(ShotQueue::getRemainingShotCount(), 0);
        EXPECT_EQ(controller->isOutOfShots(), c.failed);
        EXPECT_EQ(game.failed, c.failed ? 1 : 0);
        EXPECT_EQ(undoShown(), !c.failed);
        EXPECT_EQ(controller->hasMoveToUndo(), true);
    }
}

TEST_F(ContainerLayerTest, ARainbowTakesTheColourItTouchesOrVanishesAndItsButtonShowsItsPinataAgain)
{
    struct Case {
        const char* name;
        const char* field;
        bool sticks;
    };
    const Case cases[] = {{"colours", kMixed, true}, {"double fish", kDoubleFish, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostInventory::reset();
        BoostInventory::giftPowerUps(BubbleGrid::Rainbow);
        const int owned = BoostInventory::getCount(BubbleGrid::Rainbow);
        start(10, c.field, 20);
        controller->getBoostLayer()->buttonTapped(BubbleGrid::Rainbow);
        seconds(1);
        ASSERT_EQ(controller->getShotLayer()->getLoadedType(), BubbleGrid::Rainbow);
        Divize* picture = controller->getBoostLayer()->buttonFor(BubbleGrid::Rainbow)->getDivize();
        EXPECT_FALSE(picture->isVisible());

        shoot(-10);
        ASSERT_TRUE(controller->isShotInFlight());
        ASSERT_TRUE(controller->getPath().willStick());
        const BubbleGrid::Cell target = controller->getPath().targetCell();
        const Type touched = controller->getPath().hitType();
        waitForLanding();
        seconds(1);
        EXPECT_EQ(BoostInventory::getCount(BubbleGrid::Rainbow), owned - 1);
        EXPECT_TRUE(picture->isVisible());
        EXPECT_EQ(controller->hasMoveToUndo(), c.sticks);
        EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
        if (c.sticks) {
            ASSERT_LE(touched, BubbleGrid::Purple);
            EXPECT_EQ(BubbleGrid::typeAtIndices(target), touched);
        } else {
            EXPECT_EQ(BubbleGrid::typeAtIndices(target), BubbleGrid::Empty);
        }
    }
}

TEST_F(ContainerLayerTest, PointsLabelsStayOnTheScreen)
{
    // The pop's points where the group was; a drop bonus and the win's bonus asked for below the screen's edge.
    start(10, kTwoGoals, 20);
    loadOnly(kPopAndDrop.kind, 20);
    ASSERT_TRUE(shootInto(kPopAndDrop.cell));
    waitForLanding();
    controller->displayPoints(500, "Drop Bonus", {10, -2000}, 1, 1);
    controller->displayPoints(7000, bonusText(7), {400, -2000}, 3, 1);
    seconds(0.7f);
    const std::vector<zen::BitmapLabel*> shown = labels();
    ASSERT_TRUE(hasLabel(shown, "Drop Bonus"));
    ASSERT_TRUE(hasLabel(shown, bonusText(7)));
    ASSERT_GE(shown.size(), 6u) << "the pop's own points and their line";
    const zen::Size screen = zen::Director::shared().getVisibleSize();
    for (zen::BitmapLabel* label : shown) {
        SCOPED_TRACE(label->getString());
        const zen::Rect box = label->getBoundingBox();
        const zen::Vec2 low = controller->convertToWorldSpace(box.origin);
        const zen::Vec2 high = controller->convertToWorldSpace({box.maxX(), box.maxY()});
        EXPECT_GE(low.x, -0.5f);
        EXPECT_GE(low.y, -0.5f);
        EXPECT_LE(high.x, screen.width + 0.5f);
        EXPECT_LE(high.y, screen.height + 0.5f);
    }
}

} // namespace
