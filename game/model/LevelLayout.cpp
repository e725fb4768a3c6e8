/*
 * Turns a level's bubble entries into flat, row-by-row arrays in two passes. The first writes each
 * readable entry to its cell, growing the arrays as rows are needed. The second lays the goal
 * rings once the centres are settled, so a small bubble listed late cannot replace a ring cell.
 */
#include "game/model/LevelLayout.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "game/model/BubbleEntry.h"
#include "game/model/GridHelper.h"

namespace {

// Rows are only added; with a fixed column count, resizing leaves earlier cells at their flat
// index.
void growTo(LevelLayout& layout, int rows)
{
    if (rows <= layout.rows) {
        return;
    }
    layout.rows = rows;
    const std::size_t cells = static_cast<std::size_t>(rows) * BubbleGrid::columnCount;
    layout.kinds.resize(cells, BubbleGrid::Empty);
    layout.largeBubbleCenters.resize(cells, 0);
    layout.largeBubbleNonCenters.resize(cells, 0);
}

void addLargeBubbleRings(LevelLayout& layout)
{
    const int cells = layout.rows * BubbleGrid::columnCount;
    for (int flat = 0; flat < cells; ++flat) {
        if (!layout.largeBubbleCenters[flat]) {
            continue;
        }
        const BubbleGrid::BubbleType kind = layout.kinds[flat];
        // The ring stays inside the arrays because decode grew them first: a centre in row 3 gave
        // 5 rows, so row 4 exists.
        GridHelper::forEachNeighbor(BubbleGrid::cellAt(flat), false, BubbleGrid::rowCapacity,
                                    [&layout, kind](BubbleGrid::Cell ringCell) {
                                        layout.kinds[BubbleGrid::index(ringCell)] = kind;
                                        layout.largeBubbleNonCenters[BubbleGrid::index(ringCell)] = 1;
                                    });
    }
}

} // namespace

LevelLayout LevelLayout::decode(const zen::ValueVector& bubbles, int levelNumber)
{
    LevelLayout layout;
    for (std::size_t position = 0; position < bubbles.size(); ++position) {
        std::string problem;
        const std::optional<BubbleEntry> entry = BubbleEntry::read(bubbles[position], problem);
        if (!entry) {
            zen::log::warning("level %d: bubble entry %zu skipped: %s", levelNumber, position, problem.c_str());
            continue;
        }
        // A goal's ring reaches the row below its centre.
        growTo(layout, std::min(entry->row + (entry->isLarge ? 2 : 1), BubbleGrid::rowCapacity));
        const int flat = BubbleGrid::index(entry->row, entry->column);
        layout.kinds[flat] = BubbleGrid::typeForName(entry->typeName);
        // Written for small bubbles too, so a later one on the same cell cancels an earlier goal.
        layout.largeBubbleCenters[flat] = entry->isLarge ? 1 : 0;
    }
    addLargeBubbleRings(layout);
    return layout;
}

void Level::LevelData::decodeLayout()
{
    layout = std::make_shared<const LevelLayout>(LevelLayout::decode(bubbles, levelNumber));
}
