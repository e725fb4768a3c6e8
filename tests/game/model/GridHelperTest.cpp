/*
 * Checks the searches over the bubble grid: neighbours of a cell, groups of matching kinds, cells
 * within two steps, and cells that have lost their hold on row 0. Most tests draw a small field,
 * load it into the static BubbleGrid and pass its kinds to the search. The drop scan is tested
 * twice, on drawn fields with known answers and on seeded random ones against a simple flood fill
 * written here. Results whose order is not fixed are sorted before they are compared.
 */
#include "game/model/GridHelper.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Random.h"

#include "GridPicture.h"
#include "RecordingGridView.h"

using namespace gridtest;

TEST(GridHelper, NeighboursComeInTheirFixedOrderAndStopAtWallsAndTheRowLimit)
{
    struct Case {
        Cell cell;
        bool includeSelf;
        int rowCount;
        Cells expected;
    };
    // The order is left, right, the row above, then the row below. Odd rows sit half a cell to the
    // right, so they touch columns c and c + 1 of the rows around them, while even rows touch c
    // and c - 1. Thus (3, 5) meets (2, 5) and (2, 6), but (4, 5) meets (3, 5) and (3, 4). With a
    // row count of 5, (4, 5) gets nothing from row 5.
    const Case cases[] = {
        {{0, 0}, false, 10, {{0, 1}, {1, 0}}},
        {{1, 0}, false, 10, {{1, 1}, {0, 0}, {0, 1}, {2, 0}, {2, 1}}},
        {{1, 10}, false, 10, {{1, 9}, {0, 10}, {2, 10}}},
        {{4, 5}, true, 5, {{4, 5}, {4, 4}, {4, 6}, {3, 5}, {3, 4}}},
        {{3, 5}, false, 10, {{3, 4}, {3, 6}, {2, 5}, {2, 6}, {4, 5}, {4, 6}}},
        {{2, 10}, false, 10, {{2, 9}, {1, 10}, {1, 9}, {3, 10}, {3, 9}}},
        // A row count past the grid (row 699 the first empty row) still ends at row 699.
        {{699, 3}, false, 701, {{699, 2}, {699, 4}, {698, 3}, {698, 4}}},
        {{698, 3}, false, 702, {{698, 2}, {698, 4}, {697, 3}, {697, 2}, {699, 3}, {699, 2}}},
    };
    for (const Case& c : cases) {
        Cells out;
        GridHelper::neighborIndices(c.cell, c.includeSelf, c.rowCount, out);
        EXPECT_EQ(out, c.expected) << "cell (" << c.cell.first << ", " << c.cell.second << ")";
    }
}

// A trapped fish matches its plain colour in either position, but white matches nothing except
// itself. A rainbow does not match red here; ShotLanding::rainbowColour is where it gets a colour.
TEST(GridHelper, MatchesColoursWithTheirTrappedFishAndWhiteOnlyWithWhite)
{
    struct Case {
        BubbleGrid::BubbleType a;
        BubbleGrid::BubbleType b;
        bool matches;
    };
    const Case cases[] = {
        {BubbleGrid::RedTrapped, BubbleGrid::Red, true},
        {BubbleGrid::RedTrapped, BubbleGrid::RedTrapped, true},
        {BubbleGrid::Purple, BubbleGrid::PurpleTrapped, true},
        {BubbleGrid::WhiteTrapped, BubbleGrid::WhiteTrapped, true},
        {BubbleGrid::GreyFish, BubbleGrid::GreyFish, true},
        {BubbleGrid::DoubleFish, BubbleGrid::DoubleFish, true},
        {BubbleGrid::WhiteTrapped, BubbleGrid::Red, false},
        {BubbleGrid::Red, BubbleGrid::WhiteTrapped, false},
        {BubbleGrid::Red, BubbleGrid::Orange, false},
        {BubbleGrid::GreyFish, BubbleGrid::Red, false},
        {BubbleGrid::RedTrapped, BubbleGrid::OrangeTrapped, false},
        {BubbleGrid::DoubleFish, BubbleGrid::Green, false},
        {BubbleGrid::Rainbow, BubbleGrid::Red, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridHelper::match(c.a, c.b), c.matches) << c.a << " with " << c.b;
    }
}

