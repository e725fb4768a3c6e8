/*
 * Keeps the field in static arrays that share one flat index, row times 11 plus column. Three of
 * them describe each cell now, its kind and its part in a large bubble, and three more hold the
 * snapshot that undo and the points read. Loading a level empties them all, places the entries,
 * spreads the large bubbles, recounts the rows and takes the first snapshot, in that order. Scans
 * stop at a limit derived from firstEmptyRow, so it has to be recounted after cells are filled or
 * emptied.
 */
#include "game/model/BubbleGrid.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/model/BubbleEntry.h"
#include "game/model/GridHelper.h"

namespace {

constexpr int rowCountBeforeFirstLevel = 7;

// Red is 0, so an array of kinds left at zero would read as a field full of red bubbles; it has to
// be filled with Empty.
template <typename T>
constexpr std::array<T, BubbleGrid::cellCount> filledWith(T value)
{
    std::array<T, BubbleGrid::cellCount> cells{};
    cells.fill(value);
    return cells;
}

} // namespace

std::array<BubbleGrid::BubbleType, BubbleGrid::cellCount> BubbleGrid::bubbles = filledWith(BubbleGrid::Empty);
std::array<bool, BubbleGrid::cellCount> BubbleGrid::largeBubbleCenters{};
std::array<bool, BubbleGrid::cellCount> BubbleGrid::largeBubbleNonCenters{};
std::array<BubbleGrid::BubbleType, BubbleGrid::cellCount> BubbleGrid::previousBubbles = filledWith(BubbleGrid::Empty);
std::array<bool, BubbleGrid::cellCount> BubbleGrid::previousLargeBubbleCenters{};
std::array<bool, BubbleGrid::cellCount> BubbleGrid::previousLargeBubbleNonCenters{};
// -1 stands for no cell, since 0 is the real cell at row 0, column 0.
int BubbleGrid::indexStuckLastTime = -1;
bool BubbleGrid::lastMoveWasBoostHit = false;
BubbleGrid::IBubbleGrid* BubbleGrid::delegate = nullptr;
int BubbleGrid::firstEmptyRow = rowCountBeforeFirstLevel;
float BubbleGrid::touchRadius = 0.0f;

void BubbleGrid::reset()
{
    clear();
    delegate = nullptr;
    firstEmptyRow = rowCountBeforeFirstLevel;
    touchRadius = 0.0f;
}

// Empties the cells, the snapshot and the last move, but keeps the delegate, the row count and the
// touch radius; reset() puts those back as well.
void BubbleGrid::clear()
{
    bubbles.fill(Empty);
    largeBubbleCenters.fill(false);
    largeBubbleNonCenters.fill(false);
    previousBubbles.fill(Empty);
    previousLargeBubbleCenters.fill(false);
    previousLargeBubbleNonCenters.fill(false);
    // An emptied grid has no last move, so an undo must not empty a cell of the next level.
    indexStuckLastTime = -1;
    lastMoveWasBoostHit = false;
}

// The flags go with the kind, or an ordinary bubble placed here later would count as part of a
// large one. The snapshot keeps the old cell.
void BubbleGrid::clearGridAt(int flatIndex)
{
    bubbles[flatIndex] = Empty;
    largeBubbleCenters[flatIndex] = false;
    largeBubbleNonCenters[flatIndex] = false;
}

void BubbleGrid::captureGridState()
{
    previousBubbles = bubbles;
    previousLargeBubbleCenters = largeBubbleCenters;
    previousLargeBubbleNonCenters = largeBubbleNonCenters;
}

void BubbleGrid::updateRowCount()
{
    for (int row = 0; row < rowCapacity; ++row) {
        const auto first = bubbles.begin() + index(row, 0);
        // The first wholly empty row ends the count, whatever lies below it. Rows 0 to 4 in use
        // give 5, and currentRowCount() then gives 7.
        if (std::all_of(first, first + columnCount, [](BubbleType kind) { return kind == Empty; })) {
            firstEmptyRow = row;
            return;
        }
    }
    firstEmptyRow = 0;
}

// The delegate and the touch radius are not part of the state, so a restore leaves the ones in
// use.
void BubbleGrid::saveState(SavedState& out)
{
    out.bubbles = bubbles;
    out.largeBubbleCenters = largeBubbleCenters;
    out.largeBubbleNonCenters = largeBubbleNonCenters;
    out.previousBubbles = previousBubbles;
    out.previousLargeBubbleCenters = previousLargeBubbleCenters;
    out.previousLargeBubbleNonCenters = previousLargeBubbleNonCenters;
    out.indexStuckLastTime = indexStuckLastTime;
    out.lastMoveWasBoostHit = lastMoveWasBoostHit;
    out.firstEmptyRow = firstEmptyRow;
}

// saved must have been filled by saveState before, as its arrays have no initial values of their
// own.
void BubbleGrid::restoreState(const SavedState& saved)
{
    bubbles = saved.bubbles;
    largeBubbleCenters = saved.largeBubbleCenters;
    largeBubbleNonCenters = saved.largeBubbleNonCenters;
    previousBubbles = saved.previousBubbles;
    previousLargeBubbleCenters = saved.previousLargeBubbleCenters;
    previousLargeBubbleNonCenters = saved.previousLargeBubbleNonCenters;
    indexStuckLastTime = saved.indexStuckLastTime;
    lastMoveWasBoostHit = saved.lastMoveWasBoostHit;
    firstEmptyRow = saved.firstEmptyRow;
}

