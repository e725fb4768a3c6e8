/*
 * Plays moves on the shared bubble grid and checks what its view makes of them: node positions,
 * easing, pops, particles, sounds and calls to the controller. Typically a test loads a level
 * drawn as a picture, lands a shot with BubbleGrid::stickBubble, advances the stage by frames or
 * seconds, and inspects the nodes. The grid model is static and the view listens to it, so a move
 * alters the view without the test calling the view. Time matters throughout: pops, falls and
 * easing are in progress until the stage has been advanced far enough.
 */
#include "game/play/BubblesNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PlayStage.h"
#include "StageController.h"
#include "engine/action/Action.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/model/PointsTracker.h"
#include "game/play/Divize.h"
#include "game/play/DivizePop.h"
#include "tests/game/model/GridPicture.h"

namespace {

using namespace playtest;
using Cell = BubbleGrid::Cell;

// Shots fly towards row 0, which lies at the top; y grows upwards in the view.
constexpr zen::Vec2 kUp{0, 1};

// Every row of a level full of one colour but for a pattern that keeps groups small.
Level::LevelData rowsOfPinatas(int rows)
{
    // Row 0 starts Red, Yellow, Blue, Green and row 1 starts Green, Red, Yellow, Blue. With odd
    // rows shifted half a bubble, equal colours touch at most in pairs. All bubbles are small, so
    // the level has no goal.
    Level::LevelData level;
    const char* const kinds[] = {"Red", "Yellow", "Blue", "Green"};
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            level.bubbles.push_back(gridtest::bubbleEntry(row, column, kinds[(row * 3 + column) % 4], false));
        }
    }
    return level;
}

class BubblesNodeTest : public PlayStage {
protected:
    void SetUp() override
    {
        // The base comes first, as it provides the scene that the controller is added to.
        PlayStage::SetUp();
        controller = StageController::create();
        scene->addChild(controller);
    }

    BubblesNode& grid() { return *controller->grid(); }
    // Distance between rows in a hexagonal packing: the bubble size times half the square root of
    // 3. For 320 / 11.5 = 27.83 points that is about 24.1.
    float pitch() { return grid().getBubbleSize() * 1.7320508f / 2; }

    // Resetting the view calls the controller itself, so the records are cleared afterwards. What
    // a test finds in them then comes from its own moves.
    void load(const Level::LevelData& level)
    {
        grid().reset(level);
        controller->calls.clear();
        audio->clearCalls();
    }
    void load(const char* picture) { load(gridtest::levelFromPicture(picture)); }

    // Pops are direct children of the grid, unlike the pinatas, which sit in their own layer. The
    // pointers own nothing, so they must not be used once the stage has advanced far enough to
    // remove the pops.
    std::vector<DivizePop*> pops()
    {
        std::vector<DivizePop*> found;
        for (const zen::Ref<zen::Node>& child : grid().getChildren()) {
            if (auto* pop = dynamic_cast<DivizePop*>(child.get())) {
                found.push_back(pop);
            }
        }
        return found;
    }
    int callsStartingWith(const std::string& start) const
    {
        // rfind with position 0 matches only at the start, so this is a prefix test. Calls are
        // recorded with their arguments, and a prefix counts them whatever the arguments are.
        return static_cast<int>(std::count_if(controller->calls.begin(), controller->calls.end(),
                                              [&](const std::string& call) { return call.rfind(start, 0) == 0; }));
    }
    bool called(const std::string& call) const
    {
        return std::find(controller->calls.begin(), controller->calls.end(), call) != controller->calls.end();
    }
    // Frames until every pinata sits at its cell, or -1.
    int framesUntilSettled(int limit)
    {
        for (int frame = 0; frame <= limit; ++frame) {
            bool settled = true;
            for (const auto& [cell, node] : grid().getSprites()) {
                // Exact equality can be reached because easing jumps the last small distance. Only
                // heights are compared, and frame 0 is checked before any time passes, so a
                // settled grid returns 0.
                settled = settled && node->getPositionY() == grid().positionForGridIndices(cell).y;
            }
            if (settled) {
                return frame;
            }
            frames(1);
        }
        return -1;
    }

    zen::Ref<StageController> controller;
};

} // namespace