TEST(GridHelper, ReachableCellsFollowMatchingKindsOnly)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(R"(
        R r R . B . . . . . .
         . . R . . . . . . . .
        . . . R O . . . . . .
    )"));
    Cells group;
    // The walk goes along row 0 through the trapped fish at (0, 1), down to (1, 2) and on to (2,
    // 3). The orange beside it ends the group.
    GridHelper::reachableIndices({0, 0}, BubbleGrid::kinds(), BubbleGrid::Red, group);
    std::sort(group.begin(), group.end());
    EXPECT_EQ(group, (Cells{{0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 3}}));

    Cells fromEmpty;
    // The starting cell is part of the result even when it is empty and nothing around it matches.
    GridHelper::reachableIndices({5, 5}, BubbleGrid::kinds(), BubbleGrid::Conie, fromEmpty);
    EXPECT_EQ(fromEmpty, (Cells{{5, 5}}));

    Cells anything;
    // Any occupied cell counts now, so the orange at (2, 4) joins the five reds and makes six.
    GridHelper::reachableIndices({0, 0}, BubbleGrid::kinds(), BubbleGrid::AnyOccupied, anything);
    EXPECT_EQ(anything.size(), 6u) << "the blue at (0, 4) touches none of them";
}

TEST(GridHelper, CellsThatNoLongerHangFromRowZeroAreDisconnected)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(R"(
        G G . . . . . . . . .
         G . . . . . . Y Y . .
        . . . . . . . Y . . .
         . . . . . . . . . . .
        . . . . . . . . . . .
         . . . . . . . . . B .
    )"));
    BubbleGrid::CellSet loose;
    GridHelper::disconnectedGridSlots(BubbleGrid::kinds(), loose);
    // Row 3 is empty, so the five counted rows end before the blue at row 5.
    EXPECT_EQ(sorted(loose), (Cells{{1, 7}, {1, 8}, {2, 7}}));

    // The green at (1, 0) touches row 0 only at (0, 0) and (0, 1), so it stays up until both are
    // gone and then joins the loose cells.
    BubbleGrid::clearGridAt(BubbleGrid::index(0, 0));
    BubbleGrid::clearGridAt(BubbleGrid::index(0, 1));
    loose.clear();
    GridHelper::disconnectedGridSlots(BubbleGrid::kinds(), loose);
    EXPECT_EQ(sorted(loose), (Cells{{1, 0}, {1, 7}, {1, 8}, {2, 7}}));
}

TEST(GridHelper, CellsWithinTwoStepsSkipEmptyCellsWhenAsked)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(R"(
        R R R R R . . . . . .
         R R R R R . . . . . .
        R R R R R . . . . . .
    )"));
    BubbleGrid::CellSet area;
    // Three filled rows count as five, as two empty rows below the field are included. Two steps
    // from (0, 0) reach (0, 2) along the row and (2, 1) by way of (1, 0).
    GridHelper::neighborIndicesExtended({0, 0}, false, BubbleGrid::currentRowCount(), true, area);
    EXPECT_EQ(sorted(area), (Cells{{0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}, {2, 1}}));

    area.clear();
    GridHelper::neighborIndicesExtended({2, 6}, true, BubbleGrid::currentRowCount(), false, area);
    // A full hexagon of two steps: the cell itself, 6 around it and 12 around those. It spans rows
    // 0 to 4, which just fits the five counted rows.
    EXPECT_EQ(area.size(), 19u);
    EXPECT_TRUE(area.count({2, 6}));
    area.clear();
    GridHelper::neighborIndicesExtended({2, 6}, true, BubbleGrid::currentRowCount(), true, area);
    // Skipping empty cells filters the result, not the walk: (2, 4) is reached through the empty
    // (2, 5). The empty centre is left out too, although it was asked for.
    EXPECT_EQ(sorted(area), (Cells{{1, 4}, {2, 4}}));
}

