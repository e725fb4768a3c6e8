// The rules of a move: touching, sticking, boost hits, what pops and falls, the points, and undo.
#include "game/model/BubbleGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "game/model/GridHelper.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;
using Cell = BubbleGrid::Cell;

// Both reaches are shares of the bubble radius, added to one full radius in movingBubbleDidStick.
constexpr float sameKindReach = 0.92f;
constexpr float otherKindReach = 0.4f;
constexpr float degreesPerRadian = 57.29578f;
constexpr float conieHalfAngle = 45.0f;
// Counts every cell collected for the move, the shot's own included, not just those of its kind.
constexpr int minimumGroupToPop = 3;

// Relies on the order of BubbleType: a kind placed between RedTrapped and GreyFish becomes special
// too and is then reported to the view.
bool isSpecial(BubbleType kind)
{
    return kind >= BubbleGrid::RedTrapped && kind <= BubbleGrid::GreyFish;
}

bool isBoostShot(BubbleType kind)
{
    return kind == BubbleGrid::Rainbow || kind == BubbleGrid::Conie || kind == BubbleGrid::KarlBoom;
}

float distance(zen::Vec2 a, zen::Vec2 b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Signed angle from direction to offset, in degrees.
float angleBetween(zen::Vec2 direction, zen::Vec2 offset)
{
    // Cross and dot carry the same length factor, so atan2 needs no unit vectors. With direction
    // (0,1) and offset (1,2) they are -1 and 2, about -27 degrees, inside the cone; offset (2,1)
    // gives -2 and 1, about -63, outside it.
    const float cross = direction.x * offset.y - direction.y * offset.x;
    const float dot = direction.x * offset.x + direction.y * offset.y;
    return std::atan2(cross, dot) * degreesPerRadian;
}

// What one move works in, kept from move to move: cleared, the sets keep their storage, so a move allocates
// nothing once the first has sized them. The grid view is handed references into it and copies what it keeps.
struct MoveStorage {
    BubbleGrid::CellSet popped;
    BubbleGrid::CellSet sweptDoubleFish;
    BubbleGrid::CellSet dropped;
    BubbleGrid::CellSet area;
    BubbleGrid::CellTypeMap poppedSpecial;
    BubbleGrid::CellTypeMap droppedSpecial;
    BubbleGrid::CellTypeMap restored;
    std::vector<Cell> group;
    std::vector<Cell> whites;
};

// One storage serves every move, so moves must not nest: a view callback that starts another move
// would clear the very sets it was handed.
MoveStorage& moveStorage()
{
    static MoveStorage storage;
    return storage;
}

struct PointsRow {
    int popped;
    int dropped;
};

constexpr PointsRow ringPoints{0, 0};
constexpr PointsRow centrePoints{500, 600};
constexpr PointsRow normalPoints{100, 300};
constexpr PointsRow trappedPoints{100, 0};
constexpr PointsRow doubleFishPoints{500, 0};
constexpr PointsRow greyFishPoints{0, 300};
constexpr PointsRow noPoints{0, 0};

// Counted from the snapshot: the cells have already left the grid when the points are added up.
PointsRow pointsForSnapshotCell(Cell cell)
{
    // The large bubble marks are tested before the kind, and ring cells score nothing, so a whole
    // large bubble counts once: 500 popped or 600 dropped, however many of its ring cells go with
    // it.
    if (BubbleGrid::wasLargeBubbleNonCenterAt(cell)) {
        return ringPoints;
    }
    if (BubbleGrid::wasLargeBubbleCenterAt(cell)) {
        return centrePoints;
    }
    const BubbleType kind = BubbleGrid::previousTypeAtIndices(cell);
    if (kind <= BubbleGrid::Purple) {
        return normalPoints;
    }
    // Purple and below have already returned, so this takes the kinds after Purple up to
    // WhiteTrapped. Both range tests depend on the enum's order.
    if (kind <= BubbleGrid::WhiteTrapped) {
        return trappedPoints;
    }
    if (kind == BubbleGrid::DoubleFish) {
        return doubleFishPoints;
    }
    if (kind == BubbleGrid::GreyFish) {
        return greyFishPoints;
    }
    return noPoints;
}

// The double fish that sweeps: the smallest column, and of two in one column the upper one.
struct DoubleFishChoice {
    Cell fish = BubbleGrid::noCell;

    void offer(Cell candidate)
    {
        // The result does not depend on the order of the offers: of (5,4), (3,4) and (9,2) the
        // choice is (9,2), and without that one it is (3,4).
        if (fish == BubbleGrid::noCell || candidate.second < fish.second ||
            (candidate.second == fish.second && candidate.first < fish.first)) {
            fish = candidate;
        }
    }
};

void addLargeBubbleAround(Cell centre, bool includeCentre, BubbleGrid::CellSet& popped)
{
    // A ring cell can outlive its centre (a Conie at a wall pops one without the other): nothing to add.
    if (centre == BubbleGrid::noCell) {
        return;
    }
    GridHelper::forEachNeighbor(centre, includeCentre, BubbleGrid::currentRowCount(),
                                [&popped](Cell c) { popped.insert(c); });
}

// The non-empty cells within two steps: all of them for a Karl Boom, those ahead within the cone for a Conie.
void addBoostArea(Cell cell, BubbleType kind, zen::Vec2 direction, BubbleGrid::IBubbleGrid* view,
                  BubbleGrid::CellSet& popped, DoubleFishChoice& doubleFish)
{
    // The area is a set apart from popped because the loop below inserts whole large bubbles into
    // popped while it walks the area.
    BubbleGrid::CellSet& area = moveStorage().area;
    area.clear();
    GridHelper::neighborIndicesExtended(cell, true, BubbleGrid::currentRowCount(), true, area);
    // A Karl Boom takes the area in one go; the loop then only completes large bubbles and looks
    // for double fish.
    if (kind == BubbleGrid::KarlBoom) {
        popped.insert(area.begin(), area.end());
    }
    const zen::Vec2 from = view ? view->positionForGridIndices(cell) : zen::Vec2{};
    for (const Cell& a : area) {
        if (kind == BubbleGrid::Conie) {
            // The arrival cell has a zero offset and therefore no angle to test, so it is taken
            // directly.
            if (a == cell) {
                popped.insert(a);
                continue;
            }
            // The cone is measured in the view's coordinates; without a view only the arrival cell is hit.
            if (!view) {
                continue;
            }
            const zen::Vec2 to = view->positionForGridIndices(a);
            if (std::fabs(angleBetween(direction, to - from)) > conieHalfAngle) {
                continue;
            }
            popped.insert(a);
        }
        // One ring cell hit takes the whole large bubble, including cells beyond the two steps or
        // outside the cone.
        if (BubbleGrid::largeBubbleNonCenterAt(a)) {
            addLargeBubbleAround(BubbleGrid::findLargeBubbleCenterIndices(a), true, popped);
        }
        if (BubbleGrid::typeAtIndices(a) == BubbleGrid::DoubleFish) {
            doubleFish.offer(a);
        }
    }
}

// The activated double fish pops its whole row, empty cells included, and carries the other double fish along.
void sweepRow(Cell fish, BubbleGrid::CellSet& popped, BubbleGrid::CellSet& sweptDoubleFish)
{
    const auto [row, fishColumn] = fish;
    for (int column = 0; column < BubbleGrid::columnCount; ++column) {
        const Cell swept{row, column};
        if (BubbleGrid::typeAtIndices(swept) == BubbleGrid::DoubleFish && column != fishColumn) {
            sweptDoubleFish.insert(swept);
        }
        if (BubbleGrid::largeBubbleNonCenterAt(swept)) {
            addLargeBubbleAround(BubbleGrid::findLargeBubbleCenterIndices(swept), false, popped);
        }
        popped.insert(swept);
    }
}

} // namespace

