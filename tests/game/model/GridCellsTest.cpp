/*
 * Checks the set and the map that are keyed by (row, column) cells. The set tests insert, erase,
 * clear and compare cells, including ones that lie off the grid. The map test adds keys out of
 * order and then reads them back by iteration. The sets are sorted or compared as wholes, since
 * their own order is not part of what is tested, while the map's order is.
 */
#include "game/model/GridCells.h"

#include <gtest/gtest.h>

#include "RecordingGridView.h"

using namespace gridtest;

TEST(GridCells, SetKeepsEachCellOnceAndCellsOutsideTheGridToo)
{
    gridcells::CellSet set;
    EXPECT_TRUE(set.insert({3, 4}).second);
    EXPECT_FALSE(set.insert({3, 4}).second);
    // A negative cell must be a key of its own, found again on the second insert and not confused
    // with a cell of the grid.
    EXPECT_TRUE(set.insert({-1, -1}).second);
    EXPECT_FALSE(set.insert({-1, -1}).second);
    EXPECT_TRUE(set.insert({699, 10}).second);
    EXPECT_EQ(set.size(), 3u);
    EXPECT_EQ(set.count({3, 4}), 1u);
    EXPECT_EQ(set.count({-1, -1}), 1u);
    EXPECT_EQ(set.count({4, 3}), 0u);
    // Row 700 is one past the last row, 699; asking for it must simply answer that it is absent.
    EXPECT_EQ(set.count({700, 0}), 0u);

    EXPECT_EQ(set.erase({3, 4}), 1u);
    EXPECT_EQ(set.erase({3, 4}), 0u);
    EXPECT_EQ(set.count({3, 4}), 0u);
    EXPECT_EQ(sorted(set), (Cells{{-1, -1}, {699, 10}}));
}

TEST(GridCells, AClearedSetForgetsEveryCellAndComparesByContentNotOrder)
{
    gridcells::CellSet set{{0, 0}, {5, 5}, {2, 1}};
    set.clear();
    EXPECT_TRUE(set.empty());
    for (const Cell& cell : {Cell{0, 0}, Cell{5, 5}, Cell{2, 1}}) {
        EXPECT_EQ(set.count(cell), 0u);
    }
    // Put back in the reverse of the order listed below, so equality cannot depend on insertion
    // order. The two unequal sets differ in one cell and in size.
    set.insert({2, 1});
    set.insert({0, 0});
    EXPECT_EQ(set, (gridcells::CellSet{{0, 0}, {2, 1}}));
    EXPECT_NE(set, (gridcells::CellSet{{0, 0}, {2, 2}}));
    EXPECT_NE(set, (gridcells::CellSet{{0, 0}}));
}

TEST(GridCells, MapIteratesInRowThenColumnOrderWhateverTheOrderOfInsertion)
{
    gridcells::CellMap<int> map;
    EXPECT_TRUE(map.emplace({4, 2}, 1).second);
    EXPECT_TRUE(map.emplace({0, 9}, 2).second);
    EXPECT_TRUE(map.emplace({4, 1}, 3).second);
    // An existing cell keeps its value, as with a map's emplace.
    EXPECT_FALSE(map.emplace({0, 9}, 7).second);
    map[{10, 0}] = 4;
    EXPECT_EQ(map, (gridcells::CellMap<int>{{{0, 9}, 2}, {{4, 1}, 3}, {{4, 2}, 1}, {{10, 0}, 4}}));
    std::vector<Cell> order;
    for (const auto& [cell, value] : map) {
        order.push_back(cell);
    }
    // Keys went in as (4, 2), (0, 9), (4, 1), (10, 0). Rows compare as numbers first, then
    // columns, which puts (4, 1) before (4, 2) and row 10 last.
    EXPECT_EQ(order, (Cells{{0, 9}, {4, 1}, {4, 2}, {10, 0}}));
    EXPECT_EQ(map.at({4, 1}), 3);
    EXPECT_EQ(map.count({4, 3}), 0u);
    map.clear();
    EXPECT_TRUE(map.empty());
}