int BubbleGrid::searchRowLimit()
{
    // currentRowCount() reaches two rows past the last filled one: with firstEmptyRow at 699 it is
    // 701, and a scan that far would leave the arrays.
    return std::min(currentRowCount(), rowCapacity);
}

bool BubbleGrid::wasTrappedTypeAt(Cell cell)
{
    const BubbleType kind = previousTypeAtIndices(cell);
    // Relies on the trapped kinds being consecutive in the enum, 6 to 12, white included.
    return kind >= RedTrapped && kind <= WhiteTrapped;
}

void BubbleGrid::neighborsForSlotAtIndices(Cell cell, bool includeSelf, std::vector<Cell>& out)
{
    GridHelper::neighborIndices(cell, includeSelf, currentRowCount(), out);
}

// The centre next to a ring cell, or noCell if no neighbour is one. The cell itself is not looked
// at, so passing a centre does not return it.
BubbleGrid::Cell BubbleGrid::findLargeBubbleCenterIndices(Cell cell)
{
    Cell centre = noCell;
    GridHelper::forEachNeighbor(cell, false, currentRowCount(), [&centre](Cell neighbour) {
        // The walk over the neighbours has no early exit, so the test for noCell is what keeps the
        // first centre found.
        if (centre == noCell && largeBubbleCenters[index(neighbour)]) {
            centre = neighbour;
        }
    });
    return centre;
}

BubbleGrid::BubbleType BubbleGrid::typeForName(const std::string& name)
{
    // A name's position is its enum value, so the order must match BubbleType from Red (0) to
    // GreyFish (14): "DoubleFish" is at 13.
    static const char* const names[] = {"Red",           "Orange",       "Yellow",      "Green",
                                        "Blue",          "Purple",       "RedTrapped",  "OrangeTrapped",
                                        "YellowTrapped", "GreenTrapped", "BlueTrapped", "PurpleTrapped",
                                        "WhiteTrapped",  "DoubleFish",   "GreyFish"};
    const auto found = std::find(std::begin(names), std::end(names), name);
    // An unknown name becomes Red, so the cell is still filled.
    return found == std::end(names) ? Red : static_cast<BubbleType>(found - std::begin(names));
}

void BubbleGrid::resetGrid(const Level::LevelData& level)
{
    clear();
    for (std::size_t position = 0; position < level.bubbles.size(); ++position) {
        std::string problem;
        const std::optional<BubbleEntry> entry = BubbleEntry::read(level.bubbles[position], problem);
        if (!entry) {
            // One bad entry costs only its own cell; the rest of the level still loads.
            zen::log::warning("level %d: bubble entry %zu skipped: %s", level.levelNumber, position, problem.c_str());
            continue;
        }
        const int flat = index(entry->row, entry->column);
        // A second entry for the same cell replaces both the kind and the large flag of the first.
        bubbles[flat] = typeForName(entry->typeName);
        largeBubbleCenters[flat] = entry->isLarge;
    }
    // Rings come after all entries, so they overwrite whatever an entry put in a ring cell,
    // whichever came first in the level.
    addLargeBubbleRings();
    updateRowCount();
    // With the snapshot equal to the grid and no stuck cell, an undo before the first move finds
    // nothing to restore.
    captureGridState();
}

void BubbleGrid::addLargeBubbleRings()
{
    for (int flat = 0; flat < cellCount; ++flat) {
        if (!largeBubbleCenters[flat]) {
            continue;
        }
        const BubbleType kind = bubbles[flat];
        // The full capacity is the limit here because firstEmptyRow still belongs to the grid
        // before this load; it is recounted only after the rings are in.
        GridHelper::forEachNeighbor(cellAt(flat), false, rowCapacity, [kind](Cell ringCell) {
            bubbles[index(ringCell)] = kind;
            largeBubbleNonCenters[index(ringCell)] = true;
        });
    }
}

// Adds to out without emptying it first.
void BubbleGrid::getAvailableBubbleTypes(KindSet& out)
{
    const int countedCells = searchRowLimit() * columnCount;
    for (int flat = 0; flat < countedCells; ++flat) {
        // The six plain colours are the lowest enum values, so this leaves out trapped kinds, fish
        // and Empty in one test. Ring cells carry their centre's colour and count too.
        if (bubbles[flat] <= Purple) {
            out.insert(bubbles[flat]);
        }
    }
}

void BubbleGrid::getAvailableLargeBubbleTypes(KindSet& out)
{
    const int countedCells = searchRowLimit() * columnCount;
    for (int flat = 0; flat < countedCells; ++flat) {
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
        // Counting centres alone makes a large bubble count once, not once for each of its cells.
        if (largeBubbleCenters[flat] && bubbles[flat] <= Purple) {
            ++count;
        }
    }
    return count;
}

bool BubbleGrid::hasLargeBubbleLeft()
{
    return largeBubbleCount() > 0;
}
