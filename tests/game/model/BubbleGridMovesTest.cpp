/*
 * Plays moves on the shared static BubbleGrid and checks three things: the return value, the
 * report that reaches a RecordingGridView, and the grid afterwards. A typical test creates the
 * view, loads a level, calls stickBubble for a coloured shot or handleBoostHit for a boost, and
 * then reads view.lastMove(). The view has to exist before the move, because the report arrives
 * there during the call. Points and undo both rest on a snapshot of the grid taken within the
 * move, so several tests read that snapshot too.
 */
#include "game/model/BubbleGrid.h"

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "RecordingGridView.h"

using namespace gridtest;

namespace {

constexpr zen::Vec2 up{0.0f, 1.0f};

// One shot and its expected outcome. The cell lists are compared as vectors, so they must be
// written in ascending order of row, then column.
struct StickCase {
    const char* fixture;
    Cell cell;
    BubbleGrid::BubbleType kind;
    Cells popped;
    Cells dropped;
    std::vector<SpecialCell> poppedSpecial;
    std::vector<SpecialCell> droppedSpecial;
    // Double fish reached by another double fish's row sweep. In double_fish_row the shot at (3,
    // 1) touches (2, 1), whose sweep of row 2 takes in (2, 6).
    Cells swept;
    // Popping gives 100 for a coloured, trapped or white cell, 500 for a double fish or a large
    // centre, and 0 for a grey fish or ring cell. Dropping gives 300 for a plain bubble or grey
    // fish, 600 for a large centre, and 0 for the other fish and ring cells.
    int popPoints;
    int dropPoints;
    bool won;
};

// Keeps duplicates, so a caller whose lists overlap has to remove them itself.
Cells joined(Cells a, const Cells& b)
{
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    return a;
}

void expectReport(const MoveReport& report, const StickCase& c)
{
    EXPECT_EQ(report.cell, c.cell);
    EXPECT_EQ(report.kind, c.kind);
    EXPECT_EQ(report.popped, c.popped);
    EXPECT_EQ(report.dropped, c.dropped);
    EXPECT_EQ(report.poppedSpecial, c.poppedSpecial);
    EXPECT_EQ(report.droppedSpecial, c.droppedSpecial);
    EXPECT_EQ(report.sweptDoubleFish, c.swept);
    EXPECT_EQ(report.popPoints, c.popPoints);
    EXPECT_EQ(report.dropPoints, c.dropPoints);
}

} // namespace