bool BubbleGrid::movingBubbleDidStick(BubbleType shotKind, Cell cell, zen::Vec2 position, Cell& landing,
                                      BubbleType& adopted)
{
    // Called for every step of a traced shot, so the cell and its neighbours stay off the heap.
    std::array<Cell, 7> near;
    std::size_t nearCount = 0;
    GridHelper::forEachNeighbor(cell, true, currentRowCount(), [&](Cell n) { near[nearCount++] = n; });
    const auto nearEnd = near.begin() + static_cast<std::ptrdiff_t>(nearCount);
    const auto emptyCount = std::count_if(near.begin(), nearEnd, [](Cell n) { return typeAtIndices(n) == Empty; });
    // Seven empty cells mean nothing is near. At a wall or the ceiling fewer cells are visited, so
    // this shortcut cannot fire there; the loop below then finds no target and gives the same
    // answer.
    if (emptyCount >= 7 || !delegate) {
        return false;
    }
    if (touchRadius == 0.0f) {
        touchRadius = delegate->fullBubbleRadius();
    }
    const float radius = touchRadius;

    Cell nearestSame = noCell;
    Cell nearestOther = noCell;
    float sameDistance = 0.0f;
    float otherDistance = 0.0f;
    for (auto it = near.begin(); it != nearEnd; ++it) {
        const Cell n = *it;
        const BubbleType kind = typeAtIndices(n);
        if (kind == Empty) {
            continue;
        }
        const bool same = kind == shotKind;
        // With a radius of 20 a bubble of the shot's kind is touched from 38.4 away and another
        // from 28. Boost shots get the short reach even against their own kind.
        const float reach = radius + (same && !isBoostShot(shotKind) ? sameKindReach : otherKindReach) * radius;
        const float away = distance(delegate->positionForGridIndices(n), position);
        if (away > reach) {
            continue;
        }
        if (same && (nearestSame == noCell || away < sameDistance)) {
            nearestSame = n;
            sameDistance = away;
        } else if (!same && (nearestOther == noCell || away < otherDistance)) {
            nearestOther = n;
            otherDistance = away;
        }
    }
    // A touched bubble of the same kind wins over a nearer one of another kind: with radius 20, a
    // match 35 away is chosen over a stranger 25 away.
    const Cell target = nearestSame != noCell ? nearestSame : nearestOther;
    if (target == noCell) {
        return false;
    }

    // The shot rests beside the bubble it touched, in the empty neighbour nearest to its position,
    // which need not be the cell it was passing through.
    Cell nearestEmpty = noCell;
    float emptyDistance = 0.0f;
    GridHelper::forEachNeighbor(target, false, currentRowCount(), [&](Cell n) {
        if (typeAtIndices(n) != Empty) {
            return;
        }
        const float away = distance(delegate->positionForGridIndices(n), position);
        if (nearestEmpty == noCell || away < emptyDistance) {
            nearestEmpty = n;
            emptyDistance = away;
        }
    });
    // A target packed on every side gives the shot nowhere to rest: no contact, it flies on.
    if (nearestEmpty == noCell) {
        return false;
    }
    // The out parameters are written only on contact, and adopted only for a Rainbow, so the
    // caller must not read them otherwise.
    if (shotKind == Rainbow) {
        adopted = typeAtIndices(target);
    }
    landing = nearestEmpty;
    return true;
}

