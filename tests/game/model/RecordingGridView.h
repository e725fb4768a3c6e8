// A grid view for tests: places cells with the real geometry and records every report of the grid.
#pragma once

#include <string>
#include <vector>

#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"

namespace gridtest {

using Cell = BubbleGrid::Cell;
using Cells = std::vector<Cell>;

// An entry of a CellTypeMap as a plain value. The defaulted comparison lets whole vectors of them
// be compared with ==.
struct SpecialCell {
    Cell cell;
    BubbleGrid::BubbleType kind;
    bool operator==(const SpecialCell&) const = default;
};

// Everything the grid reported about one move, copied so that it can be examined after later
// moves.
struct MoveReport {
    std::string call; // "bubbleAdded" or "boostHitGrid"
    Cell cell;
    BubbleGrid::BubbleType kind;
    Cells popped;  // sorted
    Cells dropped; // sorted
    zen::Vec2 direction;
    // Both special lists keep the order of the grid's map, so a test with several entries should
    // not rely on their order.
    std::vector<SpecialCell> droppedSpecial;
    std::vector<SpecialCell> poppedSpecial;
    int popPoints = 0;
    int dropPoints = 0;
    Cells sweptDoubleFish; // sorted
};

// Install one before loading a level: construction resets the grid and makes this object its
// delegate. One view at a time can listen, and a newer one takes over.
class RecordingGridView : public BubbleGrid::IBubbleGrid {
public:
    // Public and static so that tests can build a GridGeometry of the same size and get the same
    // positions.
    static constexpr float bubbleSize = 40.0f;

    RecordingGridView();
    ~RecordingGridView();

    float fullBubbleRadius() override;
    void bubbleAdded(Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                     const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                     const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                     int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish) override;
    void boostHitGrid(Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                      const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                      const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                      int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish) override;
    zen::Vec2 positionForGridIndices(Cell cell) override;
    void reAddBubbles(const BubbleGrid::CellTypeMap& restored) override;
    void allLargeBubblesGone() override;

    // Names of the calls in the order they came.
    std::vector<std::string> calls;
    // One entry for each shot or boost, oldest first; other callbacks do not add to it.
    std::vector<MoveReport> moves;
    // One map for each reAddBubbles call, in call order.
    std::vector<BubbleGrid::CellTypeMap> restorations;
    int radiusReads = 0;

    // Needs at least one recorded move, as back() on an empty vector is undefined. The reference
    // may dangle once another move is recorded, so copy the report to keep it.
    const MoveReport& lastMove() const { return moves.back(); }

private:
    void record(const char* call, Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                const BubbleGrid::CellSet& dropped, zen::Vec2 direction, const BubbleGrid::CellTypeMap& droppedSpecial,
                const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                const BubbleGrid::CellSet& sweptDoubleFish);

    GridGeometry geometry{bubbleSize};
};

Cells sorted(const BubbleGrid::CellSet& cells);
// Every cell of these rows, for sweeps.
Cells wholeRow(int row);

} // namespace gridtest
