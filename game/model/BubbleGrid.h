// The one field of play: 11 columns by 700 rows of bubble kinds, the large goal bubbles, the snapshot
// taken when a move begins, and the rules that stick, pop and drop. All state is static.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/base/GameTypes.h"
#include "game/model/GridCells.h"
#include "game/model/Level.h"

class BubbleGrid {
public:
    using BubbleType = BubbleKinds::BubbleType;
    using enum BubbleKinds::BubbleType;

    static constexpr int columnCount = gridcells::columnCount;
    static constexpr int rowCapacity = gridcells::rowCapacity;
    static constexpr int cellCount = gridcells::cellCount;

    // (row, column), row 0 under the ceiling.
    using Cell = gridcells::Cell;
    static constexpr Cell noCell{-1, -1};

    using CellSet = gridcells::CellSet;
    using CellTypeMap = gridcells::CellMap<BubbleType>;
    using KindSet = std::unordered_set<int>;

    // The grid view's side of the grid. The slot order is fixed; the grid never deletes its delegate.
    class IBubbleGrid {
    public:
        virtual float fullBubbleRadius() = 0;
        virtual void bubbleAdded(Cell cell, BubbleType type, const CellSet& popped, const CellSet& dropped,
                                 zen::Vec2 direction, const CellTypeMap& droppedSpecial,
                                 const CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                 const CellSet& sweptDoubleFish) = 0;
        virtual void boostHitGrid(Cell cell, BubbleType type, const CellSet& popped, const CellSet& dropped,
                                  zen::Vec2 direction, const CellTypeMap& droppedSpecial,
                                  const CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                  const CellSet& sweptDoubleFish) = 0;
        virtual zen::Vec2 positionForGridIndices(Cell cell) = 0;
        virtual void reAddBubbles(const CellTypeMap& restored) = 0;
        virtual void allLargeBubblesGone() = 0;

    protected:
        ~IBubbleGrid() = default;
    };

    // Everything a move can change, the snapshot for undo included: a move can be tried and the grid put back
    // exactly as it was. About 90 KB: keep one on the heap and save into it again.
    struct SavedState {
        std::array<BubbleType, cellCount> bubbles;
        std::array<bool, cellCount> largeBubbleCenters;
        std::array<bool, cellCount> largeBubbleNonCenters;
        std::array<BubbleType, cellCount> previousBubbles;
        std::array<bool, cellCount> previousLargeBubbleCenters;
        std::array<bool, cellCount> previousLargeBubbleNonCenters;
        int indexStuckLastTime = -1;
        bool lastMoveWasBoostHit = false;
        int firstEmptyRow = 0;
        // Only the rows before this one were saved; the ones past it are empty.
        int rowsInUse = 0;
    };

    BubbleGrid() = delete;

    // Back to the state of a fresh process: empty grid, no delegate, no stuck cell, radius not yet read.
    static void reset();

    static void clear();
    static void clearGridAt(int index);
    static void captureGridState();
    static void updateRowCount();
    static int currentRowCount() { return firstEmptyRow + 2; }
    // currentRowCount() kept inside the grid: the rows any search or scan may touch.
    static int searchRowLimit();

    static BubbleType typeAt(int row, int column) { return bubbles[index(row, column)]; }
    static BubbleType typeAtIndices(Cell cell) { return bubbles[index(cell)]; }
    static BubbleType previousTypeAtIndices(Cell cell) { return previousBubbles[index(cell)]; }
    static bool largeBubbleCenterAt(Cell cell) { return largeBubbleCenters[index(cell)]; }
    static bool largeBubbleNonCenterAt(Cell cell) { return largeBubbleNonCenters[index(cell)]; }
    static bool wasLargeBubbleCenterAt(Cell cell) { return previousLargeBubbleCenters[index(cell)]; }
    static bool wasLargeBubbleNonCenterAt(Cell cell) { return previousLargeBubbleNonCenters[index(cell)]; }
    static bool wasNormalBubbleAt(Cell cell) { return previousTypeAtIndices(cell) <= Purple; }
    static bool wasWhiteBubbleAt(Cell cell) { return previousTypeAtIndices(cell) == WhiteTrapped; }
    static bool wasTrappedTypeAt(Cell cell);
    static bool wasEmptyAt(Cell cell) { return previousTypeAtIndices(cell) == Empty; }
    // The kind of every cell by flat index, for the searches of GridHelper.
    static const BubbleType* kinds() { return bubbles.data(); }