bool BubbleGrid::stickBubble(Cell cell, BubbleType kind, zen::Vec2 direction)
{
    const int flat = index(cell);
    indexStuckLastTime = flat;
    lastMoveWasBoostHit = false;
    // Copies of the grid stop at rowsInUse, so the row is noted before the snapshot is taken;
    // otherwise a shot in a new lowest row could be left out of it.
    noteRowWritten(cell.first);
    bubbles[flat] = kind;
    // Taken with the shot already in place, so that its cell scores when it pops. In return
    // undoMove has to empty that cell itself.
    captureGridState();

    const auto rowStart = bubbles.begin() + index(cell.first, 0);
    const auto others = std::count_if(rowStart, rowStart + columnCount, [](BubbleType k) { return k != Empty; });
    // The count includes the new bubble, so 1 means the row was empty before. With rows 0 to 4
    // filled, a shot in row 5 raises firstEmptyRow from 5 to 6 and currentRowCount() to 8. A move
    // that removes nothing never reaches updateRowCount, so the count must grow here.
    if (others == 1) {
        ++firstEmptyRow;
    }

    MoveStorage& storage = moveStorage();
    CellSet& popped = storage.popped;
    CellSet& sweptDoubleFish = storage.sweptDoubleFish;
    popped.clear();
    sweptDoubleFish.clear();
    getBubblesToPop(cell, kind, zen::Vec2{}, popped, sweptDoubleFish);
    // The whites are set aside before the size test because they pop whatever the group's size. A
    // shot touching a single white collects two cells, fewer than three: the set is cleared, then
    // both are put back.
    std::vector<Cell>& whites = storage.whites;
    whites.clear();
    for (const Cell& c : popped) {
        if (typeAtIndices(c) == WhiteTrapped) {
            whites.push_back(c);
        }
    }
    if (popped.size() < static_cast<std::size_t>(minimumGroupToPop)) {
        popped.clear();
    }
    if (!whites.empty()) {
        popped.insert(cell);
        popped.insert(whites.begin(), whites.end());
    }
    return resolveMove(MoveKind::Stick, cell, kind, direction, popped, sweptDoubleFish);
}

