// A level's bubble entries decoded into the grid's own form: the kinds, goal centres and goal rings of the rows
// the entries reach. Decoded once when the level loads, so that a reset copies rows instead of walking the
// entries' nested maps.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Value.h"
#include "game/model/BubbleGrid.h"

struct LevelLayout {
    // The rows the entries and their goals' rings reach; every row past them is empty.
    int rows = 0;
    // Row by row, BubbleGrid::columnCount cells a row.
    std::vector<BubbleGrid::BubbleType> kinds;
    std::vector<std::uint8_t> largeBubbleCenters;
    std::vector<std::uint8_t> largeBubbleNonCenters;

    // Entries in file order, a later one overwriting an earlier one's cell; a goal's ring is laid over the
    // entries around its centre. An entry that cannot be read logs one line naming levelNumber and is skipped.
    static LevelLayout decode(const zen::ValueVector& bubbles, int levelNumber);
};