// A shot pops when its colour group reaches three cells, or when it touches a white or double
// fish, whatever its own colour. In lone_white the blue shot at (1, 1) touches the white fish at
// (0, 2), and both pop for 2 * 100.
TEST(BubbleGridMoves, AStuckShotPopsItsGroupOfThreeWhiteFishAndDoubleFishRows)
{
    using B = BubbleGrid;
    // In double_fish_ring the sweep of row 2 hits two ring cells of the goal centred at (1, 5).
    // The other four ring cells pop too, but the centre counts as dropped, for 600. In
    // two_double_fish_in_a_column both fish touch the shot, yet just the upper one pops; the lower
    // one is among the 21 dropped cells and gives 0, hence 20 * 300. In winning_move even row 0
    // drops, although its cells otherwise count as held up.
    const StickCase cases[] = {
        {"lone_red", {1, 1}, B::Red, {}, {}, {}, {}, {}, 0, 0, false},
        {"red_pair", {1, 1}, B::Red, {{0, 1}, {0, 2}, {1, 1}}, {}, {}, {}, {}, 300, 0, false},
        {"red_and_trapped_red",
         {1, 1},
         B::Red,
         {{0, 1}, {0, 2}, {1, 1}},
         {},
         {{{0, 2}, B::RedTrapped}},
         {},
         {},
         300,
         0,
         false},
        {"red_and_white",
         {1, 1},
         B::Red,
         {{0, 1}, {0, 2}, {1, 1}},
         {},
         {{{0, 2}, B::WhiteTrapped}},
         {},
         {},
         300,
         0,
         false},
        {"lone_white", {1, 1}, B::Blue, {{0, 2}, {1, 1}}, {}, {{{0, 2}, B::WhiteTrapped}}, {}, {}, 200, 0, false},
        {"white_group",
         {1, 1},
         B::Blue,
         {{0, 2}, {0, 3}, {1, 1}, {1, 3}},
         {},
         {{{0, 2}, B::WhiteTrapped}, {{0, 3}, B::WhiteTrapped}, {{1, 3}, B::WhiteTrapped}},
         {},
         {},
         400,
         0,
         false},
        {"held_up_group",
         {0, 2},
         B::Blue,
         {{0, 0}, {0, 1}, {0, 2}},
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {2, 1}},
         {},
         {{{1, 2}, B::GreyFish}, {{1, 3}, B::RedTrapped}},
         {},
         300,
         4 * 300 + 300,
         false},
        {"double_fish_row",
         {3, 1},
         B::Orange,
         joined(wholeRow(2), {{3, 1}}),
         {},
         {{{2, 1}, B::DoubleFish}, {{2, 6}, B::DoubleFish}},
         {},
         {{2, 6}},
         100 + 2 * 100 + 2 * 500,
         0,
         false},
        {"double_fish_ring",
         {3, 0},
         B::Red,
         joined(wholeRow(2), {{0, 5}, {0, 6}, {1, 4}, {1, 6}, {3, 0}}),
         {{1, 5}},
         {{{2, 0}, B::DoubleFish}},
         {},
         {},
         100 + 500,
         600,
         false},
        {"two_double_fish_in_a_column",
         {2, 3},
         B::Yellow,
         joined(wholeRow(1), {{0, 8}, {0, 10}, {2, 3}}),
         joined(joined(wholeRow(3), {{2, 0}, {2, 1}, {2, 2}}),
                {{2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {2, 10}}),
         {{{1, 3}, B::DoubleFish}},
         {{{3, 3}, B::DoubleFish}},
         {},
         7 * 100 + 500 + 100,
         20 * 300,
         false},
        {"winning_move",
         {2, 4},
         B::Red,
         {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {3, 1}, {3, 2}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}},
         {},
         {},
         {},
         100 + 500,
         5 * 300,
         true},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        RecordingGridView view;
        loadFixture(c.fixture);
        EXPECT_EQ(BubbleGrid::stickBubble(c.cell, c.kind, up), c.won);
        ASSERT_EQ(view.moves.size(), 1u);
        EXPECT_EQ(view.lastMove().call, "bubbleAdded");
        EXPECT_EQ(view.lastMove().direction.y, up.y);
        expectReport(view.lastMove(), c);
        // The large-bubble flags are separate from the kind, so a removed cell must have lost both
        // as well as being Empty.
        for (const Cell& cell : joined(c.popped, c.dropped)) {
            EXPECT_EQ(BubbleGrid::typeAtIndices(cell), BubbleGrid::Empty);
            EXPECT_FALSE(BubbleGrid::largeBubbleCenterAt(cell) || BubbleGrid::largeBubbleNonCenterAt(cell));
        }
    }
}

TEST(BubbleGridMoves, TheWinningMoveReportsTheMoveBeforeAllLargeBubblesGone)
{
    RecordingGridView view;
    loadFixture("winning_move");
    EXPECT_EQ(BubbleGrid::largeBubbleCount(), 1);
    EXPECT_TRUE(BubbleGrid::stickBubble({2, 4}, BubbleGrid::Red, up));
    EXPECT_EQ(BubbleGrid::largeBubbleCount(), 0);
    // The vector fixes the order of the callbacks as well as their number. The win also clears the
    // rest of the grid, and a grid whose row 0 is empty has a row count of 2.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"bubbleAdded", "allLargeBubblesGone"}));
    EXPECT_EQ(pictureOfGrid(), "");
    EXPECT_EQ(BubbleGrid::currentRowCount(), 2);
}

TEST(BubbleGridMoves, TheSnapshotHoldsTheShotAndTheGridBeforeThePops)
{
    RecordingGridView view;
    loadFixture("red_pair");
    BubbleGrid::stickBubble({1, 1}, BubbleGrid::Red, up);
    // This cell was empty before the shot and is empty again after the pops. Reading Red shows
    // that the snapshot is taken in between, once the shot has been written.
    EXPECT_EQ(BubbleGrid::previousTypeAtIndices({1, 1}), BubbleGrid::Red);
    EXPECT_EQ(BubbleGrid::previousTypeAtIndices({0, 2}), BubbleGrid::Red);
    EXPECT_TRUE(BubbleGrid::wasLargeBubbleCenterAt({0, 9}));
}