bool BubbleGrid::handleBoostHit(Cell cell, BubbleType kind, zen::Vec2 direction)
{
    // The boost is never written into the grid, so the snapshot is simply the grid before the hit.
    // No minimum group applies here either.
    captureGridState();
    lastMoveWasBoostHit = true;
    MoveStorage& storage = moveStorage();
    CellSet& popped = storage.popped;
    CellSet& sweptDoubleFish = storage.sweptDoubleFish;
    popped.clear();
    sweptDoubleFish.clear();
    getBubblesToPop(cell, kind, direction, popped, sweptDoubleFish);
    return resolveMove(MoveKind::BoostHit, cell, kind, direction, popped, sweptDoubleFish);
}

// Only adds to popped and sweptDoubleFish; the callers clear them first. The grid itself is read,
// not changed.
void BubbleGrid::getBubblesToPop(Cell cell, BubbleType kind, zen::Vec2 direction, CellSet& popped,
                                 CellSet& sweptDoubleFish)
{
    std::vector<Cell>& group = moveStorage().group;
    group.clear();
    GridHelper::reachableIndices(cell, kinds(), kind, group);
    popped.insert(group.begin(), group.end());

    DoubleFishChoice doubleFish;
    bool whiteFound = false;
    GridHelper::forEachNeighbor(cell, true, currentRowCount(), [&](Cell n) {
        const BubbleType nearKind = typeAtIndices(n);
        if (nearKind == DoubleFish) {
            doubleFish.offer(n);
        }
        if (nearKind == WhiteTrapped && n != cell) {
            // The buffer can be reused here because the shot's own group was copied into popped
            // before this walk began.
            group.clear();
            GridHelper::reachableIndices(n, kinds(), WhiteTrapped, group);
            popped.insert(group.begin(), group.end());
            whiteFound = true;
        }
    });
    if (whiteFound) {
        popped.insert(cell);
    }

    // The same choice collects the fish touching the cell and those in the boost area, so at most
    // one fish sweeps its row in a move. The sweep therefore waits until all candidates have been
    // offered.
    if (kind == Conie || kind == KarlBoom) {
        addBoostArea(cell, kind, direction, delegate, popped, doubleFish);
    }
    if (doubleFish.fish != noCell) {
        sweepRow(doubleFish.fish, popped, sweptDoubleFish);
    }
}

