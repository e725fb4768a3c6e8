/*
 * Implements the recording view: the grid calls it as its delegate, and it answers geometry
 * questions and notes what it was told. The two move callbacks meet in record, which turns the
 * sets and maps into vectors that a test can compare. The constructor and destructor both reset
 * the shared grid, so the life of a view encloses one test's use of it.
 */
#include "RecordingGridView.h"

#include <algorithm>

namespace gridtest {
namespace {

// Keeps the order in which the map yields its cells and does not sort them, unlike sorted below.
std::vector<SpecialCell> listOf(const BubbleGrid::CellTypeMap& cells)
{
    std::vector<SpecialCell> list;
    for (const auto& [cell, kind] : cells) {
        list.push_back({cell, kind});
    }
    return list;
}

} // namespace

// Copies the set into a vector ordered by row and then column, so an expected list can be written
// without knowing the set's own order.
Cells sorted(const BubbleGrid::CellSet& cells)
{
    Cells list(cells.begin(), cells.end());
    std::sort(list.begin(), list.end());
    return list;
}

Cells wholeRow(int row)
{
    Cells cells;
    for (int column = 0; column < BubbleGrid::columnCount; ++column) {
        cells.push_back({row, column});
    }
    return cells;
}

RecordingGridView::RecordingGridView()
{
    // The reset comes before the view is registered, so clearing away an earlier test's grid
    // cannot add an entry to this view's records.
    BubbleGrid::reset();
    BubbleGrid::setDelegate(this);
}

RecordingGridView::~RecordingGridView()
{
    BubbleGrid::reset();
}

float RecordingGridView::fullBubbleRadius()
{
    // Counted as well as listed in calls, so a test can check how often the radius is fetched
    // without searching the names. A bubbleSize of 40 gives 20.
    ++radiusReads;
    calls.push_back("fullBubbleRadius");
    return geometry.radius();
}

void RecordingGridView::bubbleAdded(Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                                    const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                                    const BubbleGrid::CellTypeMap& droppedSpecial,
                                    const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                    const BubbleGrid::CellSet& sweptDoubleFish)
{
    // Both move callbacks carry the same data; the name passed here is what tells them apart in
    // calls and moves.
    record("bubbleAdded", cell, type, popped, dropped, direction, droppedSpecial, poppedSpecial, popPoints, dropPoints,
           sweptDoubleFish);
}

void RecordingGridView::boostHitGrid(Cell cell, BubbleGrid::BubbleType type, const BubbleGrid::CellSet& popped,
                                     const BubbleGrid::CellSet& dropped, zen::Vec2 direction,
                                     const BubbleGrid::CellTypeMap& droppedSpecial,
                                     const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                                     const BubbleGrid::CellSet& sweptDoubleFish)
{
    record("boostHitGrid", cell, type, popped, dropped, direction, droppedSpecial, poppedSpecial, popPoints, dropPoints,
           sweptDoubleFish);
}

void RecordingGridView::record(const char* call, Cell cell, BubbleGrid::BubbleType type,
                               const BubbleGrid::CellSet& popped, const BubbleGrid::CellSet& dropped,
                               zen::Vec2 direction, const BubbleGrid::CellTypeMap& droppedSpecial,
                               const BubbleGrid::CellTypeMap& poppedSpecial, int popPoints, int dropPoints,
                               const BubbleGrid::CellSet& sweptDoubleFish)
{
    calls.push_back(call);
    // The values follow the member order of MoveReport, so a member added or moved there must be
    // changed here too. Copies are stored, and a report stays valid after the callback returns.
    moves.push_back({call, cell, type, sorted(popped), sorted(dropped), direction, listOf(droppedSpecial),
                     listOf(poppedSpecial), popPoints, dropPoints, sorted(sweptDoubleFish)});
}

zen::Vec2 RecordingGridView::positionForGridIndices(Cell cell)
{
    // The position depends on the row count at the time of the call, so the same cell can give
    // another point once rows have gone. This query is not added to calls.
    return geometry.nodePosition(cell, BubbleGrid::currentRowCount());
}

void RecordingGridView::reAddBubbles(const BubbleGrid::CellTypeMap& restored)
{
    calls.push_back("reAddBubbles");
    restorations.push_back(restored);
}

void RecordingGridView::allLargeBubblesGone()
{
    calls.push_back("allLargeBubblesGone");
}

} // namespace gridtest
