/*
 * Keeps the board in flat static arrays, one element per cell, beside a second set holding the
 * board as captureGridState last copied it. Loading a level clears both, copies the layout in,
 * finds the first empty row and takes the first capture. Clearing, capturing, saving and restoring
 * work on the rows in use, so a bubble put in a row past them must be announced through
 * noteRowWritten first. The searches for kinds and large bubbles stop at the current row count
 * instead.
 */
#include "game/model/BubbleGrid.h"

#include <algorithm>
#include <string_view>

#include "game/model/GridHelper.h"
#include "game/model/LevelLayout.h"

namespace {

// Stands in firstEmptyRow until a layout is loaded or a state restored; reset puts it back, while
// clear leaves firstEmptyRow alone.
constexpr int rowCountBeforeFirstLevel = 7;

template <typename T>
constexpr std::array<T, BubbleGrid::cellCount> filledWith(T value)
{
    std::array<T, BubbleGrid::cellCount> cells{};
    cells.fill(value);
    return cells;
}

template <typename T>
void copyCells(std::array<T, BubbleGrid::cellCount>& to, const std::array<T, BubbleGrid::cellCount>& from, int count)
{
    std::copy_n(from.begin(), count, to.begin());
}

// The end is exclusive. restoreState passes first equal to end when the saved board has at least
// as many rows as the current one, and then nothing is filled.
template <typename T>
void fillCells(std::array<T, BubbleGrid::cellCount>& cells, int first, int end, T value)
{
    if (first < end) {
        std::fill(cells.begin() + first, cells.begin() + end, value);
    }
}

} // namespace

// Zeroed cells would hold kind 0, the first name in typeForName, so the kinds need an explicit
// fill with Empty; the flag arrays can start zeroed.
std::array<BubbleGrid::BubbleType, BubbleGrid::cellCount> BubbleGrid::bubbles = filledWith(BubbleGrid::Empty);
std::array<bool, BubbleGrid::cellCount> BubbleGrid::largeBubbleCenters{};
std::array<bool, BubbleGrid::cellCount> BubbleGrid::largeBubbleNonCenters{};
std::array<BubbleGrid::BubbleType, BubbleGrid::cellCount> BubbleGrid::previousBubbles = filledWith(BubbleGrid::Empty);
std::array<bool, BubbleGrid::cellCount> BubbleGrid::previousLargeBubbleCenters{};
std::array<bool, BubbleGrid::cellCount> BubbleGrid::previousLargeBubbleNonCenters{};
int BubbleGrid::indexStuckLastTime = -1;
bool BubbleGrid::lastMoveWasBoostHit = false;
BubbleGrid::IBubbleGrid* BubbleGrid::delegate = nullptr;
int BubbleGrid::firstEmptyRow = rowCountBeforeFirstLevel;
int BubbleGrid::rowsInUse = 0;
float BubbleGrid::touchRadius = 0.0f;

// Unlike clear, this also drops the delegate and the touch radius, so both must be set again
// before they are used.
void BubbleGrid::reset()
{
    clear();
    delegate = nullptr;
    firstEmptyRow = rowCountBeforeFirstLevel;
    touchRadius = 0.0f;
}

void BubbleGrid::clear()
{
    // Taken while rowsInUse still covers the old board; setting that to 0 first would leave the
    // old bubbles in place.
    const int used = cellsInUse();
    fillCells(bubbles, 0, used, Empty);
    fillCells(largeBubbleCenters, 0, used, false);
    fillCells(largeBubbleNonCenters, 0, used, false);
    fillCells(previousBubbles, 0, used, Empty);
    fillCells(previousLargeBubbleCenters, 0, used, false);
    fillCells(previousLargeBubbleNonCenters, 0, used, false);
    rowsInUse = 0;
    // An emptied grid has no last move, so an undo must not empty a cell of the next level.
    indexStuckLastTime = -1;
    lastMoveWasBoostHit = false;
}

// Empties this one cell of the current board. The previous board keeps its bubble for an undo, the
// row counts stay as they were, and flatIndex is not checked, so it must lie inside the arrays.
void BubbleGrid::clearGridAt(int flatIndex)
{
    bubbles[flatIndex] = Empty;
    largeBubbleCenters[flatIndex] = false;
    largeBubbleNonCenters[flatIndex] = false;
}

