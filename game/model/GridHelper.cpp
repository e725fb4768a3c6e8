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

namespace {

using RowMask = std::uint16_t;
constexpr RowMask fullRow = (1u << BubbleGrid::columnCount) - 1;

// The cells of a row that touch the cells of mask in the row above or below: an odd row reaches the same column
// and the one to its right, an even row the same column and the one to its left.
RowMask touchedFrom(RowMask mask, int row)
{
    const unsigned spread = row % 2 == 1 ? mask | (mask >> 1) : mask | (mask << 1);
    return static_cast<RowMask>(spread & fullRow);
}

// The seed grown along the runs of occupied cells it lies in.
RowMask grownAlongRow(RowMask seed, RowMask occupied)
{
    unsigned grown = seed & occupied;
    for (;;) {
        const unsigned next = (grown | (grown << 1) | (grown >> 1)) & occupied;
        if (next == grown) {
            return static_cast<RowMask>(grown);
        }
        grown = next;
    }
}

} // namespace

void GridHelper::disconnectedGridSlots(const BubbleType* grid, CellSet& out)
{
    // Rows as bit masks, so the whole field is scanned in a few operations a row. A row whose hanging cells grew
    // has its neighbours looked at again; a mask only grows, so the search ends after at most 11 growths a row.
    const int rowCount = BubbleGrid::searchRowLimit();
    std::array<RowMask, BubbleGrid::rowCapacity> occupied;
    std::array<RowMask, BubbleGrid::rowCapacity> hanging;
    std::array<std::uint16_t, BubbleGrid::rowCapacity> pending;
    std::bitset<BubbleGrid::rowCapacity> isPending;
    std::size_t pendingCount = 0;
    const auto queue = [&](int row) {
        if (!isPending.test(static_cast<std::size_t>(row))) {
            isPending.set(static_cast<std::size_t>(row));
            pending[pendingCount++] = static_cast<std::uint16_t>(row);
        }
    };
    for (int row = 0; row < rowCount; ++row) {
        RowMask mask = 0;
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            if (grid[BubbleGrid::index(row, column)] != BubbleGrid::Empty) {
                mask = static_cast<RowMask>(mask | (1u << column));
            }
        }
        occupied[static_cast<std::size_t>(row)] = mask;
        hanging[static_cast<std::size_t>(row)] = 0;
    }
    if (rowCount <= 0) {
        return;
    }
    hanging[0] = occupied[0];
    if (rowCount > 1) {
        queue(1);
    }
    while (pendingCount > 0) {
        const int row = pending[--pendingCount];
        const auto at = static_cast<std::size_t>(row);
        isPending.reset(at);
        RowMask seed = hanging[at];
        seed = static_cast<RowMask>(seed | touchedFrom(hanging[at - 1], row));
        if (row + 1 < rowCount) {
            seed = static_cast<RowMask>(seed | touchedFrom(hanging[at + 1], row));
        }
        const RowMask grown = grownAlongRow(seed, occupied[at]);
        if (grown == hanging[at]) {
            continue;
        }
        hanging[at] = grown;
        if (row > 1) {
            queue(row - 1);
        }
        if (row + 1 < rowCount) {
            queue(row + 1);
        }
    }
    for (int row = 0; row < rowCount; ++row) {
        const auto at = static_cast<std::size_t>(row);
        const RowMask loose = static_cast<RowMask>(occupied[at] & ~hanging[at]);
        for (int column = 0; loose != 0 && column < BubbleGrid::columnCount; ++column) {
            if (loose & (1u << column)) {
                out.insert(Cell{row, column});
            }
        }
    }
}
