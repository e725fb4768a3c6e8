#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "RecordingGridView.h"
#include "engine/base/Random.h"
#include "game/model/GridHelper.h"

using namespace gridtest;

namespace {

struct PlayResult {
    int points = 0;
    int moves = 0;
    bool won = false;
    std::uint64_t trace = 14695981039346656037ull;

    bool operator==(const PlayResult&) const = default;
};

void mix(std::uint64_t& hash, const std::string& text)
{
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
}

// The empty cells touching the field, in row-major order: where a shot could come to rest.
Cells landingCells()
{
    Cells cells;
    for (int flat = 0; flat < BubbleGrid::searchRowLimit() * BubbleGrid::columnCount; ++flat) {
        const Cell cell = BubbleGrid::cellAt(flat);
        bool touches = cell.first == 0;
        GridHelper::forEachNeighbor(cell, false, BubbleGrid::currentRowCount(), [&](Cell n) {
            touches = touches || BubbleGrid::typeAtIndices(n) != BubbleGrid::Empty;
        });
        if (touches && BubbleGrid::typeAtIndices(cell) == BubbleGrid::Empty) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Random shots of the four colours, a Karl Boom every ninth move and an undo every fifth, until the level is won.
PlayResult play(std::uint64_t seed)
{
    RecordingGridView view;
    loadFixture("seeded_play");
    zen::SeededRandom random(seed);
    PlayResult result;
    while (!result.won && result.moves < 200) {
        const Cells cells = landingCells();
        const Cell cell = cells[random.below(static_cast<std::uint32_t>(cells.size()))];
        ++result.moves;
        if (result.moves % 9 == 0) {
            result.won = BubbleGrid::handleBoostHit(cell, BubbleGrid::KarlBoom, {0.0f, 1.0f});
        } else {
            const auto kind = static_cast<BubbleGrid::BubbleType>(random.below(4));
            result.won = BubbleGrid::stickBubble(cell, kind, {0.0f, 1.0f});
        }
        result.points += view.lastMove().popPoints + view.lastMove().dropPoints;
        if (!result.won && result.moves % 5 == 0) {
            BubbleGrid::undoMove();
        }
        mix(result.trace, pictureOfGrid());
    }
    return result;
}

} // namespace

TEST(SeededPlay, TheSameSeedPlaysTheSameGameToTheSameFigures)
{
    const PlayResult first = play(2026);
    EXPECT_EQ(play(2026), first);
    // Golden figures: they change only with a deliberate change of the rules.
    EXPECT_EQ(first.points, 12500);
    EXPECT_EQ(first.moves, 13);
    EXPECT_TRUE(first.won);
    EXPECT_EQ(first.trace, 1189485936765201955ull);
}
