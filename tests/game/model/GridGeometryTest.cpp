/*
 * Checks the conversions between grid cells and points, measured either as depth from the top or
 * as node positions that grow upwards. The bubble diameter given to the constructor sets the
 * scale.
 */
#include "game/model/GridGeometry.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

TEST(GridGeometry, CellCentresShiftOddRowsByHalfABubble)
{
    const GridGeometry geometry(40.0f);
    const zen::Vec2 evenCell = geometry.centreFromTop({0, 0});
    EXPECT_FLOAT_EQ(evenCell.x, 20.0f);
    EXPECT_FLOAT_EQ(evenCell.y, 20.0f);
    const zen::Vec2 oddCell = geometry.centreFromTop({1, 0});
    EXPECT_FLOAT_EQ(oddCell.x, 40.0f);
    // Rows are closer together than a diameter: the pitch is 40 * sqrt(3) / 2, about 34.64.
    EXPECT_FLOAT_EQ(oddCell.y, 20.0f + 40.0f * 1.7320508f / 2.0f);
}

TEST(GridGeometry, APointFallsInTheNearestCellOfTheCountedRows)
{
    const float d = 40.0f;
    const GridGeometry geometry(d);
    struct Case {
        float x;
        float depth;
        int rowCount;
        BubbleGrid::Cell cell;
    };
    // Points outside are clamped to the nearest valid column and row, and NaN gives the first
    // cell. For {11, 4} the x of 200 becomes (200 - 40) / 40 = 4, as row 11 is odd.
    const Case cases[] = {
        {0.49f * d, d / 2, 10, {0, 0}},
        {d, d / 2 + geometry.rowPitch(), 10, {1, 0}},
        {-100.0f, -100.0f, 10, {0, 0}},
        {1000.0f, d / 2, 10, {0, 10}},
        {5.0f * d, 1.0e6f, 12, {11, 4}},
        // Halfway between two centres rounds away from zero.
        {3.0f * d, d / 2, 10, {0, 3}},
        // With the row count past the grid, the lowest cell is still in row 699.
        {d, 1.0e7f, 701, {699, 0}},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 10, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(geometry.cellForPoint(c.x, c.depth, c.rowCount), c.cell) << c.x << ", " << c.depth;
    }
}

TEST(GridGeometry, NodeCoordinatesGrowUpwardsFromTheLastCountedRow)
{
    const GridGeometry geometry(20.0f);
    EXPECT_NEAR(geometry.contentHeight(12), 20.0f + 11.0f * 17.320508f, 1e-3f);
    // The lowest counted row rests on the bottom edge, so its centre is one radius, 10, above
    // zero.
    const zen::Vec2 lowest = geometry.nodePosition({11, 0}, 12);
    EXPECT_NEAR(lowest.y, 10.0f, 1e-3f);
    EXPECT_EQ(geometry.cellForNodePosition(geometry.nodePosition({4, 7}, 12), 12), (BubbleGrid::Cell{4, 7}));
}
