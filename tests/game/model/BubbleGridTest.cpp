/*
 * Checks how a level becomes grid state and what the queries then say about it. resetGrid reads
 * the entries, fills the rings of large bubbles, counts the rows in play and takes the first
 * snapshot. The typeAt and largeBubble queries read the live grid, while the was queries read the
 * snapshot, which changes on a load, a reset or captureGridState but not on clearGridAt. The grid
 * is static, so a test loads its own level or calls reset before it looks at cells.
 */
#include "game/model/BubbleGrid.h"

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "RecordingGridView.h"
#include "tests/engine/base/LogCapture.h"

using namespace gridtest;

namespace {

using zen::testing::LogCapture;

Level::LevelData levelOf(zen::ValueVector bubbles)
{
    Level::LevelData level;
    level.bubbles = std::move(bubbles);
    return level;
}

} // namespace

TEST(BubbleGrid, KindNamesAreExactAndAnythingElseIsRed)
{
    struct Case {
        const char* name;
        BubbleGrid::BubbleType kind;
    };
    // The match is case-sensitive, so "purple" falls back to Red. "Rainbow" and "Empty" do too,
    // although kinds with those names exist: a level file cannot place them by name.
    const Case cases[] = {
        {"Red", BubbleGrid::Red},
        {"Purple", BubbleGrid::Purple},
        {"RedTrapped", BubbleGrid::RedTrapped},
        {"WhiteTrapped", BubbleGrid::WhiteTrapped},
        {"DoubleFish", BubbleGrid::DoubleFish},
        {"GreyFish", BubbleGrid::GreyFish},
        {"purple", BubbleGrid::Red},
        {"Rainbow", BubbleGrid::Red},
        {"Empty", BubbleGrid::Red},
        {"", BubbleGrid::Red},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BubbleGrid::typeForName(c.name), c.kind) << '"' << c.name << '"';
    }
}

TEST(BubbleGrid, LargeCentresFillTheirRingWhateverTheFileSaid)
{
    RecordingGridView view;
    loadFixture("large_bubbles");
    // The wall and the top edge cut the ring of the centre at (0, 0) down to (0, 1) and (1, 0).
    // The centre at (2, 5) has all six ring cells, and they replace whatever the entries put
    // there.
    EXPECT_EQ(pictureOfGrid(), "B* + . . . . . . . . .\n"
                               " + . . . + + . . . . .\n"
                               ". . . . + B* + . . . .\n"
                               " . . . . + + . . . . .\n");
    EXPECT_EQ(BubbleGrid::typeAt(2, 4), BubbleGrid::Blue) << "the file put a red here";
    EXPECT_TRUE(BubbleGrid::largeBubbleNonCenterAt({2, 4}));
    EXPECT_FALSE(BubbleGrid::largeBubbleCenterAt({2, 4}));
    EXPECT_TRUE(BubbleGrid::wasLargeBubbleCenterAt({2, 5})) << "the snapshot is taken after loading";
    EXPECT_EQ(BubbleGrid::largeBubbleCount(), 2);
}

TEST(BubbleGrid, AnOddRowCentreHasItsRingOnTheShiftedColumns)
{
    RecordingGridView view;
    // The red at (3, 4) comes after the centre in the list and still ends up Blue, so rings are
    // filled once the entries have been read, not as each centre is met. An odd row's neighbours
    // above and below are in the same column and the one to its right, here columns 5 and 6.
    BubbleGrid::resetGrid(levelOf({bubbleEntry(3, 5, "Blue", true), bubbleEntry(3, 4, "Red", false)}));
    for (const Cell& ring : Cells{{3, 4}, {3, 6}, {2, 5}, {2, 6}, {4, 5}, {4, 6}}) {
        EXPECT_EQ(BubbleGrid::typeAtIndices(ring), BubbleGrid::Blue);
        EXPECT_TRUE(BubbleGrid::largeBubbleNonCenterAt(ring));
    }
    // Row 0 is empty, so only two rows count; the centre is still found from below.
    EXPECT_EQ(BubbleGrid::findLargeBubbleCenterIndices({4, 5}), (Cell{3, 5}));
    // A cell that belongs to no large bubble gives noCell.
    EXPECT_EQ(BubbleGrid::findLargeBubbleCenterIndices({0, 0}), BubbleGrid::noCell);
}

TEST(BubbleGrid, ALaterEntryForTheSameCellWins)
{
    RecordingGridView view;
    // The second entry replaces the large flag along with the kind. A flag left over from the
    // first would make the green a centre and give it a ring.
    BubbleGrid::resetGrid(levelOf({bubbleEntry(0, 2, "Red", true), bubbleEntry(0, 2, "Green", false)}));
    EXPECT_EQ(BubbleGrid::typeAt(0, 2), BubbleGrid::Green);
    EXPECT_FALSE(BubbleGrid::largeBubbleCenterAt({0, 2}));
}

