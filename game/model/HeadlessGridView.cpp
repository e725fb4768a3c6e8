/*
 * Stands in for a drawn grid by answering position queries from the geometry and reducing each
 * reported move to a few numbers. Shots and boosts both end in record, which overwrites the
 * previous summary, so lastMove has to be read before the next move is reported.
 */
#include "game/model/HeadlessGridView.h"

namespace {

int goalCentresAmong(const BubbleGrid::CellSet& cells)
{
    int goals = 0;
    for (const BubbleGrid::Cell& cell : cells) {
        // Only centres count, so a large bubble that covers several cells adds one goal.
        goals += BubbleGrid::wasLargeBubbleCenterAt(cell) ? 1 : 0;
    }
    return goals;
}

} // namespace

HeadlessGridView::HeadlessGridView(float bubbleSize) : cells(bubbleSize) {}

float HeadlessGridView::fullBubbleRadius()
{
    return cells.radius();
}

void HeadlessGridView::bubbleAdded(BubbleGrid::Cell, BubbleGrid::BubbleType, const BubbleGrid::CellSet& popped,
                                   const BubbleGrid::CellSet& dropped, zen::Vec2, const BubbleGrid::CellTypeMap&,
                                   const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                   const BubbleGrid::CellSet&)
{
    record(popped, dropped, poppedSpecial, popPoints, dropPoints);
}

void HeadlessGridView::boostHitGrid(BubbleGrid::Cell, BubbleGrid::BubbleType, const BubbleGrid::CellSet& popped,
                                    const BubbleGrid::CellSet& dropped, zen::Vec2, const BubbleGrid::CellTypeMap&,
                                    const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                    const BubbleGrid::CellSet&)
{
    record(popped, dropped, poppedSpecial, popPoints, dropPoints);
}

zen::Vec2 HeadlessGridView::positionForGridIndices(BubbleGrid::Cell cell)
{
    // The row count is read at each call, so the same cell gets another y once the number of rows
    // changes.
    return cells.nodePosition(cell, BubbleGrid::currentRowCount());
}

// Nothing is drawn, so there is nothing to restore; the summary keeps the last move until
// forgetMove or the next report.
void HeadlessGridView::reAddBubbles(const BubbleGrid::CellTypeMap&) {}

void HeadlessGridView::allLargeBubblesGone()
{
    summary.allGoalsGone = true;
}

void HeadlessGridView::record(const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                              const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints)
{
    summary.popped = static_cast<int>(popped.size());
    summary.dropped = static_cast<int>(dropped.size());
    summary.popPoints = popPoints;
    summary.dropPoints = dropPoints;
    summary.trappedFishFreed = 0;
    // allLargeBubblesGone follows the report of the move that wins.
    summary.allGoalsGone = false;
    // Only popped fish count here; a trapped fish that merely dropped adds nothing to
    // trappedFishFreed.
    for (const auto& [cell, kind] : poppedSpecial) {
        if (kind >= BubbleGrid::RedTrapped && kind <= BubbleGrid::PurpleTrapped) {
            ++summary.trappedFishFreed;
        }
    }
    // Adding the two counts needs popped and dropped to be disjoint, or a shared centre would
    // count twice.
    summary.goalsCleared = goalCentresAmong(popped) + goalCentresAmong(dropped);
}
