/*
 * Runs a shortest-path search from the lowest counted row up through the grid, where entering a
 * cell costs what has to be cleared from it, then reads each goal's distance off the cells around
 * that goal. The search fills cost, and the second half of measure turns it into found, which
 * goals and total hand out. Those two only reflect the grid as it stood at the last call of
 * measure.
 */
#include "game/model/GoalDistance.h"

#include <algorithm>
#include <cstddef>

#include "game/model/GridHelper.h"

namespace {

using Cell = BubbleGrid::Cell;

int enteringCost(Cell cell)
{
    const BubbleGrid::BubbleType kind = BubbleGrid::typeAtIndices(cell);
    if (kind == BubbleGrid::Empty) {
        return 0;
    }
    return kind == BubbleGrid::GreyFish ? GoalDistance::greyFishCost : 1;
}

} // namespace

void GoalDistance::measure()
{
    const int rows = BubbleGrid::searchRowLimit();
    const int cells = rows * BubbleGrid::columnCount;
    cost.assign(static_cast<std::size_t>(cells), unreachable);
    for (std::vector<int>& bucket : buckets) {
        bucket.clear();
    }
    std::size_t waiting = 0;
    const auto offer = [&](Cell cell, int distance) {
        const int flat = BubbleGrid::index(cell);
        if (distance < cost[static_cast<std::size_t>(flat)]) {
            cost[static_cast<std::size_t>(flat)] = distance;
            buckets[static_cast<std::size_t>(distance) % buckets.size()].push_back(flat);
            ++waiting;
        }
    };
    // Shots come from below: the lowest counted row is open to them.
    for (int column = 0; column < BubbleGrid::columnCount; ++column) {
        const Cell bottom{rows - 1, column};
        offer(bottom, enteringCost(bottom));
    }
    // Dial's buckets: every step costs at most greyFishCost, so a ring of that many + 1 buckets holds the frontier.
    for (int distance = 0; waiting > 0 && distance < unreachable; ++distance) {
        std::vector<int>& bucket = buckets[static_cast<std::size_t>(distance) % buckets.size()];
        // The bucket can grow while it is drained. From distance 2 an empty neighbour is offered
        // at 2 and lands in this same bucket, while a grey fish is offered at 5 and lands in
        // bucket 5 % 4 = 1.
        while (!bucket.empty()) {
            const int flat = bucket.back();
            bucket.pop_back();
            --waiting;
            // An improved cell is pushed again and its older entry stays behind; only the entry
            // that equals the current cost is expanded.
            if (cost[static_cast<std::size_t>(flat)] != distance) {
                continue;
            }
            GridHelper::forEachNeighbor(BubbleGrid::cellAt(flat), false, rows,
                                        [&](Cell next) { offer(next, distance + enteringCost(next)); });
        }
    }

    found.clear();
    for (int flat = 0; flat < cells; ++flat) {
        const Cell centre = BubbleGrid::cellAt(flat);
        if (!BubbleGrid::largeBubbleCenterAt(centre) || BubbleGrid::typeAtIndices(centre) > BubbleGrid::Purple) {
            continue;
        }
        Goal goal{centre, BubbleGrid::typeAtIndices(centre), unreachable};
        // A centre and its six neighbours at most; at an edge fewer are filled, so partCount marks
        // the end.
        std::array<Cell, 7> parts;
        std::size_t partCount = 0;
        GridHelper::forEachNeighbor(centre, true, rows, [&](Cell part) { parts[partCount++] = part; });
        const auto partsEnd = parts.begin() + static_cast<std::ptrdiff_t>(partCount);
        for (auto part = parts.begin(); part != partsEnd; ++part) {
            GridHelper::forEachNeighbor(*part, false, rows, [&](Cell outside) {
                // The goal's own cells are left out, as their cost would count the goal's own
                // bubbles.
                if (std::find(parts.begin(), partsEnd, outside) == partsEnd) {
                    goal.distance = std::min(goal.distance, cost[static_cast<std::size_t>(BubbleGrid::index(outside))]);
                }
            });
        }
        found.push_back(goal);
    }
}

int GoalDistance::total(int cap) const
{
    int sum = 0;
    for (const Goal& goal : found) {
        // With a cap of 10, distances 2 and 99 add up to 12.
        sum += std::min(goal.distance, cap);
    }
    return sum;
}