TEST(BubbleGrid, EntriesThatAreNotCellsOfTheGridAreSkippedWithOneLineEach)
{
    using zen::Value;
    using zen::ValueMap;
    const Value goodCell(ValueMap{{"RowIndex", Value(0)}, {"ColumnIndex", Value(1)}});
    // Starts from a valid green entry at (0, 1) and changes the given fields: a null value removes
    // the field, any other value replaces it. Each bad entry is thus wrong in one respect.
    const auto entryWith = [&](ValueMap fields) {
        ValueMap entry{
            {"BubbleGridIndices", goodCell}, {"BubbleTypeName", Value("Green")}, {"BubbleIsLarge", Value(false)}};
        for (auto& [key, value] : fields) {
            if (value.isNull()) {
                entry.erase(key);
            } else {
                entry[key] = value;
            }
        }
        return Value(entry);
    };
    const auto cell = [](Value row, Value column) {
        ValueMap indices;
        if (!row.isNull()) {
            indices["RowIndex"] = row;
        }
        if (!column.isNull()) {
            indices["ColumnIndex"] = column;
        }
        return Value(indices);
    };
    struct Case {
        const char* what;
        Value entry;
    };
    // Numbers are not converted: a row given as text or a column given as 1.0 is refused even
    // though its value would fit. Rows run from 0 to 699 and columns from 0 to 10, so 700 and 11
    // are the first values past the end.
    const Case cases[] = {
        {"not a dictionary", Value("Red")},
        {"no cell", entryWith({{"BubbleGridIndices", Value()}})},
        {"cell is a string", entryWith({{"BubbleGridIndices", Value("0,1")}})},
        {"no row", entryWith({{"BubbleGridIndices", cell(Value(), Value(1))}})},
        {"no column", entryWith({{"BubbleGridIndices", cell(Value(0), Value())}})},
        {"row as text", entryWith({{"BubbleGridIndices", cell(Value("0"), Value(1))}})},
        {"column as real", entryWith({{"BubbleGridIndices", cell(Value(0), Value(1.0))}})},
        {"row below the grid", entryWith({{"BubbleGridIndices", cell(Value(700), Value(1))}})},
        {"negative row", entryWith({{"BubbleGridIndices", cell(Value(-1), Value(1))}})},
        {"column past the wall", entryWith({{"BubbleGridIndices", cell(Value(0), Value(11))}})},
        {"huge unsigned row", entryWith({{"BubbleGridIndices", cell(Value(4294967295u), Value(1))}})},
        {"no name", entryWith({{"BubbleTypeName", Value()}})},
        {"name as number", entryWith({{"BubbleTypeName", Value(3)}})},
        {"no large flag", entryWith({{"BubbleIsLarge", Value()}})},
        {"large flag as text", entryWith({{"BubbleIsLarge", Value("true")}})},
    };
    for (const Case& c : cases) {
        RecordingGridView view;
        // Created for each case, so that the line count belongs to this one load.
        LogCapture log;
        BubbleGrid::resetGrid(levelOf({c.entry, bubbleEntry(0, 3, "Yellow", false)}));
        EXPECT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(BubbleGrid::typeAt(0, 1), BubbleGrid::Empty) << c.what;
        EXPECT_EQ(BubbleGrid::typeAt(0, 3), BubbleGrid::Yellow) << c.what << ": the next entry still loads";
    }
    RecordingGridView view;
    LogCapture log;
    // The unchanged entry loads without a log line, which shows that the cases above fail because
    // of their changed field. The second entry is the last cell of the grid, and its row is an
    // unsigned number, which is accepted.
    BubbleGrid::resetGrid(levelOf({entryWith({}), entryWith({{"BubbleGridIndices", cell(Value(699u), Value(10))}})}));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(BubbleGrid::typeAt(0, 1), BubbleGrid::Green);
    EXPECT_EQ(BubbleGrid::typeAt(699, 10), BubbleGrid::Green);
}

