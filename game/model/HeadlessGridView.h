// The grid's delegate where nothing is drawn: cells placed as the grid view places them for a bubble size D, and
// a summary of the last move kept for whoever plays without a screen (the level bot, the strategies' trial moves,
// tests). It does not install itself: the caller sets it as the grid's delegate and takes it away again.
#pragma once

#include "game/model/BubbleGrid.h"
#include "game/model/GridGeometry.h"

class HeadlessGridView : public BubbleGrid::IBubbleGrid {
public:
    struct MoveSummary {
        int popped = 0;
        int dropped = 0;
        int popPoints = 0;
        int dropPoints = 0;
        // Coloured trapped fish among the popped: each gives a shot.
        int trappedFishFreed = 0;
        // Large goal bubbles popped or dropped.
        int goalsCleared = 0;
        bool allGoalsGone = false;
    };

    explicit HeadlessGridView(float bubbleSize);

    const GridGeometry& geometry() const { return cells; }
    const MoveSummary& lastMove() const { return summary; }
    void forgetMove() { summary = {}; }

    float fullBubbleRadius() override;
    void bubbleAdded(BubbleGrid::Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                     const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                     const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                     int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish) override;
    void boostHitGrid(BubbleGrid::Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                      const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                      const BubbleGrid::CellTypeMap& droppedSpecial, const BubbleGrid::CellTypeMap& poppedSpecial,
                      int popPoints, int dropPoints, const BubbleGrid::CellSet& sweptDoubleFish) override;
    zen::Vec2 positionForGridIndices(BubbleGrid::Cell cell) override;
    void reAddBubbles(const BubbleGrid::CellTypeMap& restored) override;
    void allLargeBubblesGone() override;

private:
    void record(const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints);

    GridGeometry cells;
    MoveSummary summary;
};
