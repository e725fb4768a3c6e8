/*
 * Walks the hexagonal grid by way of forEachNeighbor, which keeps each step inside the row limit
 * and the columns. reachableIndices grows a group from a start cell, and disconnectedGridSlots
 * runs it from the top row to find what is left hanging on nothing. These two read the kinds from
 * the array they are given but take the row limit from BubbleGrid, while neighborIndicesExtended
 * reads the kinds from BubbleGrid too.
 */
#include "game/model/GridHelper.h"

#include <array>
#include <bitset>
#include <cstdint>

namespace {

using BubbleType = BubbleGrid::BubbleType;

int baseColour(int kind)
{
    // Shifts a trapped colour onto its plain one, which needs both runs of the enum in the same
    // order and the plain run starting at 0.
    return kind >= BubbleGrid::RedTrapped && kind <= BubbleGrid::PurpleTrapped ? kind - BubbleGrid::RedTrapped : kind;
}

} // namespace

bool GridHelper::match(int a, int b)
{
    if (a == BubbleGrid::WhiteTrapped || b == BubbleGrid::WhiteTrapped) {
        return a == b;
    }
    return baseColour(a) == baseColour(b);
}

void GridHelper::neighborIndices(Cell cell, bool includeSelf, int rowCount, std::vector<Cell>& out)
{
    forEachNeighbor(cell, includeSelf, rowCount, [&out](Cell neighbour) { out.push_back(neighbour); });
}

void GridHelper::neighborIndicesExtended(Cell cell, bool includeSelf, int rowCount, bool skipEmpty, CellSet& out)
{
    const auto insert = [&](Cell candidate) {
        if (skipEmpty && BubbleGrid::typeAtIndices(candidate) == BubbleGrid::Empty) {
            return;
        }
        if (!includeSelf && candidate == cell) {
            return;
        }
        out.insert(candidate);
    };
    // Empty cells are still walked through when skipEmpty is set; they are only kept out of the
    // result. The second step leads back to the start cell, which is why insert checks for it, and
    // the set absorbs repeated cells.
    forEachNeighbor(cell, includeSelf, rowCount, [&](Cell near) {
        insert(near);
        forEachNeighbor(near, true, rowCount, insert);
    });
}

void GridHelper::reachableIndices(Cell start, const BubbleType* grid, BubbleType kind, std::vector<Cell>& out)
{
    // Every cell is pushed at most once, so fixed arrays hold the whole search without allocating.
    std::bitset<BubbleGrid::cellCount> visited;
    std::array<std::uint16_t, BubbleGrid::cellCount> stack;
    std::size_t depth = 0;
    const int rowCount = BubbleGrid::searchRowLimit();

    // The start is reported whatever its kind, even when empty. Results are appended, so a caller
    // that reuses the list clears it first.
    out.push_back(start);
    visited.set(static_cast<std::size_t>(BubbleGrid::index(start)));
    stack[depth++] = static_cast<std::uint16_t>(BubbleGrid::index(start));
    while (depth > 0) {
        const Cell current = BubbleGrid::cellAt(stack[--depth]);
        forEachNeighbor(current, false, rowCount, [&](Cell neighbour) {
            const int flat = BubbleGrid::index(neighbour);
            if (visited.test(static_cast<std::size_t>(flat))) {
                return;
            }
            // Marked before the kind is checked, so a cell that does not match is looked at only
            // once.
            visited.set(static_cast<std::size_t>(flat));
            const BubbleType neighbourKind = grid[flat];
            if (neighbourKind != BubbleGrid::Empty && (kind == BubbleGrid::AnyOccupied || match(neighbourKind, kind))) {
                out.push_back(neighbour);
                stack[depth++] = static_cast<std::uint16_t>(flat);
            }
        });
    }
}

void GridHelper::disconnectedGridSlots(const BubbleType* grid, CellSet& out)
{
    const int countedCells = BubbleGrid::searchRowLimit() * BubbleGrid::columnCount;
    std::bitset<BubbleGrid::cellCount> hanging;
    std::vector<Cell> group;
    group.reserve(static_cast<std::size_t>(countedCells));
    for (int column = 0; column < BubbleGrid::columnCount; ++column) {
        // A column already reached from its left holds the same group again.
        if (grid[column] == BubbleGrid::Empty || hanging.test(static_cast<std::size_t>(column))) {
            continue;
        }
        group.clear();
        reachableIndices({0, column}, grid, BubbleGrid::AnyOccupied, group);
        for (const Cell& cell : group) {
            hanging.set(static_cast<std::size_t>(BubbleGrid::index(cell)));
        }
    }
    for (int flat = 0; flat < countedCells; ++flat) {
        if (grid[flat] != BubbleGrid::Empty && !hanging.test(static_cast<std::size_t>(flat))) {
            out.insert(BubbleGrid::cellAt(flat));
        }
    }
}
