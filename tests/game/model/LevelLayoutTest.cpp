/*
 * Checks that a level loads the same grid whether it is read from its bubble entries or from the
 * layout decoded from them. A test takes an image of the grid after one reset, resets again by the
 * other way or after a move, and compares the two images. The images cover all rows and the undo
 * snapshot, so cells left over from a deeper level show up as well.
 */
#include "game/model/LevelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridPicture.h"
#include "RecordingGridView.h"

using namespace gridtest;

namespace {

// Every cell of the grid and of its snapshot, with the row count: what a reset must leave, whichever way.
struct GridImage {
    std::vector<int> cells;
    int rowCount = 0;
    bool operator==(const GridImage& other) const { return cells == other.cells && rowCount == other.rowCount; }
};

GridImage imageOfGrid()
{
    GridImage image;
    image.rowCount = BubbleGrid::currentRowCount();
    // Runs to the row capacity rather than the row count, since leftovers would lie in the rows
    // past the level.
    for (int row = 0; row < BubbleGrid::rowCapacity; ++row) {
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            const BubbleGrid::Cell cell{row, column};
            // Packs one cell into an int: the type in bits 0 to 7, centre and ring flags in bits 8
            // and 9, the previous type in bits 10 to 17 and its flags in bits 18 and 19. A large
            // centre of type 2 whose previous type was 1, with no other flag, gives 2 + 256 + 1024
            // = 1282.
            image.cells.push_back(
                BubbleGrid::typeAtIndices(cell) | BubbleGrid::largeBubbleCenterAt(cell) << 8 |
                BubbleGrid::largeBubbleNonCenterAt(cell) << 9 | BubbleGrid::previousTypeAtIndices(cell) << 10 |
                BubbleGrid::wasLargeBubbleCenterAt(cell) << 18 | BubbleGrid::wasLargeBubbleNonCenterAt(cell) << 19);
        }
    }
    return image;
}

Level::LevelData deepLevel()
{
    Level::LevelData level;
    for (int row = 0; row < BubbleGrid::rowCapacity; ++row) {
        // One bubble per row, moving a column to the right each time and wrapping after 11. Rows
        // 3, 10, 17 and so on hold large ones.
        level.bubbles.push_back(bubbleEntry(row, row % BubbleGrid::columnCount, "Orange", row % 7 == 3));
    }
    return level;
}

} // namespace

TEST(LevelLayout, ADecodedLevelResetsTheGridAsItsEntriesDo)
{
    struct Case {
        const char* what;
        Level::LevelData level;
    };
    Level::LevelData skipped;
    // The middle value is a bare number, not a bubble entry; both ways of loading must treat it
    // alike and still agree on its neighbours.
    skipped.bubbles = {bubbleEntry(0, 1, "Red", false), zen::Value(3), bubbleEntry(0, 2, "Blue", true)};
    Case cases[] = {
        {"an empty level", Level::LevelData{}},
        {"goals whose rings cover each other", levelFromFixture("large_bubbles")},
        {"a played field", levelFromFixture("seeded_play")},
        {"a later entry over an earlier one", levelFromPicture("R G B . . . . . . . .")},
        {"an unreadable entry between two", skipped},
        {"every row of the grid, goals in the last", deepLevel()},
    };
    const Level::LevelData deep = deepLevel();
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingGridView view;
        // From a grid that held more rows, so that the rows past the level must be emptied.
        BubbleGrid::resetGrid(deep);
        BubbleGrid::resetGrid(c.level);
        // This image has to be taken before decodeLayout, because from then on the level carries a
        // layout.
        const GridImage fromEntries = imageOfGrid();
        c.level.decodeLayout();
        ASSERT_NE(c.level.layout, nullptr);
        // The deep level goes in again so that both resets start over the same leftovers.
        BubbleGrid::resetGrid(deep);
        BubbleGrid::resetGrid(c.level);
        EXPECT_TRUE(imageOfGrid() == fromEntries);
    }
}

TEST(LevelLayout, AMoveLeavesTheLayoutForTheNextReset)
{
    RecordingGridView view;
    Level::LevelData level = levelFromPicture(R"(
        R R B . . . . . . . .
         . . . . . . . . . . .
    )");
    level.decodeLayout();
    // Copied after decoding but before the move, so a move that wrote into the layout would spoil
    // the second reset and be noticed.
    const Level::LevelData copy = level;
    BubbleGrid::resetGrid(level);
    const GridImage loaded = imageOfGrid();
    // The shot touches (0, 0) and (0, 1) and completes a group of three reds.
    ASSERT_TRUE(BubbleGrid::stickBubble({1, 0}, BubbleGrid::Red, zen::Vec2{0.0f, 1.0f}));
    EXPECT_EQ(BubbleGrid::typeAt(0, 0), BubbleGrid::Empty) << "the reds popped";
    BubbleGrid::resetGrid(copy);
    EXPECT_TRUE(imageOfGrid() == loaded);
}