TEST(BubbleGridMoves, AShotInTheFirstEmptyRowOpensARow)
{
    RecordingGridView view;
    loadFixture("lone_red");
    // The count is the index of the first empty row plus 2. Here row 2 is the first empty one;
    // once the shot fills it, row 3 is, and the count becomes 5.
    EXPECT_EQ(BubbleGrid::currentRowCount(), 4);
    BubbleGrid::stickBubble({2, 8}, BubbleGrid::Red, up);
    EXPECT_TRUE(view.lastMove().popped.empty());
    EXPECT_EQ(BubbleGrid::currentRowCount(), 5);
    BubbleGrid::stickBubble({2, 9}, BubbleGrid::Green, up);
    EXPECT_EQ(BubbleGrid::currentRowCount(), 5) << "row 2 already held a bubble";
}

TEST(BubbleGridMoves, PointsComeFromTheSnapshotByTheTable)
{
    RecordingGridView view;
    // Capitals are plain colours and lower-case letters their trapped fish; W is white, D double
    // fish, X grey fish, * marks a large centre and + its ring. Loading also takes the snapshot,
    // so no move is needed here.
    BubbleGrid::resetGrid(levelFromPicture(R"(
        R r W D X . . . . B* +
         . . . . . . . . + + .
    )"));
    struct Case {
        Cell cell;
        int popped;
        int dropped;
    };
    const Case cases[] = {
        {{0, 0}, 100, 300}, {{0, 1}, 100, 0}, {{0, 2}, 100, 0},   {{0, 3}, 500, 0},
        {{0, 4}, 0, 300},   {{0, 5}, 0, 0},   {{0, 9}, 500, 600}, {{0, 10}, 0, 0},
    };
    for (const Case& c : cases) {
        // The grid itself no longer matters: points are counted once the cells have left.
        BubbleGrid::clearGridAt(BubbleGrid::index(c.cell));
        EXPECT_EQ(BubbleGrid::pointsForPoppingBubblesAtIndices({c.cell}), c.popped);
        EXPECT_EQ(BubbleGrid::pointsForDroppingBubblesAtIndices({c.cell}), c.dropped);
    }
}

TEST(BubbleGridMoves, AKarlBoomPopsEverythingWithinTwoStepsAndAGoalTouchedAtItsRingWhole)
{
    RecordingGridView view;
    loadFixture("boost_field");
    EXPECT_FALSE(BubbleGrid::handleBoostHit({5, 5}, BubbleGrid::KarlBoom, up));
    ASSERT_EQ(view.moves.size(), 1u);
    const MoveReport& report = view.lastMove();
    EXPECT_EQ(report.call, "boostHitGrid");
    // Two steps from (5, 5) reach (3, 4) and (3, 5), ring cells of the goal centred at (2, 5).
    // Touching the ring takes the whole goal, which brings in cells of rows 1 and 2.
    EXPECT_EQ(
        report.popped,
        (Cells{
            {1, 4}, {1, 5}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6}, {4, 4}, {4, 5}, {4, 6}, {4, 7}, {5, 5}}));
    // The five plain cells are (3, 6) and (4, 4) to (4, 7). The boost's own cell is listed as
    // popped but gives nothing.
    EXPECT_EQ(report.popPoints, 5 * 100 + 500);
    EXPECT_TRUE(report.dropped.empty());
    EXPECT_EQ(BubbleGrid::typeAt(5, 5), BubbleGrid::Empty) << "a boost is never written into the grid";
}

TEST(BubbleGridMoves, AConiePopsTheCellsWithinFortyFiveDegreesOfItsFlight)
{
    struct Case {
        const char* what;
        zen::Vec2 direction;
        Cells popped;
        int popPoints;
    };
    // The angle lies between the flight and the line from the hit cell to the other cell's centre.
    // Going straight up, (4, 5) and (4, 6) are 30 degrees off and pop, while (4, 4) and (4, 7) are
    // 60 off and stay. Turning about 27 degrees left brings (4, 4) in at 33 and puts (4, 6) out at
    // 57. The direction need not have length 1.
    const Case cases[] = {
        {"straight up",
         up,
         {{1, 4}, {1, 5}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}, {3, 6}, {4, 5}, {4, 6}, {5, 5}},
         3 * 100 + 500},
        {"to the right", {1.0f, 0.0f}, {{4, 7}, {5, 5}}, 100},
        {"up, a little to the left",
         {-1.0f, 2.0f},
         {{1, 4}, {1, 5}, {2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 5}, {4, 4}, {4, 5}, {5, 5}},
         2 * 100 + 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingGridView view;
        loadFixture("boost_field");
        BubbleGrid::handleBoostHit({5, 5}, BubbleGrid::Conie, c.direction);
        Cells expected = c.popped;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(view.lastMove().popped, expected);
        EXPECT_EQ(view.lastMove().popPoints, c.popPoints);
    }
}