    static void setDelegate(IBubbleGrid* newDelegate) { delegate = newDelegate; }
    static IBubbleGrid* getDelegate() { return delegate; }
    static void saveState(SavedState& out);
    static void restoreState(const SavedState& saved);
    static void neighborsForSlotAtIndices(Cell cell, bool includeSelf, std::vector<Cell>& out);
    static Cell findLargeBubbleCenterIndices(Cell cell);

    static BubbleType typeForName(const std::string& name);
    // From the level's decoded layout, or from its entries when it has none.
    static void resetGrid(const Level::LevelData& level);
    static void resetGrid(const LevelLayout& layout);
    static void getAvailableBubbleTypes(KindSet& out);
    static void getAvailableLargeBubbleTypes(KindSet& out);
    // The goal bubbles still in the grid; the level is won when none is left.
    static int largeBubbleCount();

    static bool movingBubbleDidStick(BubbleType shotKind, Cell cell, zen::Vec2 position, Cell& landing,
                                     BubbleType& adopted);
    static bool stickBubble(Cell cell, BubbleType kind, zen::Vec2 direction);
    static bool handleBoostHit(Cell cell, BubbleType kind, zen::Vec2 direction);
    static void getBubblesToPop(Cell cell, BubbleType kind, zen::Vec2 direction, CellSet& popped,
                                CellSet& sweptDoubleFish);
    static int pointsForPoppingBubblesAtIndices(const CellSet& cells);
    static int pointsForDroppingBubblesAtIndices(const CellSet& cells);
    static void undoMove();

    static constexpr int index(int row, int column) { return row * columnCount + column; }
    static constexpr int index(Cell cell) { return index(cell.first, cell.second); }
    static constexpr Cell cellAt(int flatIndex) { return {flatIndex / columnCount, flatIndex % columnCount}; }
    static constexpr bool isInsideGrid(Cell cell) { return gridcells::isInsideGrid(cell); }

private:
    enum class MoveKind { Stick, BoostHit };

    static bool hasLargeBubbleLeft();
    static bool resolveMove(MoveKind move, Cell cell, BubbleType kind, zen::Vec2 direction, CellSet& popped,
                            const CellSet& sweptDoubleFish);
    static int stuckIndexOfLastMove();
    static void noteRowWritten(int row);
    static int cellsInUse() { return rowsInUse * columnCount; }

    static std::array<BubbleType, cellCount> bubbles;
    static std::array<bool, cellCount> largeBubbleCenters;
    static std::array<bool, cellCount> largeBubbleNonCenters;
    static std::array<BubbleType, cellCount> previousBubbles;
    static std::array<bool, cellCount> previousLargeBubbleCenters;
    static std::array<bool, cellCount> previousLargeBubbleNonCenters;
    static int indexStuckLastTime;
    // A boost hit leaves indexStuckLastTime alone, yet its undo must empty no cell.
    static bool lastMoveWasBoostHit;
    static IBubbleGrid* delegate;
    static int firstEmptyRow;
    // Every row at or past this one is empty in the grid and in its snapshot alike, so that copies and scans of
    // the whole grid stop there: a level uses a few dozen of the 700 rows.
    static int rowsInUse;
    // fullBubbleRadius() is read once, on the first touch test; 0 until then.
    static float touchRadius;
};