bool BubbleGrid::resolveMove(MoveKind move, Cell cell, BubbleType kind, zen::Vec2 direction, CellSet& popped,
                             const CellSet& sweptDoubleFish)
{
    MoveStorage& storage = moveStorage();
    CellTypeMap& poppedSpecial = storage.poppedSpecial;
    poppedSpecial.clear();
    // Each kind is read before its cell is cleared; afterwards the grid no longer knows what
    // popped.
    for (const Cell& c : popped) {
        if (isSpecial(typeAtIndices(c))) {
            poppedSpecial.emplace(c, typeAtIndices(c));
        }
        clearGridAt(index(c));
    }

    CellSet& dropped = storage.dropped;
    CellTypeMap& droppedSpecial = storage.droppedSpecial;
    dropped.clear();
    droppedSpecial.clear();
    // Searched only after the popped cells are gone, since their removal is what cuts other
    // bubbles loose.
    GridHelper::disconnectedGridSlots(kinds(), dropped);
    for (const Cell& c : dropped) {
        if (isSpecial(typeAtIndices(c))) {
            droppedSpecial.emplace(c, typeAtIndices(c));
        }
        clearGridAt(index(c));
    }

    // Tested after the drop, because a goal bubble can fall as well as pop. On a win all remaining
    // bubbles join dropped and score as such, 300 for each normal one, but they are not entered in
    // droppedSpecial.
    const bool won = !hasLargeBubbleLeft();
    if (won) {
        for (int flat = 0; flat < cellsInUse(); ++flat) {
            if (bubbles[flat] != Empty) {
                dropped.insert(cellAt(flat));
                clearGridAt(flat);
            }
        }
    }
    if (!popped.empty() || !dropped.empty()) {
        updateRowCount();
    }

    const int popPoints = pointsForPoppingBubblesAtIndices(popped);
    const int dropPoints = pointsForDroppingBubblesAtIndices(dropped);
    // The view is called last, with cells, row count and points settled, and hears of the move
    // itself before it hears of the win.
    if (delegate) {
        if (move == MoveKind::Stick) {
            delegate->bubbleAdded(cell, kind, popped, dropped, direction, droppedSpecial, poppedSpecial, popPoints,
                                  dropPoints, sweptDoubleFish);
        } else {
            delegate->boostHitGrid(cell, kind, popped, dropped, direction, droppedSpecial, poppedSpecial, popPoints,
                                   dropPoints, sweptDoubleFish);
        }
        if (won) {
            delegate->allLargeBubblesGone();
        }
    }
    return won;
}

int BubbleGrid::pointsForPoppingBubblesAtIndices(const CellSet& cells)
{
    int points = 0;
    for (const Cell& cell : cells) {
        points += pointsForSnapshotCell(cell).popped;
    }
    return points;
}

int BubbleGrid::pointsForDroppingBubblesAtIndices(const CellSet& cells)
{
    int points = 0;
    for (const Cell& cell : cells) {
        points += pointsForSnapshotCell(cell).dropped;
    }
    return points;
}

int BubbleGrid::stuckIndexOfLastMove()
{
    // -1 equals no flat index, so after a boost hit undoMove treats no cell as stuck.
    return lastMoveWasBoostHit ? -1 : indexStuckLastTime;
}

void BubbleGrid::undoMove()
{
    const int stuck = stuckIndexOfLastMove();
    CellTypeMap& restored = moveStorage().restored;
    restored.clear();
    const int used = cellsInUse();
    for (int flat = 0; flat < used; ++flat) {
        // The snapshot holds the shot too, so a shot that stuck without popping shows no
        // difference there. Its cell is listed explicitly, as Empty, or the view would never learn
        // to remove it.
        if (flat == stuck) {
            restored.emplace(cellAt(flat), Empty);
        } else if (previousBubbles[flat] != bubbles[flat]) {
            restored.emplace(cellAt(flat), previousBubbles[flat]);
        }
    }
    // Nothing differs from the snapshot, for instance when a boost hit is undone a second time:
    // the view is not called.
    if (restored.empty()) {
        return;
    }
    // Kinds and both large bubble marks go back together, since the searches and the points rely
    // on them agreeing.
    std::copy_n(previousBubbles.begin(), used, bubbles.begin());
    std::copy_n(previousLargeBubbleCenters.begin(), used, largeBubbleCenters.begin());
    std::copy_n(previousLargeBubbleNonCenters.begin(), used, largeBubbleNonCenters.begin());
    // The copy has just brought the shot back, so it is removed from the grid and from the
    // snapshot, leaving the two equal.
    if (stuck >= 0) {
        clearGridAt(stuck);
        previousBubbles[stuck] = Empty;
        previousLargeBubbleCenters[stuck] = false;
        previousLargeBubbleNonCenters[stuck] = false;
    }
    updateRowCount();
    if (delegate) {
        delegate->reAddBubbles(restored);
    }
}
