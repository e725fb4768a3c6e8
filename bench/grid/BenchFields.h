// The fields the grid benchmark plays on, and a grid view that places cells but draws nothing.
#pragma once

#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"
#include "game/model/Level.h"

namespace benchfields {

// Each field comes decoded, as a loaded level does.

// 15 rows: nine of bands two rows by three columns of one colour with three goals and a few trapped and grey
// fish, and below them a stalactite that hangs from a blue neck.
Level::LevelData realisticLevel();
// Rows 0 to 59 full, colours in a fixed pseudo-random pattern.
Level::LevelData denseLevel();
// Rows 0 to 698 full, so that the row count (701) takes in every row of the grid.
Level::LevelData fullLevel();

struct Shot {
    BubbleGrid::Cell cell;
    BubbleGrid::BubbleType kind;
};
// A blue beside the neck: it pops the neck and the stalactite falls.
Shot realisticShot();
// The empty cell of the first empty row below which a shot of the colour above pops the largest group.
Shot bestShotBelowTheField();

class SilentView : public BubbleGrid::IBubbleGrid {
public:
    float fullBubbleRadius() override { return geometry.radius(); }
    void bubbleAdded(BubbleGrid::Cell, BubbleGrid::BubbleType, const BubbleGrid::CellSet& popped,
                     const BubbleGrid::CellSet& dropped, zen::Vec2, const BubbleGrid::CellTypeMap&,
                     const BubbleGrid::CellTypeMap&, int, int, const BubbleGrid::CellSet&) override
    {
        poppedCount = popped.size();
        droppedCount = dropped.size();
    }
    void boostHitGrid(BubbleGrid::Cell, BubbleGrid::BubbleType, const BubbleGrid::CellSet&, const BubbleGrid::CellSet&,
                      zen::Vec2, const BubbleGrid::CellTypeMap&, const BubbleGrid::CellTypeMap&, int, int,
                      const BubbleGrid::CellSet&) override
    {}
    zen::Vec2 positionForGridIndices(BubbleGrid::Cell cell) override
    {
        return geometry.nodePosition(cell, BubbleGrid::currentRowCount());
    }
    void reAddBubbles(const BubbleGrid::CellTypeMap&) override {}
    void allLargeBubblesGone() override {}

    GridGeometry geometry{40.0f};
    // The size of the last move, so that a benchmark can show what it resolved.
    std::size_t poppedCount = 0;
    std::size_t droppedCount = 0;
};

} // namespace benchfields