void BubbleGrid::captureGridState()
{
    const int used = cellsInUse();
    copyCells(previousBubbles, bubbles, used);
    copyCells(previousLargeBubbleCenters, largeBubbleCenters, used);
    copyCells(previousLargeBubbleNonCenters, largeBubbleNonCenters, used);
}

void BubbleGrid::noteRowWritten(int row)
{
    // The current value is the lower bound, so the count never shrinks here: with 12 rows in use,
    // writing row 4 keeps 12 and writing row 14 gives 15.
    rowsInUse = std::clamp(row + 1, rowsInUse, rowCapacity);
}

// The scan stops at the first gap: with bubbles in rows 0 to 2 and in row 4, the result is 3.
void BubbleGrid::updateRowCount()
{
    for (int row = 0; row < rowCapacity; ++row) {
        const auto first = bubbles.begin() + index(row, 0);
        if (std::all_of(first, first + columnCount, [](BubbleType kind) { return kind == Empty; })) {
            firstEmptyRow = row;
            return;
        }
    }
    firstEmptyRow = 0;
}

// Cells of out past the rows in use keep whatever they held, so they mean nothing without
// out.rowsInUse. The delegate and the touch radius are not part of the state.
void BubbleGrid::saveState(SavedState& out)
{
    const int used = cellsInUse();
    copyCells(out.bubbles, bubbles, used);
    copyCells(out.largeBubbleCenters, largeBubbleCenters, used);
    copyCells(out.largeBubbleNonCenters, largeBubbleNonCenters, used);
    copyCells(out.previousBubbles, previousBubbles, used);
    copyCells(out.previousLargeBubbleCenters, previousLargeBubbleCenters, used);
    copyCells(out.previousLargeBubbleNonCenters, previousLargeBubbleNonCenters, used);
    out.rowsInUse = rowsInUse;
    out.indexStuckLastTime = indexStuckLastTime;
    out.lastMoveWasBoostHit = lastMoveWasBoostHit;
    out.firstEmptyRow = firstEmptyRow;
}

void BubbleGrid::restoreState(const SavedState& saved)
{
    // The saved copy holds its rows in use only: the rows past them that are in use now are emptied.
    const int savedCells = std::clamp(saved.rowsInUse, 0, rowCapacity) * columnCount;
    // Covers the larger of the two boards. With 20 rows in use now and 12 saved, cells 0 to 131
    // are copied and 132 to 219 emptied.
    const int used = std::max(cellsInUse(), savedCells);
    copyCells(bubbles, saved.bubbles, savedCells);
    copyCells(largeBubbleCenters, saved.largeBubbleCenters, savedCells);
    copyCells(largeBubbleNonCenters, saved.largeBubbleNonCenters, savedCells);
    copyCells(previousBubbles, saved.previousBubbles, savedCells);
    copyCells(previousLargeBubbleCenters, saved.previousLargeBubbleCenters, savedCells);
    copyCells(previousLargeBubbleNonCenters, saved.previousLargeBubbleNonCenters, savedCells);
    fillCells(bubbles, savedCells, used, Empty);
    fillCells(largeBubbleCenters, savedCells, used, false);
    fillCells(largeBubbleNonCenters, savedCells, used, false);
    fillCells(previousBubbles, savedCells, used, Empty);
    fillCells(previousLargeBubbleCenters, savedCells, used, false);
    fillCells(previousLargeBubbleNonCenters, savedCells, used, false);
    // Derived from the clamped cell count, so a saved row count out of range is not carried over.
    rowsInUse = savedCells / columnCount;
    indexStuckLastTime = saved.indexStuckLastTime;
    lastMoveWasBoostHit = saved.lastMoveWasBoostHit;
    firstEmptyRow = saved.firstEmptyRow;
}

// Keeps the flat loops below inside the arrays whatever the row count says.
int BubbleGrid::searchRowLimit()
{
    return std::min(currentRowCount(), rowCapacity);
}

bool BubbleGrid::wasTrappedTypeAt(Cell cell)
{
    const BubbleType kind = previousTypeAtIndices(cell);
    // Relies on the trapped kinds being consecutive in the enum, from RedTrapped to WhiteTrapped.
    return kind >= RedTrapped && kind <= WhiteTrapped;
}