TEST_F(BubblesNodeTest, TheBubbleSizeComesFromTheLargePanelAndEveryCellHasItsPinata)
{
    // Eleven bubbles and the half-bubble shift of the odd rows share the 320 points of width.
    EXPECT_NEAR(grid().getBubbleSize(), 320.0f / 11.5f, 1e-4);
    EXPECT_FLOAT_EQ(grid().fullBubbleRadius(), grid().getBubbleSize() / 2);
    // Calls reset directly, because load would erase the togglePanButtonVisibility call counted at
    // the end. In the picture, B* is the centre of a large bubble and each + one of its ring
    // cells.
    grid().reset(gridtest::levelFromPicture(R"(
        R O . . . . . . + + Y
         . . . . . . . + B* + .
        . . . . . . . . + + .
    )"));
    EXPECT_FLOAT_EQ(grid().getContentSize().width, 320);
    std::set<Cell> cells;
    for (const auto& [cell, node] : grid().getSprites()) {
        cells.insert(cell);
        EXPECT_EQ(node->getPosition(), grid().positionForGridIndices(cell));
        EXPECT_EQ(node->getParent(), grid().getPinataLayer());
    }
    EXPECT_EQ(cells, (std::set<Cell>{{0, 0}, {0, 1}, {0, 10}, {1, 8}})) << "ring cells have no node of their own";
    EXPECT_NE(dynamic_cast<GoalDivize*>(grid().getSprites().at({1, 8}).get()), nullptr);
    EXPECT_EQ(callsStartingWith("togglePanButtonVisibility"), 1);
}

TEST_F(BubblesNodeTest, TheContentHeightFollowsTheRowsAndClearingRowsEasesEveryPinataDown)
{
    load(R"(
        Y Y Y Y Y Y Y Y Y + +
         Y Y Y Y Y Y Y Y + P* +
        Y Y Y Y Y Y Y Y Y + +
         Y Y Y Y Y Y Y Y Y Y Y
        Y Y Y Y Y Y Y Y Y Y Y
         Y Y Y Y Y Y Y Y Y Y Y
        Y Y Y Y Y Y Y Y Y Y Y
         Y Y Y Y Y Y Y Y Y Y Y
        B B . . . . . . . . .
         B . . . . . . . . . .
    )");
    const float d = grid().getBubbleSize();
    EXPECT_NEAR(grid().getContentSize().height, d + 11 * pitch(), 1e-3) << "10 rows and two more are counted";
    const zen::Node* top = grid().getSprites().at({0, 0}).get();
    const float before = top->getPositionY();
    // Joins the three blues, and the four pop together, emptying rows 8 and 9. Eight rows plus the
    // two extra make ten, hence one bubble size and 9 pitches of height, and cells 2 pitches
    // lower.
    BubbleGrid::stickBubble({9, 1}, BubbleGrid::Blue, kUp);
    EXPECT_NEAR(grid().getContentSize().height, d + 9 * pitch(), 1e-3);
    EXPECT_EQ(top->getPositionY(), before) << "the pinatas ease, they do not jump";
    // More than ten frames proves a gradual move; a jump would settle after one.
    EXPECT_GT(framesUntilSettled(300), 10);
    EXPECT_NEAR(top->getPositionY(), before - 2 * pitch(), 1e-3);
    EXPECT_NEAR(grid().getSky()->getPositionY(), grid().getSkyPosition().y, 1e-3);
}

TEST_F(BubblesNodeTest, EasingJumpsTheLastBitAndMovesFartherPinatasFaster)
{
    load(rowsOfPinatas(3));
    zen::Node* node = grid().getSprites().at({2, 4}).get();
    const float target = grid().positionForGridIndices({2, 4}).y;
    // A remainder of 0.05 points is closed in a single frame, which is what lets positions match
    // their cells exactly.
    node->setPositionY(target - 0.05f);
    frames(1);
    EXPECT_EQ(node->getPositionY(), target);
    node->setPositionY(target - 100);
    frames(1);
    // 100 x max(0.05, 100 x 0.5 / 480)
    EXPECT_NEAR(node->getPositionY(), target - 100 + 100 * (100 * 0.5f / 480), 1e-3);
    // Ten points away, 10 x 0.5 / 480 is about 0.01, below the 0.05 minimum, so the frame moves 5
    // percent, or 0.5 points. Starting above the target covers the downward direction.
    node->setPositionY(target + 10);
    frames(1);
    EXPECT_NEAR(node->getPositionY(), target + 10 - 10 * 0.05f, 1e-4);
}

TEST_F(BubblesNodeTest, AStepNeverPassesThePlaceItEasesTowards)
{
    load(rowsOfPinatas(2));
    // The share of the distance grows with the distance and would pass 1 beyond 960 points, hence
    // the values on both sides of that. For 1e30, distance times distance no longer fits a float,
    // so an uncapped step would be infinite.
    for (float distance : {0.2f, -0.2f, 50.0f, -480.0f, 959.0f, 960.0f, 2048.0f, -7229.0f, 16870.0f, -1e30f}) {
        const float step = grid().easingStep(distance);
        EXPECT_EQ(std::signbit(step), std::signbit(distance)) << distance;
        EXPECT_LE(std::abs(step), std::abs(distance)) << distance;
        EXPECT_TRUE(std::isfinite(step)) << distance;
    }
    EXPECT_EQ(grid().easingStep(2048), 2048) << "a jump past the screen's reach lands at once";
}

TEST_F(BubblesNodeTest, TheViewSettlesWithoutOvershootForEveryHeightAndJump)
{
    struct Case {
        int rows;
        int jumpRows;
    };
    // With rows about 24.1 points apart, a jump of 85 rows is some 2048 points and one of 300 rows
    // about 7229. Both lie beyond the 960 at which an uncapped step would overshoot.
    const Case cases[] = {{2, 85}, {2, -300}, {40, 85}, {40, -85}, {40, 300}, {700, 85}, {700, -85}, {700, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, jump " + std::to_string(c.jumpRows));
        // Keeps the level one row short of the grid's capacity, whatever the case asks for.
        load(rowsOfPinatas(std::min(c.rows, BubbleGrid::rowCapacity - 1)));
        // What an undo or a drop of that many rows leaves: every pinata that far from its place.
        for (const auto& [cell, node] : grid().getSprites()) {
            node->setPositionY(node->getPositionY() - static_cast<float>(c.jumpRows) * pitch());
        }
        // These refer into the live sprite map. That holds because the loop only lets time pass
        // and makes no move that could remove the entry.
        const auto& [firstCell, first] = *grid().getSprites().begin();
        const float target = grid().positionForGridIndices(firstCell).y;
        float distance = target - first->getPositionY();
        int framesTaken = 0;
        while (distance != 0 && framesTaken < 400) {
            frames(1);
            ++framesTaken;
            const float now = target - first->getPositionY();
            ASSERT_TRUE(std::isfinite(now));
            // A change of sign means that the pinata went past its place. Zero is left out, since
            // arriving exactly is allowed and its sign bit says nothing.
            ASSERT_FALSE(now != 0 && std::signbit(now) != std::signbit(distance))
                << "overshot at frame " << framesTaken;
            ASSERT_LE(std::abs(now), std::abs(distance));
            distance = now;
        }
        EXPECT_EQ(distance, 0) << "still " << distance << " away";
        EXPECT_GE(framesUntilSettled(2), 0) << "every pinata, not only the first";
    }
}

TEST_F(BubblesNodeTest, PopsSpreadFromTheLandingCellAndWaitAtMostOneAndAHalfSeconds)
{
    // The goal at the right is not part of the blue chain, so it stays and the move does not win
    // the level.
    Level::LevelData chain = gridtest::levelFromPicture(R"(
        . . . . . . . . . + +
         . . . . . . . . + P* +
        . . . . . . . . . + +
    )");
    for (int row = 0; row < 30; ++row) {
        chain.bubbles.push_back(gridtest::bubbleEntry(row, 0, "Blue", false));
    }
    load(chain);
    // Cell positions depend on the number of rows, and the pop empties most of them. The landing
    // point and the centres are therefore taken before the move.
    const zen::Vec2 landing = grid().positionForGridIndices({30, 0});
    std::map<int, zen::Vec2> centres;
    for (int row = 0; row <= 30; ++row) {
        centres[row] = grid().positionForGridIndices({row, 0});
    }
    BubbleGrid::stickBubble({30, 0}, BubbleGrid::Blue, kUp);
    const std::vector<DivizePop*> popped = pops();
    ASSERT_EQ(popped.size(), 31u);
    int capped = 0;
    for (DivizePop* pop : popped) {
        // The pops are matched to their cells by position, within a hundredth of a point, since
        // the order in which they were added is not relied on.
        const auto found = std::find_if(centres.begin(), centres.end(), [&](const auto& entry) {
            return std::hypot(entry.second.x - pop->getPositionX(), entry.second.y - pop->getPositionY()) < 0.01f;
        });
        ASSERT_NE(found, centres.end());
        const zen::Vec2 offset = found->second - landing;
        // The wait grows with the distance from the landing cell and stops at 1.2 s. A touching
        // bubble, 27.8 points away, waits about 0.07 s; one row 21 rows up is 506 points away and
        // gets the full 1.2 s.
        const float delay = std::min(std::hypot(offset.x, offset.y) * 1.2f / 500, 1.2f);
        capped += delay == 1.2f ? 1 : 0;
        const zen::Action* popping = pop->getActionByTag(DivizePop::kPopActionTag);
        ASSERT_NE(popping, nullptr);
        EXPECT_NEAR(popping->getDuration(), delay + DivizePop::getDelayUntilRemove(), 1e-4) << found->first;
    }
    EXPECT_GT(capped, 0) << "rows more than 500 points away wait the longest";
    // The longest wait, then the pop itself, then a small margin.
    seconds(1.2f + 0.41f + 0.05f);
    EXPECT_TRUE(pops().empty());
    EXPECT_EQ(playedEffects().size(), 1u + 31u) << "the bump, then a pop sound for each";
}

TEST_F(BubblesNodeTest, APoppedTrappedFishIsFreedInsteadOfPoppingAndBurstsInCandiedParticlesOfItsColour)
{
    load(R"(
        B B b . . . . . . + +
         . . . . . . . . + P* +
        . . . . . . . . . + +
    )");
    const zen::Vec2 fish = grid().positionForGridIndices({0, 2});
    // The lower-case b in the picture is a trapped fish. The shot makes a group of four with it
    // and the two plain blues.
    BubbleGrid::stickBubble({0, 3}, BubbleGrid::Blue, kUp);
    EXPECT_TRUE(called("trappedFishPopped 1"));
    EXPECT_TRUE(called("addFallingCandiedDivize BlueTrapped " + describe(fish)));
    int hidden = 0;
    for (DivizePop* pop : pops()) {
        hidden += pop->isVisible() ? 0 : 1;
        // The fish gets a pop node like the others, but a hidden one: what the player sees is the
        // falling candied pinata reported to the controller.
        EXPECT_EQ(pop->isVisible(), pop->getPosition() != fish);
    }
    EXPECT_EQ(hidden, 1);
    seconds(1);
    const zen::ParticleSystem* candied = nullptr;
    for (const zen::Ref<zen::Node>& child : grid().getChildren()) {
        // The grid's two lasting particle nodes are also its children, so they are ruled out to
        // find the burst made for this fish.
        if (auto* burst = dynamic_cast<zen::ParticleSystem*>(child.get());
            burst && burst != grid().getPopParticles() && burst != grid().getSwapParticles()) {
            candied = burst;
        }
    }
    ASSERT_NE(candied, nullptr);
    EXPECT_EQ(candied->getPosition(), fish);
    EXPECT_EQ(candied->getStartColor(), (zen::Color4F{0, 0.4f, 1, 1}));
    EXPECT_EQ(candied->getEndColor(), (zen::Color4F{0, 0.4f, 1, 0}));
    // Two plain blues and the shot. The fish, fourth in the group, is not among them.
    EXPECT_EQ(grid().getPopParticles()->getChildrenCount(), 3u) << "the blues burst in the ordinary particles";
}

TEST_F(BubblesNodeTest, AMoveThatDropsTenPinatasPlaysThreeDropVoices)
{
    load(R"(
        G G G G G G G G G + +
         B B . . . . . . + P* +
        R R R R R . . . . + +
         R R R R R . . . . . .
    )");
    BubbleGrid::stickBubble({1, 2}, BubbleGrid::Blue, kUp); // pops the blue neck and the shot; 10 reds fall
    EXPECT_EQ(callsStartingWith("addFallingNormalDivize"), 10);
    // Leaves time for delayed sounds before the voices are counted. Ten pinatas fall, but the
    // number of voices stops at the cap.
    seconds(2);
    int voices = 0;
    for (const std::string& file : playedEffects()) {
        voices += file.find("DivizeDrop-Vox") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(voices, BubblesNode::kMaxDropVoices);
}

TEST_F(BubblesNodeTest, TheLandingShotPushesThePinatasAheadOfItAndTheyComeBack)
{
    load(R"(
        R Y R Y R Y R Y R + +
         Y R Y R Y R Y R + P* +
        . . . . . . . . . + +
    )");
    // Copies the positions, because the sprite map is live and its nodes are about to move.
    const std::map<Cell, zen::Vec2> before = [&] {
        std::map<Cell, zen::Vec2> positions;
        for (const auto& [cell, node] : grid().getSprites()) {
            positions[cell] = node->getPosition();
        }
        return positions;
    }();
    // Green matches neither red nor yellow, so nothing pops and the bump is the only sound.
    BubbleGrid::stickBubble({2, 5}, BubbleGrid::Green, kUp);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"SoundEffects/DivizeBumpsDivize.mp3"});
    frames(4); // the push out takes 0.07 s
    const auto& sprites = grid().getSprites();
    const zen::Vec2 shot = sprites.at({2, 5})->getPosition() - grid().positionForGridIndices({2, 5});
    EXPECT_GT(shot.y, 0) << "the shot moves on in its direction";
    const zen::Vec2 ahead = sprites.at({1, 5})->getPosition() - before.at({1, 5});
    EXPECT_GT(ahead.y, 0) << "a neighbour ahead is pushed away";
    // The cell is five columns away, about 139 points. It can be compared exactly with zero
    // because row 2 already held ring cells: landing there adds no row, so no easing starts.
    const zen::Vec2 farOff = sprites.at({0, 0})->getPosition() - before.at({0, 0});
    EXPECT_EQ(farOff, zen::Vec2()) << "beyond 85 points nothing moves";
    auto* bumped = dynamic_cast<Divize*>(sprites.at({1, 5}).get());
    ASSERT_NE(bumped, nullptr);
    EXPECT_EQ(bumped->getState(), Divize::Bump);
    seconds(0.6f);
    for (const auto& [cell, position] : before) {
        EXPECT_NEAR(sprites.at(cell)->getPositionX(), position.x, 1e-3) << "the push is over";
        EXPECT_NEAR(sprites.at(cell)->getScaleX(), 1, 1e-4);
    }
    EXPECT_EQ(bumped->getState(), Divize::Idle);
    // The easing worked against the push while it lasted; it takes the pinatas back to their cells.
    EXPECT_GE(framesUntilSettled(180), 0);
}

TEST_F(BubblesNodeTest, ADoubleFishSwimsOutBothWaysAlongItsRow)
{
    load(R"(
        R Y R Y D Y R Y R + +
         . . . . . . . . + P* +
        . . . . . . . . . + +
    )");
    const zen::Vec2 fish = grid().positionForGridIndices({0, 4});
    // The shot only has to touch the double fish at {0, 4}; no colour group is formed.
    BubbleGrid::stickBubble({1, 4}, BubbleGrid::Green, kUp);
    std::vector<Divize*> swimmers;
    for (const zen::Ref<zen::Node>& child : grid().getChildren()) {
        if (auto* divize = dynamic_cast<Divize*>(child.get())) {
            swimmers.push_back(divize);
        }
    }
    ASSERT_EQ(swimmers.size(), 2u);
    EXPECT_EQ(swimmers[0]->getState(), Divize::DoubleRight);
    EXPECT_EQ(swimmers[1]->getState(), Divize::DoubleLeft);
    EXPECT_EQ(swimmers[0]->getPosition(), fish);
    // Holding references keeps both swimmers alive after they leave the grid, so that their final
    // positions can still be read.
    const zen::Ref<zen::Node> right(swimmers[0]);
    const zen::Ref<zen::Node> left(swimmers[1]);
    EXPECT_NE(std::find(playedEffects().begin(), playedEffects().end(), "SoundEffects/DoubleFish_FX.MP3"),
              playedEffects().end());
    seconds(0.65f);
    // Each swimmer ends 30 points beyond its side of the 320-point width, the same distance
    // outside on both sides.
    EXPECT_NEAR(right->getPositionX(), 320 + 30, 1e-3);
    EXPECT_NEAR(left->getPositionX(), -30, 1e-3);
    EXPECT_NEAR(right->getPositionY(), fish.y, 1e-3);
    EXPECT_EQ(right->getParent(), nullptr);
    EXPECT_EQ(left->getParent(), nullptr);
}

TEST_F(BubblesNodeTest, AGreyFishDropsStraightDownWithAPaperTrail)
{
    load(R"(
        . . . . G P G . . + +
         . . . . B . . . + P* +
        . . . . X . . . . + +
    )");
    // The starting point is taken before the blues go, as positions can shift once rows are
    // emptied.
    const zen::Vec2 from = grid().positionForGridIndices({2, 4});
    BubbleGrid::stickBubble({1, 3}, BubbleGrid::Blue, kUp); // pops nothing: two blues
    BubbleGrid::stickBubble({1, 5}, BubbleGrid::Blue, kUp); // three: the grey fish falls
    // An owning reference, because the fish is inspected after it has been removed from the grid.
    zen::Ref<Divize> falling;
    for (const zen::Ref<zen::Node>& child : grid().getChildren()) {
        if (auto* divize = dynamic_cast<Divize*>(child.get()); divize && divize->getType() == BubbleGrid::GreyFish) {
            falling = divize;
        }
    }
    ASSERT_TRUE(falling);
    EXPECT_EQ(falling->getState(), Divize::Flying) << "the grey fish falls with its hit face";
    EXPECT_EQ(falling->getPosition(), from);
    // The paper trail lives among the swap particles and is gone when the fish has finished
    // falling, as the last check shows.
    EXPECT_EQ(grid().getSwapParticles()->getChildrenCount(), 1u);
    // Straight down to -H at 390 points a second, eased in.
    seconds((480 + from.y) / 390 + 0.05f);
    EXPECT_EQ(falling->getParent(), nullptr);
    EXPECT_NEAR(falling->getPositionX(), from.x, 1e-3);
    EXPECT_NEAR(falling->getPositionY(), -480, 1) << "give or take the easing of the grid it falls in";
    EXPECT_EQ(grid().getSwapParticles()->getChildrenCount(), 0u);
}

TEST_F(BubblesNodeTest, AGoalThatAnUndoBringsBackOutlivesTheBurstOfTheOneThatPopped)
{
    load(R"(
        Y Y + + Y Y Y Y + + Y
         Y + R* + Y Y Y + B* + Y
        Y Y + + Y Y Y Y + + Y
    )");
    // Touches two ring cells of the red goal, which is enough to pop it although the shot is two
    // rows below the centre.
    BubbleGrid::stickBubble({3, 2}, BubbleGrid::Red, kUp);
    EXPECT_EQ(grid().getSprites().count({1, 2}), 0u) << "the bursting goal has left the map";
    // Undone at once, while the burst of the popped goal is still pending. Cell {1, 2} then has a
    // new node, and a burst that cleaned up by cell would remove the wrong one.
    BubbleGrid::undoMove();
    ASSERT_EQ(grid().getSprites().count({1, 2}), 1u);
    const zen::Node* restored = grid().getSprites().at({1, 2}).get();
    EXPECT_NE(dynamic_cast<const GoalDivize*>(restored), nullptr);
    seconds(2);
    ASSERT_EQ(grid().getSprites().count({1, 2}), 1u) << "no ghost goal: the burst took only its own node";
    EXPECT_EQ(grid().getSprites().at({1, 2}).get(), restored);
    EXPECT_EQ(restored->getParent(), grid().getPinataLayer());
    // The burst that was under way still hands out its three candies; the undo does not call it
    // off.
    EXPECT_EQ(callsStartingWith("addCandyFromPop Red"), 3);
    EXPECT_EQ(grid().getSprites().count({3, 2}), 0u) << "the undone shot is gone";
}

TEST_F(BubblesNodeTest, PoppingAGoalBurstsItIntoThreeCandiesAfterItsHit)
{
    load(R"(
        Y Y + + Y Y Y Y + + Y
         Y + R* + Y Y Y + B* + Y
        Y Y + + Y Y Y Y + + Y
    )");
    // The reference keeps the goal readable after the burst has taken it off its parent.
    const zen::Ref<zen::Node> goal = grid().getSprites().at({1, 2});
    const zen::Vec2 at = goal->getPosition();
    const zen::Vec2 landing = grid().positionForGridIndices({3, 2});
    BubbleGrid::stickBubble({3, 2}, BubbleGrid::Red, kUp);
    // The goal's centre is two rows from the shot, about 48 points, so its hit starts after
    // roughly 0.12 s. The first look falls during the swelling and the second after the burst.
    const float delay = std::hypot(at.x - landing.x, at.y - landing.y) * 1.2f / 500;
    seconds(delay + 0.15f);
    EXPECT_GT(goal->getScale(), 1) << "the hit swells it";
    EXPECT_EQ(callsStartingWith("addCandyFromPop"), 0);
    seconds(0.2f);
    EXPECT_EQ(goal->getParent(), nullptr);
    ASSERT_EQ(callsStartingWith("addCandyFromPop Red"), 3);
    // The first at the goal, the others up to a tenth of the grid's width below it, one to each side.
    const float c = 0.1f * 320;
    std::vector<zen::Vec2> candies;
    for (const Candy* candy : controller->candies) {
        // Candies belong to the controller's space. Taking off the grid's position and then the
        // goal's gives their offset from the goal.
        candies.push_back(candy->getPosition() - grid().getPosition() - at);
    }
    ASSERT_EQ(candies.size(), 3u);
    EXPECT_LT(std::hypot(candies[0].x, candies[0].y), 12) << "it has fallen a few frames since";
    EXPECT_TRUE(candies[1].x <= 0 && candies[1].x >= -c - 2) << candies[1].x;
    EXPECT_TRUE(candies[2].x >= 0 && candies[2].x <= c + 2) << candies[2].x;
    EXPECT_NE(std::find(playedEffects().begin(), playedEffects().end(), "SoundEffects/DivizeBurst-Goal.mp3"),
              playedEffects().end());
}

TEST_F(BubblesNodeTest, TheWinningMoveStopsTheEasing)
{
    load(R"(
        Y Y + + Y Y Y Y Y Y Y
         Y + R* + Y Y Y Y Y Y Y
        Y Y + + Y Y Y Y Y Y Y
    )");
    // The picture has a single goal, so popping it clears the level and stickBubble returns true.
    EXPECT_TRUE(BubbleGrid::stickBubble({3, 2}, BubbleGrid::Red, kUp));
    EXPECT_TRUE(called("allLargeBubblesCleared"));
    EXPECT_TRUE(grid().isScrollFrozen());
    // A new pinata is added after the win and moved 50 points off its cell. With easing running it
    // would start back within a frame; here it must stay put.
    grid().addBubble({0, 0}, BubbleGrid::Red, true);
    zen::Node* node = grid().getSprites().at({0, 0}).get();
    node->setPositionY(node->getPositionY() - 50);
    const float held = node->getPositionY();
    frames(10);
    EXPECT_EQ(node->getPositionY(), held);
    load(R"(
        Y Y Y . . . . . . . .
    )");
    EXPECT_FALSE(grid().isScrollFrozen());
}

TEST_F(BubblesNodeTest, TheIdleHintPulsesEveryPinataOfAKindAndLeavesNothingBehind)
{
    load(R"(
        R Y R Y + + Y Y Y Y Y
         Y Y Y + R* + Y Y Y Y Y
        Y Y Y Y + + Y Y Y Y Y
    )");
    std::vector<zen::Ref<zen::Sprite>> overlays;
    // Fills the list without adding the overlays to a parent, which is left to the caller. Their
    // positions are already in the controller's space, as the comparisons with the grid's position
    // added show.
    grid().pulseBubbles(BubbleGrid::Red, overlays);
    ASSERT_EQ(overlays.size(), 3u);
    for (const zen::Ref<zen::Sprite>& overlay : overlays) {
        controller->addChild(overlay, 1);
    }
    const zen::Vec2 goal = grid().getPosition() + grid().getSprites().at({1, 4})->getPosition();
    const auto large =
        std::find_if(overlays.begin(), overlays.end(), [&](const auto& o) { return o->getPosition() == goal; });
    ASSERT_NE(large, overlays.end());
    EXPECT_EQ((*large)->getOpacity(), 0) << "the goal's overlay fades in and out";
    EXPECT_EQ(overlays[0]->getPosition(), grid().getPosition() + grid().positionForGridIndices({0, 0}));
    // One pulse lasts 1.33 s. The checks fall at half a pulse (bright), one pulse (faint), two and
    // a half (bright again) and three and a half, when all three pulses are over.
    const float pulse = 20.0f / 15;
    // In and out once a pulse, three times: as long as the pinatas' own pulses.
    seconds(pulse / 2);
    EXPECT_GT((*large)->getOpacity(), 240);
    seconds(pulse / 2);
    EXPECT_LT((*large)->getOpacity(), 15);
    seconds(1.5f * pulse);
    EXPECT_GT((*large)->getOpacity(), 240);
    ASSERT_NE((*large)->getParent(), nullptr) << "still pulsing after two and a half pulses";
    seconds(pulse);
    for (const zen::Ref<zen::Sprite>& overlay : overlays) {
        EXPECT_EQ(overlay->getParent(), nullptr) << "the last frame of a pulse never stays on screen";
    }
}

TEST_F(BubblesNodeTest, TheNeighbourhoodOfTheLastRowsOfAFullGridStaysInsideIt)
{
    // The row count includes two extra rows, so a nearly full grid reports more rows than it can
    // store. Limits must therefore come from the capacity and not from the count.
    load(rowsOfPinatas(BubbleGrid::rowCapacity - 1));
    ASSERT_GT(BubbleGrid::currentRowCount(), BubbleGrid::rowCapacity);
    std::vector<Cell> near;
    // Three bubble sizes are about 83 points, or three rows and a bit, so the search would run
    // past the end of the grid if it were not limited.
    grid().surroundingIndices({698, 5}, 3 * grid().getBubbleSize(), near);
    ASSERT_FALSE(near.empty());
    for (const Cell& cell : near) {
        EXPECT_LT(cell.first, BubbleGrid::rowCapacity);
        const zen::Vec2 offset = grid().positionForGridIndices(cell) - grid().positionForGridIndices({698, 5});
        EXPECT_LE(std::hypot(offset.x, offset.y), 3 * grid().getBubbleSize() + 1e-3);
    }
    // The cell asked about belongs to its own neighbourhood.
    EXPECT_NE(std::find(near.begin(), near.end(), Cell{698, 5}), near.end());
    EXPECT_NE(std::find(near.begin(), near.end(), Cell{696, 5}), near.end());
}

TEST_F(BubblesNodeTest, ResettingStopsWhatTheLastLevelLeftRunning)
{
    load(R"(
        Y Y + + Y Y Y Y + + Y
         Y + R* + Y Y Y + B* + Y
        Y Y + + Y Y Y Y + + Y
         G G G . . . . . . . .
    )");
    // Completes a group of four greens, whose pops are still waiting or running when the next
    // level is loaded.
    BubbleGrid::stickBubble({3, 3}, BubbleGrid::Green, kUp);
    BubbleGrid::stickBubble({4, 2}, BubbleGrid::Red, kUp);
    EXPECT_FALSE(pops().empty());
    load(R"(
        Y Y Y . . . . . . . .
    )");
    // Longer than the longest wait and pop, so anything the reset failed to stop would have shown
    // itself by now.
    seconds(2);
    EXPECT_TRUE(pops().empty());
    EXPECT_EQ(callsStartingWith("addCandyFromPop"), 0);
    // Both the map and the layer are counted: a node left in the layer without an entry in the map
    // would otherwise go unnoticed.
    EXPECT_EQ(grid().getSprites().size(), 3u);
    EXPECT_EQ(grid().getPinataLayer()->getChildrenCount(), 3u);
}

TEST_F(BubblesNodeTest, AnUndoPutsThePinatasBackAndTakesTheShotAway)
{
    load(R"(
        G G B B B G G G G + +
         . . . . . . . . + P* +
        . . . . . . . . . + +
    )");
    // The shot touches two of the three blues, and all four pop, which leaves a gap in the middle
    // of row 0 for the undo to fill.
    BubbleGrid::stickBubble({1, 2}, BubbleGrid::Blue, kUp);
    EXPECT_EQ(grid().getSprites().count({0, 2}), 0u);
    BubbleGrid::undoMove();
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(grid().getSprites().count({0, column}), 1u) << column;
    }
    EXPECT_EQ(grid().getSprites().count({1, 2}), 0u);
    EXPECT_EQ(framesUntilSettled(200) >= 0, true);
    // Returning pinatas swell as they appear, so the scale is checked only after that has ended.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(grid().getSprites().at({0, 2})->getScale(), 1) << "the swell of a returning pinata is over";
}

