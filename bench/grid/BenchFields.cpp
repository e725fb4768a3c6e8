/*
 * Builds bubble fields in memory and picks the shots to play on them, with no random seed from
 * outside, so each run measures the same work. A field is a list of dictionary entries, one per
 * bubble, and decodeLayout comes last because the layout is made from the finished list. One shot
 * is fixed to suit the realistic field; the other is searched for on the live grid, so that grid
 * must be set up first.
 */
#include "BenchFields.h"

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/GridHelper.h"

namespace benchfields {
namespace {

const char* const colourNames[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};

zen::Value entry(int row, int column, const std::string& name, bool isLarge)
{
    return zen::Value(
        zen::ValueMap{{"BubbleGridIndices",
                       zen::Value(zen::ValueMap{{"RowIndex", zen::Value(row)}, {"ColumnIndex", zen::Value(column)}})},
                      {"BubbleTypeName", zen::Value(name)},
                      {"BubbleIsLarge", zen::Value(isLarge)}});
}

Level::LevelData fieldOfRows(int rows)
{
    Level::LevelData level;
    std::uint32_t state = 12345u;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            state = state * 1664525u + 1013904223u;
            // The shift takes the upper bits, since the low bits of a generator that wraps at 2^32
            // repeat in short cycles. % 5 leaves Purple to the large bubble below.
            level.bubbles.push_back(entry(row, column, colourNames[(state >> 16) % 5], false));
        }
    }
    level.bubbles.push_back(entry(1, 5, "Purple", true));
    level.decodeLayout();
    return level;
}

} // namespace

Level::LevelData realisticLevel()
{
    Level::LevelData level;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            std::string name = colourNames[(row / 2 + column / 3) % 5];
            // Row 4, column 7 has colour index 2 + 2 = 4 and 51 % 17 == 0, so it becomes
            // BlueTrapped; row 2, column 7 gives 29, a GreyFish.
            if ((row * 11 + column) % 17 == 0) {
                name += "Trapped";
            } else if ((row * 11 + column) % 29 == 0) {
                name = "GreyFish";
            }
            level.bubbles.push_back(entry(row, column, name, false));
        }
    }
    // A stalactite in columns 4 to 6 hangs from a blue neck in rows 9 and 10.
    for (int row = 9; row < 15; ++row) {
        for (int column = 4; column <= 6; ++column) {
            // Below the neck only Yellow and Green alternate, so a blue group ends at row 10.
            level.bubbles.push_back(entry(row, column, row < 11 ? "Blue" : colourNames[(row + column) % 2 + 2], false));
        }
    }
    level.bubbles.push_back(entry(2, 2, "Purple", true));
    level.bubbles.push_back(entry(2, 6, "Green", true));
    level.bubbles.push_back(entry(6, 8, "Orange", true));
    level.decodeLayout();
    return level;
}

Shot realisticShot()
{
    return {{9, 3}, BubbleGrid::Blue};
}

Level::LevelData denseLevel()
{
    return fieldOfRows(60);
}

Level::LevelData fullLevel()
{
    return fieldOfRows(BubbleGrid::rowCapacity - 1);
}

// Call after resetGrid: with 60 full rows the row count is 62, so the shot goes to row 60. Ties
// keep the leftmost column, and red at column 0 is the fallback if no group is found.
Shot bestShotBelowTheField()
{
    const int row = BubbleGrid::currentRowCount() - 2;
    Shot best{{row, 0}, BubbleGrid::Red};
    std::size_t bestSize = 0;
    for (int column = 0; column < BubbleGrid::columnCount; ++column) {
        const BubbleGrid::BubbleType above = BubbleGrid::typeAt(row - 1, column);
        if (above > BubbleGrid::Purple) {
            continue;
        }
        std::vector<BubbleGrid::Cell> group;
        GridHelper::reachableIndices({row - 1, column}, BubbleGrid::kinds(), above, group);
        if (group.size() > bestSize) {
            bestSize = group.size();
            best = {{row, column}, above};
        }
    }
    return best;
}

} // namespace benchfields
