/*
 * Picks an aim by playing the candidate landings on the real grid and undoing each one. chooseAim
 * sweeps the angles and lets ShotPath predict where each lands; scoreLanding makes the move, reads
 * its effects from a headless view and takes it back. The grid is shared static state, so its
 * delegate is swapped for that view during the sweep, and nothing else may use the grid meanwhile.
 */
#include "app/zambora/AutoplayBot.h"

#include <cmath>
#include <limits>
#include <set>

#include "game/model/HeadlessGridView.h"
#include "game/model/ShotPath.h"

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// How far past the shot start the aim point lies, in W/320 units: well clear of the dead zone.
constexpr float kAimDistance = 120;

struct Trial {
    double score = -std::numeric_limits<double>::infinity();
    float angle = 0;
};

// Rows between the cell and the nearest goal bubble, or 0 when there is none.
int rowsToNearestGoal(BubbleGrid::Cell cell)
{
    int best = std::numeric_limits<int>::max();
    const int rows = BubbleGrid::currentRowCount();
    for (int row = 0; row < rows && row < BubbleGrid::rowCapacity; ++row) {
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            if (BubbleGrid::largeBubbleCenterAt({row, column})) {
                // Two columns count as one row, rounded down: from row 10, column 4 to a goal at
                // row 7, column 9 is 3 + 2 = 5.
                best = std::min(best, std::abs(row - cell.first) + std::abs(column - cell.second) / 2);
            }
        }
    }
    return best == std::numeric_limits<int>::max() ? 0 : best;
}

double scoreLanding(const ShotPath& path, BubbleGrid::BubbleType loaded, HeadlessGridView& view)
{
    const BubbleGrid::Cell cell = path.targetCell();
    if (BubbleGrid::typeAtIndices(cell) != BubbleGrid::Empty) {
        return -std::numeric_limits<double>::infinity();
    }
    view.forgetMove();
    const bool boost = loaded == BubbleGrid::Conie || loaded == BubbleGrid::KarlBoom;
    BubbleGrid::BubbleType kind = loaded;
    if (loaded == BubbleGrid::Rainbow) {
        // A rainbow bubble takes the colour it hits. A trapped colour maps to a plain one by its
        // offset from RedTrapped, and other hits count as Red.
        const BubbleGrid::BubbleType hit = path.hitType();
        kind = hit <= BubbleGrid::Purple ? hit
               : (hit >= BubbleGrid::RedTrapped && hit <= BubbleGrid::PurpleTrapped)
                   ? static_cast<BubbleGrid::BubbleType>(hit - BubbleGrid::RedTrapped)
                   : BubbleGrid::Red;
    }
    const bool won = boost ? BubbleGrid::handleBoostHit(cell, kind, path.arrivalDirection())
                           : BubbleGrid::stickBubble(cell, kind, path.arrivalDirection());
    const HeadlessGridView::MoveSummary move = view.lastMove();
    // The grid must be back as it was before the next trial, and before the distance to the goals
    // is measured below.
    BubbleGrid::undoMove();
    double score = won || move.allGoalsGone ? 1e9 : 0;
    // Without a goal, 2 dropped and 3 popped give 80 + 75 = 155; landing in row 8 at distance 4
    // then takes off 12 and 4, leaving 139. A single cleared goal adds 100000.
    score += move.goalsCleared * 1e5 + move.dropped * 40.0 + move.popped * 25.0 + move.trappedFishFreed * 60.0;
    // Nothing popped: stay close to the goals and high in the grid.
    score -= rowsToNearestGoal(cell) * 3.0;
    score -= cell.first * 0.5;
    return score;
}

} // namespace

std::optional<zen::Vec2> AutoplayBot::chooseAim(const ShotGeometry& geometry, BubbleGrid::BubbleType loaded,
                                                BubbleGrid::IBubbleGrid* restoreDelegate)
{
    HeadlessGridView view(geometry.bubbleSize);
    BubbleGrid::setDelegate(&view);
    ShotPath path;
    std::set<BubbleGrid::Cell> tried;
    Trial best;
    bool found = false;
    // From straight up outwards, alternating sides, so ties keep the most upright aim.
    for (float offset = 0; offset <= kSweepLimit; offset += kSweepStep) {
        for (const float angle : {offset, -offset}) {
            if (offset == 0 && angle < 0) {
                continue;
            }
            const float radians = angle / kDegreesPerRadian;
            path.predict({std::sin(radians), std::cos(radians)}, loaded, geometry);
            if (!path.willStick() || !tried.insert(path.targetCell()).second) {
                continue;
            }
            const double score = scoreLanding(path, loaded, view);
            // Strictly greater, so a tie keeps the earlier angle, and the minus infinity of an
            // occupied cell never counts as found.
            if (score > best.score) {
                best = {score, angle};
                found = true;
            }
        }
    }
    // The view is a local, so the grid must let go of it before either return.
    BubbleGrid::setDelegate(restoreDelegate);
    if (!found) {
        return std::nullopt;
    }
    const float radians = best.angle / kDegreesPerRadian;
    return geometry.shotStart() + zen::Vec2(std::sin(radians), std::cos(radians)) * (kAimDistance * geometry.unit());
}
