// How far the grid's goals are from a shot: for each large goal bubble still in the grid, the fewest bubbles that
// must go before an empty cell next to it opens onto the free space below the field (a grey fish, which never
// pops, counts three). The strategies' measure of goal progress. Keeps its buffers; main thread only.
#pragma once

#include <array>
#include <vector>

#include "game/model/BubbleGrid.h"

class GoalDistance {
public:
    static constexpr int greyFishCost = 3;
    // A goal that cannot be reached at all counts as this far.
    static constexpr int unreachable = 99;

    struct Goal {
        BubbleGrid::Cell centre;
        BubbleGrid::BubbleType kind = BubbleGrid::Empty;
        int distance = unreachable;
    };

    // Measures the current grid.
    void measure();
    const std::vector<Goal>& goals() const { return found; }
    // The distances of all goals added up, each held to at most cap.
    int total(int cap) const;

private:
    std::vector<int> cost;
    std::array<std::vector<int>, greyFishCost + 1> buckets;
    std::vector<Goal> found;
};