namespace {

// The plain search the drop scan must agree with: every occupied cell reached from row 0 through occupied
// neighbours hangs; the others fall.
Cells looseByFloodFill()
{
    // One limit bounds both the walk and the final sweep, so a cell below it is neither reached
    // nor reported.
    const int rows = BubbleGrid::searchRowLimit();
    std::vector<bool> hanging(BubbleGrid::cellCount, false);
    Cells stack;
    for (int column = 0; column < BubbleGrid::columnCount; ++column) {
        if (BubbleGrid::typeAt(0, column) != BubbleGrid::Empty) {
            // Cells are marked when pushed, not when popped, so each goes on the stack once
            // however many of its neighbours lead to it.
            hanging[BubbleGrid::index(0, column)] = true;
            stack.push_back({0, column});
        }
    }
    while (!stack.empty()) {
        const Cell cell = stack.back();
        stack.pop_back();
        GridHelper::forEachNeighbor(cell, false, rows, [&](Cell near) {
            const int flat = BubbleGrid::index(near);
            if (!hanging[flat] && BubbleGrid::typeAtIndices(near) != BubbleGrid::Empty) {
                hanging[flat] = true;
                stack.push_back(near);
            }
        });
    }
    Cells loose;
    // Flat indices run row by row, so the list comes out already in the order that sorted() gives
    // the scan's result.
    for (int flat = 0; flat < rows * BubbleGrid::columnCount; ++flat) {
        if (BubbleGrid::kinds()[flat] != BubbleGrid::Empty && !hanging[flat]) {
            loose.push_back(BubbleGrid::cellAt(flat));
        }
    }
    return loose;
}

} // namespace

TEST(GridHelper, APathThatWindsDownAndBackUpStillHoldsWhatHangsFromIt)
{
    // The yellows hang only through the blue column on the right, which goes down to row 4 and turns back up.
    RecordingGridView view;
    // The only hold runs down column 10, left along row 4 and up column 0 to (1, 0). A single pass
    // from the top down would wrongly call the yellow at (1, 0) loose, as nothing above it is
    // filled.
    BubbleGrid::resetGrid(levelFromPicture(R"(
        . . . . . . . . . . B
         Y . . . . . . . . . B
        Y . . . . . . . . . B
         Y . . . . . . . . . B
        Y B B B B B B B B B B
         . . . . . . . . . . .
    )"));
    BubbleGrid::CellSet loose;
    GridHelper::disconnectedGridSlots(BubbleGrid::kinds(), loose);
    EXPECT_TRUE(loose.empty());

    // Cutting the row at (4, 5) drops the eight cells to its left, while (4, 6) to (4, 10) still
    // hang from column 10.
    BubbleGrid::clearGridAt(BubbleGrid::index(4, 5));
    loose.clear();
    GridHelper::disconnectedGridSlots(BubbleGrid::kinds(), loose);
    EXPECT_EQ(sorted(loose), (Cells{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}));
}

TEST(GridHelper, TheDropScanAgreesWithAFloodFillOnSeededFields)
{
    // Sparse fields of every depth up to the whole grid: chains, islands and holes of every shape.
    struct Case {
        int rows;
        std::uint32_t percentFilled;
    };
    const Case cases[] = {{6, 55}, {15, 60}, {40, 65}, {120, 70}, {699, 62}, {699, 75}};
    // The seed is fixed, so a failing field comes back on the next run. The generator runs on
    // through all the cases, so changing one case changes every field after it.
    zen::SeededRandom random(2718);
    for (const Case& c : cases) {
        for (int field = 0; field < 8; ++field) {
            Level::LevelData level;
            for (int row = 0; row < c.rows; ++row) {
                for (int column = 0; column < BubbleGrid::columnCount; ++column) {
                    // Row 0 is filled whole and takes no draw. Below it, 55 percent means that the
                    // draws 0 to 54 of 0 to 99 place a bubble.
                    if (row == 0 || random.below(100) < c.percentFilled) {
                        level.bubbles.push_back(bubbleEntry(row, column, "Red", false));
                    }
                }
            }
            RecordingGridView view;
            BubbleGrid::resetGrid(level);
            // Holes in the top row too, so some columns hang from nothing.
            for (int column = 0; column < BubbleGrid::columnCount; ++column) {
                if (random.below(3) == 0) {
                    // In row 0 the flat index equals the column, so the column can be passed as it
                    // is. About a third of the top row goes.
                    BubbleGrid::clearGridAt(column);
                }
            }
            BubbleGrid::CellSet loose;
            GridHelper::disconnectedGridSlots(BubbleGrid::kinds(), loose);
            EXPECT_EQ(sorted(loose), looseByFloodFill()) << c.rows << " rows, field " << field;
        }
    }
}