void BubbleGrid::neighborsForSlotAtIndices(Cell cell, bool includeSelf, std::vector<Cell>& out)
{
    GridHelper::neighborIndices(cell, includeSelf, currentRowCount(), out);
}

BubbleGrid::Cell BubbleGrid::findLargeBubbleCenterIndices(Cell cell)
{
    Cell centre = noCell;
    GridHelper::forEachNeighbor(cell, false, currentRowCount(), [&centre](Cell neighbour) {
        // The walk goes on after a match, so the noCell test makes the first centre found win.
        // With no centre among the neighbours the result stays noCell.
        if (centre == noCell && largeBubbleCenters[index(neighbour)]) {
            centre = neighbour;
        }
    });
    return centre;
}

BubbleGrid::BubbleType BubbleGrid::typeForName(const std::string& name)
{
    // Views, so that a comparison looks at the lengths before the letters.
    static constexpr std::string_view names[] = {"Red",           "Orange",       "Yellow",      "Green",
                                                 "Blue",          "Purple",       "RedTrapped",  "OrangeTrapped",
                                                 "YellowTrapped", "GreenTrapped", "BlueTrapped", "PurpleTrapped",
                                                 "WhiteTrapped",  "DoubleFish",   "GreyFish"};
    // The position in the list becomes the enum value, so the names must stay in enum order:
    // "Green" is at 3 and gives kind 3. An unknown name reads as Red.
    const auto found = std::find(std::begin(names), std::end(names), name);
    return found == std::end(names) ? Red : static_cast<BubbleType>(found - std::begin(names));
}

// A layout already decoded is used as it is; otherwise the level's bubble entries are decoded for
// this call.
void BubbleGrid::resetGrid(const Level::LevelData& level)
{
    if (level.layout) {
        resetGrid(*level.layout);
        return;
    }
    resetGrid(LevelLayout::decode(level.bubbles, level.levelNumber));
}

void BubbleGrid::resetGrid(const LevelLayout& layout)
{
    clear();
    const int rows = std::clamp(layout.rows, 0, rowCapacity);
    const auto cells = static_cast<std::size_t>(rows * columnCount);
    // A layout built by hand may be shorter than its row count: its rows past the end stay empty.
    const std::size_t copied =
        std::min({cells, layout.kinds.size(), layout.largeBubbleCenters.size(), layout.largeBubbleNonCenters.size()});
    // The shortest array sets the length for all three, so kinds and flags stay in step: 3 rows
    // ask for 33 cells, but with only 25 kinds 25 of each are copied.
    std::copy_n(layout.kinds.begin(), copied, bubbles.begin());
    std::copy_n(layout.largeBubbleCenters.begin(), copied, largeBubbleCenters.begin());
    std::copy_n(layout.largeBubbleNonCenters.begin(), copied, largeBubbleNonCenters.begin());
    // Must come before the capture, because clear left it at 0 and the capture copies only rows in
    // use.
    rowsInUse = rows;
    updateRowCount();
    captureGridState();
}

// Adds to out without emptying it. Kinds up to Purple are the first six names in typeForName,
// which leaves out the trapped and fish kinds.
void BubbleGrid::getAvailableBubbleTypes(KindSet& out)
{
    const int countedCells = searchRowLimit() * columnCount;
    for (int flat = 0; flat < countedCells; ++flat) {
        if (bubbles[flat] <= Purple) {
            out.insert(bubbles[flat]);
        }
    }
}

void BubbleGrid::getAvailableLargeBubbleTypes(KindSet& out)
{
    const int countedCells = searchRowLimit() * columnCount;
    for (int flat = 0; flat < countedCells; ++flat) {
        // Looking at centres alone makes a large bubble count once, not once for each cell it
        // covers.
        if (largeBubbleCenters[flat] && bubbles[flat] <= Purple) {
            out.insert(bubbles[flat]);
        }
    }
}

int BubbleGrid::largeBubbleCount()
{
    const int countedCells = searchRowLimit() * columnCount;
    int count = 0;
    for (int flat = 0; flat < countedCells; ++flat) {
        if (largeBubbleCenters[flat] && bubbles[flat] <= Purple) {
            ++count;
        }
    }
    return count;
}

// A large bubble of a kind past Purple does not count, so this can be false while one is still on
// the board.
bool BubbleGrid::hasLargeBubbleLeft()
{
    return largeBubbleCount() > 0;
}
