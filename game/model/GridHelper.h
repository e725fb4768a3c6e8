// Searches over the hexagonal grid: which kinds match, which cells touch, the connected group of a
// kind, the cells within two steps and the cells that no longer hang from the top row.
#pragma once

#include <algorithm>
#include <vector>

#include "game/model/BubbleGrid.h"

class GridHelper {
public:
    using Cell = BubbleGrid::Cell;
    using CellSet = BubbleGrid::CellSet;
    using BubbleType = BubbleGrid::BubbleType;

    GridHelper() = delete;

    static bool match(int a, int b);

    // Visits the neighbours in the order of neighborIndices without building a list.
    template <typename Visit>
    static void forEachNeighbor(Cell cell, bool includeSelf, int rowCount, Visit&& visit);

    static void neighborIndices(Cell cell, bool includeSelf, int rowCount, std::vector<Cell>& out);
    static void neighborIndicesExtended(Cell cell, bool includeSelf, int rowCount, bool skipEmpty, CellSet& out);
    static void reachableIndices(Cell start, const BubbleType* grid, BubbleType kind, std::vector<Cell>& out);
    static void disconnectedGridSlots(const BubbleType* grid, CellSet& out);
};

template <typename Visit>
void GridHelper::forEachNeighbor(Cell cell, bool includeSelf, int rowCount, Visit&& visit)
{
    const auto [row, column] = cell;
    // A row count past the last row of the grid must not lead the search outside it.
    const int rowLimit = std::min(rowCount, BubbleGrid::rowCapacity);
    const int diagonal = row % 2 == 1 ? column + 1 : column - 1;
    const bool hasDiagonal = diagonal >= 0 && diagonal < BubbleGrid::columnCount;
    if (includeSelf) {
        visit(Cell{row, column});
    }
    if (column > 0) {
        visit(Cell{row, column - 1});
    }
    if (column < BubbleGrid::columnCount - 1) {
        visit(Cell{row, column + 1});
    }
    if (row > 0) {
        visit(Cell{row - 1, column});
        if (hasDiagonal) {
            visit(Cell{row - 1, diagonal});
        }
    }
    if (row < rowLimit - 1) {
        visit(Cell{row + 1, column});
        if (hasDiagonal) {
            visit(Cell{row + 1, diagonal});
        }
    }
}