TEST(BubbleGridMoves, AConieAtTheWallCanLeaveARingWithoutItsCentreAndLaterHitsAddNothingForIt)
{
    RecordingGridView view;
    loadFixture("conie_at_the_wall");
    // 112.5 degrees: up and a little to the left.
    BubbleGrid::handleBoostHit({2, 0}, BubbleGrid::Conie, {-0.38268343f, 0.92387953f});
    // The centre (0, 0) is straight above the hit, 22.5 degrees off the flight. Its ring cells (0,
    // 1) and (1, 0) are 52.5 degrees off and stay, since hitting the centre itself does not pull
    // the ring along.
    EXPECT_EQ(view.lastMove().popped, (Cells{{0, 0}, {2, 0}}));
    EXPECT_EQ(view.lastMove().popPoints, 500);
    EXPECT_TRUE(BubbleGrid::largeBubbleNonCenterAt({0, 1}));
    EXPECT_EQ(BubbleGrid::findLargeBubbleCenterIndices({0, 1}), BubbleGrid::noCell);

    BubbleGrid::handleBoostHit({2, 0}, BubbleGrid::KarlBoom, up);
    EXPECT_EQ(view.lastMove().popped, (Cells{{0, 1}, {1, 0}, {1, 1}, {2, 0}}));
    // The points are for (1, 1); the two leftover ring cells give 0.
    EXPECT_EQ(view.lastMove().popPoints, 100);
}