TEST_F(BubblesNodeTest, CellsAndPointsOfTheParentsSpace)
{
    load(rowsOfPinatas(6));
    // Moves the grid off the origin so that its own space and its parent's differ by 153 points.
    // Mixing the two up would then pick a wrong cell.
    grid().setPosition(0, 153);
    // Row 7 holds no pinata in a level of six rows, yet a point there still has to map to its
    // cell.
    for (const Cell& cell : {Cell{0, 0}, Cell{3, 10}, Cell{5, 4}, Cell{7, 7}}) {
        const zen::Vec2 inParent = grid().positionForGridIndices(cell) + zen::Vec2(0, 153);
        EXPECT_EQ(grid().gridIndicesForPosition(inParent), cell);
        // A shift of 5 points each way is well within the bubble radius of about 14, so the cell
        // stays the same.
        EXPECT_EQ(grid().gridIndicesForPosition(inParent + zen::Vec2(5, -5)), cell);
    }
    // Just below the bottom row, a shot of the colour above sticks into the row under it.
    const zen::Vec2 below = grid().positionForGridIndices({5, 4}) + zen::Vec2(0, 153 - grid().getBubbleSize() * 0.8f);
    // Filled in by movingBubbleShouldStick. Here the landing cell is in row 6, the first free row
    // under the six filled ones.
    Cell landing;
    BubbleGrid::BubbleType adopted = BubbleGrid::AnyOccupied;
    EXPECT_TRUE(grid().movingBubbleShouldStick(BubbleGrid::typeAt(5, 4), below, landing, adopted));
    EXPECT_EQ(landing.first, 6);
    // Three more bubble sizes down, the shot is out of reach of every pinata and must fly on.
    const zen::Vec2 farBelow = below - zen::Vec2(0, 3 * grid().getBubbleSize());
    EXPECT_FALSE(grid().movingBubbleShouldStick(BubbleGrid::Red, farBelow, landing, adopted));
}