TEST(BubbleGrid, TheRowCountReachesOneRowPastTheFirstEmptyRow)
{
    struct Case {
        const char* what;
        zen::ValueVector bubbles;
        int rowCount;
    };
    zen::ValueVector tenRows;
    for (int row = 0; row < 10; ++row) {
        // One bubble in a different column of each row, since a single bubble anywhere makes a row
        // count as occupied.
        tenRows.push_back(bubbleEntry(row, row % 11, "Red", false));
    }
    // The count is the index of the first empty row plus 2. An empty grid gives 0 + 2, ten filled
    // rows give 10 + 2, and the gap at row 5 gives 5 + 2 even though row 6 holds a bubble.
    const Case cases[] = {
        {"empty grid", {}, 2},
        {"rows 0 to 9 hold a bubble", tenRows, 12},
        {"one bubble in column 10", {bubbleEntry(0, 10, "Red", false)}, 3},
        {"an empty row 5 stops the scan",
         {bubbleEntry(0, 0, "Red", false), bubbleEntry(1, 0, "Red", false), bubbleEntry(2, 0, "Red", false),
          bubbleEntry(3, 0, "Red", false), bubbleEntry(4, 0, "Red", false), bubbleEntry(6, 0, "Red", false)},
         7},
    };
    for (const Case& c : cases) {
        RecordingGridView view;
        BubbleGrid::resetGrid(levelOf(c.bubbles));
        EXPECT_EQ(BubbleGrid::currentRowCount(), c.rowCount) << c.what;
    }
}

TEST(BubbleGrid, AFreshGridCountsSevenRowsAndResetReturnsToIt)
{
    BubbleGrid::reset();
    // Seven rows plus the usual 2. The cells are nonetheless empty, so this count is not scanned:
    // loading an empty level gives 2 instead.
    EXPECT_EQ(BubbleGrid::currentRowCount(), 9);
    BubbleGrid::resetGrid(levelOf({bubbleEntry(0, 0, "Red", false)}));
    EXPECT_EQ(BubbleGrid::currentRowCount(), 3);
    BubbleGrid::reset();
    EXPECT_EQ(BubbleGrid::currentRowCount(), 9);
    EXPECT_EQ(BubbleGrid::typeAt(0, 0), BubbleGrid::Empty);
    EXPECT_TRUE(BubbleGrid::wasEmptyAt({0, 0}));
}

TEST(BubbleGrid, AvailableKindsAreTheNormalColoursOfTheCountedRows)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(R"(
        r X W D . . . . . . .
         . . . . . . . . . . .
    )"));
    BubbleGrid::KindSet kinds;
    BubbleGrid::getAvailableBubbleTypes(kinds);
    // Trapped, grey, white and double fish offer no colour, so a grid with nothing else leaves the
    // set empty.
    EXPECT_TRUE(kinds.empty());

    loadFixture("large_bubbles");
    BubbleGrid::getAvailableBubbleTypes(kinds);
    EXPECT_EQ(kinds, (BubbleGrid::KindSet{BubbleGrid::Blue}));
    BubbleGrid::KindSet large;
    BubbleGrid::getAvailableLargeBubbleTypes(large);
    EXPECT_EQ(large, (BubbleGrid::KindSet{BubbleGrid::Blue}));

    BubbleGrid::resetGrid(levelFromPicture(R"(
        G . . . . . . . . . .
         . . . . . . . . . . .
        . . . . . . . . . . .
         . . . . . . . . . . .
        . . . R* . . . . . . .
    )"));
    // Emptied so that the blue found in the previous level cannot pass for a result of this one.
    kinds.clear();
    large.clear();
    BubbleGrid::getAvailableBubbleTypes(kinds);
    BubbleGrid::getAvailableLargeBubbleTypes(large);
    EXPECT_EQ(kinds, (BubbleGrid::KindSet{BubbleGrid::Green})) << "row 4 is past the three counted rows";
    EXPECT_TRUE(large.empty());
}

TEST(BubbleGrid, SnapshotQueriesReadTheGridAsTheMoveBegan)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(R"(
        R W y . . . . . . . .
    )"));
    // Clears the live cells at (0, 0) and (0, 1) and leaves the snapshot alone. The was queries
    // below therefore still see the red and the white fish, until captureGridState copies the
    // emptied grid. A white fish counts as a trapped kind as well.
    BubbleGrid::clearGridAt(0);
    BubbleGrid::clearGridAt(1);
    EXPECT_EQ(BubbleGrid::typeAt(0, 0), BubbleGrid::Empty);
    EXPECT_TRUE(BubbleGrid::wasNormalBubbleAt({0, 0}));
    EXPECT_TRUE(BubbleGrid::wasWhiteBubbleAt({0, 1}));
    EXPECT_TRUE(BubbleGrid::wasTrappedTypeAt({0, 1}));
    EXPECT_TRUE(BubbleGrid::wasTrappedTypeAt({0, 2}));
    EXPECT_FALSE(BubbleGrid::wasTrappedTypeAt({0, 0}));
    EXPECT_TRUE(BubbleGrid::wasEmptyAt({0, 3}));
    BubbleGrid::captureGridState();
    EXPECT_TRUE(BubbleGrid::wasEmptyAt({0, 0}));
}