TEST(BubbleGridMoves, ARingCellWhoseCentreCannotBeFoundAddsNothing)
{
    struct Case {
        const char* what;
        Cell cell;
        BubbleGrid::BubbleType kind;
        zen::Vec2 direction;
        Cells popped;
    };
    // The centre (5, 5) lies past the counted rows, so the lookup from its ring cells (4, 5) and
    // (4, 6) fails. They pop as single cells, whether a blast, a cone or a row sweep reaches them,
    // and the rest of the goal stays.
    const Case cases[] = {
        {"Karl Boom",
         {3, 5},
         BubbleGrid::KarlBoom,
         up,
         joined(joined({{1, 4}, {1, 5}, {1, 6}}, {{2, 4}, {2, 5}, {2, 6}, {2, 7}}), {{3, 5}, {4, 5}, {4, 6}})},
        {"Conie downwards", {3, 5}, BubbleGrid::Conie, {0.0f, -1.0f}, {{3, 5}, {4, 5}, {4, 6}}},
        {"double fish sweep",
         {3, 1},
         BubbleGrid::KarlBoom,
         up,
         joined(joined({{1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}, {2, 3}}, {{3, 1}, {4, 1}, {4, 2}}),
                wholeRow(4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingGridView view;
        loadFixture("goal_below_the_counted_rows");
        BubbleGrid::handleBoostHit(c.cell, c.kind, c.direction);
        Cells expected = c.popped;
        std::sort(expected.begin(), expected.end());
        // The last case names (4, 1) and (4, 2) twice, once directly and once through wholeRow(4).
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_EQ(view.lastMove().popped, expected);
        EXPECT_EQ(BubbleGrid::typeAt(5, 5), BubbleGrid::Green) << "the unseen centre stays";
    }
}

TEST(BubbleGridMoves, UndoAfterAStuckShotRestoresTheGridAndEmptiesTheShotsCell)
{
    RecordingGridView view;
    loadFixture("held_up_group");
    const std::string before = pictureOfGrid();
    BubbleGrid::stickBubble({0, 2}, BubbleGrid::Blue, up);
    // The snapshot contains the shot, so copying it back alone would leave a blue at (0, 2). Undo
    // has to empty that cell as well, in the grid, in the map given to the view and in the
    // snapshot.
    BubbleGrid::undoMove();
    EXPECT_EQ(pictureOfGrid(), before);
    ASSERT_EQ(view.restorations.size(), 1u);
    const BubbleGrid::CellTypeMap expected = {
        {{0, 0}, BubbleGrid::Blue},       {{0, 1}, BubbleGrid::Blue}, {{0, 2}, BubbleGrid::Empty},
        {{1, 0}, BubbleGrid::Red},        {{1, 1}, BubbleGrid::Red},  {{1, 2}, BubbleGrid::GreyFish},
        {{1, 3}, BubbleGrid::RedTrapped}, {{2, 0}, BubbleGrid::Red},  {{2, 1}, BubbleGrid::Red}};
    EXPECT_EQ(view.restorations[0], expected);
    EXPECT_TRUE(BubbleGrid::wasEmptyAt({0, 2}));
    EXPECT_EQ(BubbleGrid::currentRowCount(), 5);
}

TEST(BubbleGridMoves, UndoRestoresLargeBubblesWithTheirFlags)
{
    RecordingGridView view;
    loadFixture("winning_move");
    const std::string before = pictureOfGrid();
    BubbleGrid::stickBubble({2, 4}, BubbleGrid::Red, up);
    BubbleGrid::undoMove();
    // The picture marks centres and ring cells, so equal pictures mean the flags came back too.
    EXPECT_EQ(pictureOfGrid(), before);
}

TEST(BubbleGridMoves, UndoAfterABoostHitEmptiesNoCell)
{
    RecordingGridView view;
    loadFixture("boost_field");
    // This shot belongs to an earlier move. If undo still took it for the last shot after the
    // boost, it would empty (5, 0).
    BubbleGrid::stickBubble({5, 0}, BubbleGrid::Green, up);
    const std::string afterShot = pictureOfGrid();
    BubbleGrid::handleBoostHit({5, 5}, BubbleGrid::KarlBoom, up);
    BubbleGrid::undoMove();
    EXPECT_EQ(pictureOfGrid(), afterShot) << "the shot stuck before the boost stays";
    ASSERT_EQ(view.restorations.size(), 1u);
    EXPECT_EQ(view.restorations[0].count({5, 0}), 0u);
    EXPECT_EQ(view.restorations[0].count({5, 5}), 0u);
}

TEST(BubbleGridMoves, UndoBeforeTheFirstMoveOfALevelChangesNothing)
{
    RecordingGridView view;
    BubbleGrid::undoMove();
    EXPECT_TRUE(view.restorations.empty());

    loadFixture("lone_red");
    // Leaves a move that could be undone, which loading the next level has to discard.
    BubbleGrid::stickBubble({1, 1}, BubbleGrid::Red, up);
    // The next level has a bubble where the last shot of this one stuck.
    loadFixture("held_up_group");
    const std::string fresh = pictureOfGrid();
    BubbleGrid::undoMove();
    EXPECT_EQ(pictureOfGrid(), fresh);
    EXPECT_EQ(BubbleGrid::typeAt(1, 1), BubbleGrid::Red);
    EXPECT_TRUE(view.restorations.empty());
}

TEST(BubbleGridMoves, ARowCountPastTheLastRowKeepsEverySearchInsideTheGrid)
{
    RecordingGridView view;
    Level::LevelData level;
    // Fills column 0 of rows 0 to 698, so row 699, the last one, is the first empty row and the
    // count is 699 + 2 = 701. The alternating colours leave a shot no group to join.
    for (int row = 0; row < BubbleGrid::rowCapacity - 1; ++row) {
        level.bubbles.push_back(bubbleEntry(row, 0, row % 2 == 0 ? "Green" : "Blue", false));
    }
    level.bubbles.push_back(bubbleEntry(0, 5, "Purple", true));
    BubbleGrid::resetGrid(level);
    EXPECT_EQ(BubbleGrid::currentRowCount(), 701);

    BubbleGrid::KindSet kinds;
    BubbleGrid::getAvailableBubbleTypes(kinds);
    EXPECT_EQ(kinds, (BubbleGrid::KindSet{BubbleGrid::Green, BubbleGrid::Blue, BubbleGrid::Purple}));

    EXPECT_FALSE(BubbleGrid::stickBubble({699, 0}, BubbleGrid::Red, up));
    EXPECT_EQ(BubbleGrid::currentRowCount(), 702) << "the shot opened a row past the grid";
    EXPECT_TRUE(view.lastMove().popped.empty());
    EXPECT_TRUE(view.lastMove().dropped.empty());

    BubbleGrid::handleBoostHit({699, 1}, BubbleGrid::KarlBoom, up);
    // Rows 700 and 701 are within the count but not in the grid, so the blast must stop at row
    // 699. Column 0 above row 697 still hangs from row 0, so nothing drops.
    EXPECT_EQ(view.lastMove().popped, (Cells{{697, 0}, {698, 0}, {699, 0}, {699, 1}}));
    EXPECT_TRUE(view.lastMove().dropped.empty());
    BubbleGrid::undoMove();
    EXPECT_EQ(BubbleGrid::typeAt(699, 0), BubbleGrid::Red);
}