TEST_F(BubblesNodeTest, AConieLeavesAnImpactAlongItsFlightAndBurstsForTheKindsItPopped)
{
    load(R"(
        R Y R Y R Y R Y R + +
         Y R Y R Y R Y R + P* +
        R Y R Y R Y R Y R + +
    )");
    // Equal parts right and up, which should turn the impact sprite by 45 degrees.
    const zen::Vec2 direction(1, 1);
    BubbleGrid::handleBoostHit({2, 5}, BubbleGrid::Conie, direction);
    zen::Ref<zen::Sprite> impact;
    for (const zen::Ref<zen::Node>& child : grid().getChildren()) {
        // The impact is told apart from the grid's other children by its z-order, which the view
        // reserves for it.
        if (child->getLocalZOrder() == BubblesNode::kImpactZOrder) {
            impact = dynamic_cast<zen::Sprite*>(child.get());
        }
    }
    ASSERT_TRUE(impact);
    EXPECT_TRUE(impact->isFrameDisplayed(zen::SpriteFrameCache::shared().getSpriteFrameByName("divize-conie-aim.png")));
    EXPECT_FLOAT_EQ(impact->getRotation(), 45);
    EXPECT_EQ(callsStartingWith("displayPointsFromPopping"), 0) << "the points come after 0.35 s";
    // About 0.27 s, the life of the impact. The first wait ends just past its half, when the
    // bursts are due, and the second just past its end. The last brings the total to about 0.49 s,
    // beyond the 0.35 s after which points appear.
    const float t = 0.65f * 0.41f;
    seconds(t / 2 + 0.02f);
    EXPECT_GE(grid().getPopParticles()->getChildrenCount(), 2u) << "red and yellow";
    seconds(t / 2);
    EXPECT_EQ(impact->getParent(), nullptr);
    EXPECT_FLOAT_EQ(impact->getScale(), 1.75f);
    seconds(0.2f);
    EXPECT_EQ(callsStartingWith("displayPointsFromPopping"), 1);
    EXPECT_GT(PointsTracker::currentCount(), 0);
}

TEST_F(BubblesNodeTest, AGridViewThatIsGoneNoLongerHearsTheGrid)
{
    load(R"(
        G G B B B G G G G G G
    )");
    // Leaving the scene and clearing the fixture's reference release the controller and the grid
    // view with it. BubbleGrid is static and lives on, so the move below would reach a destroyed
    // listener if the view had not unregistered itself. Getting to the end without a crash is the
    // whole check.
    controller->removeFromParent();
    controller = nullptr;
    BubbleGrid::stickBubble({1, 2}, BubbleGrid::Blue, kUp);
    frames(2);
    SUCCEED();
}
