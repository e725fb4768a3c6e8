// Every shipped level loads into the grid cleanly and can be won: the rules a level designer must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ShippedLevel.h"
#include "game/model/BubbleEntry.h"
#include "game/model/BubbleGrid.h"
#include "game/model/GridHelper.h"

using namespace leveltest;
using Cell = BubbleGrid::Cell;

namespace {

// The kind names a level file may use. They are matched exactly, so case counts.
const std::set<std::string> kindNames = {"Red",           "Orange",       "Yellow",      "Green",
                                         "Blue",          "Purple",       "RedTrapped",  "OrangeTrapped",
                                         "YellowTrapped", "GreenTrapped", "BlueTrapped", "PurpleTrapped",
                                         "WhiteTrapped",  "DoubleFish",   "GreyFish"};

// The entries of a file, read and checked; an entry the grid would skip is a failure of its own.
std::vector<BubbleEntry> entriesOf(const ShippedLevel& level)
{
    std::vector<BubbleEntry> entries;
    for (std::size_t position = 0; position < level.data.bubbles.size(); ++position) {
        std::string problem;
        const std::optional<BubbleEntry> entry = BubbleEntry::read(level.data.bubbles[position], problem);
        // A non-fatal check is needed, as gtest's fatal ones work only in functions returning
        // void. A bad entry is reported and left out, and the caller goes on with the others.
        EXPECT_TRUE(entry) << "entry " << position << ": " << problem;
        if (entry) {
            entries.push_back(*entry);
        }
    }
    return entries;
}

// Lists the cells a large bubble covers around its centre. The row limit passed is the grid's full
// capacity, not the row count of the level now loaded.
std::vector<Cell> largeCellsOf(Cell centre)
{
    std::vector<Cell> cells;
    GridHelper::neighborIndices(centre, true, BubbleGrid::rowCapacity, cells);
    return cells;
}

// Replaces the contents of the one shared grid, so the static BubbleGrid queries made afterwards
// describe this level until the next call. The lines logged during the reset are handed back
// through log.
void loadIntoGrid(const ShippedLevel& level, std::vector<std::string>& log)
{
    zen::testing::LogCapture capture;
    BubbleGrid::resetGrid(level.data);
    log = capture.lines;
}

bool isNormal(BubbleGrid::BubbleType kind)
{
    // Relies on the order of the enum: the plain colours must come first and end with Purple.
    return kind <= BubbleGrid::Purple;
}

bool isColouredTrapped(BubbleGrid::BubbleType kind)
{
    // Relies on the trapped colours forming one unbroken run in the enum.
    return kind >= BubbleGrid::RedTrapped && kind <= BubbleGrid::PurpleTrapped;
}

// Cells a shot can reach from below once everything that can pop has popped: only grey fish never pop.
BubbleGrid::CellSet openFromBelow()
{
    // The row count is two more than the rows holding bubbles. With a count of 12, bubbles fill
    // rows 0 to 9 and this is row 10, the empty row just beneath them.
    const int bottom = BubbleGrid::currentRowCount() - 2;
    BubbleGrid::CellSet open;
    std::vector<Cell> stack;
    // The whole empty row is seeded, since a shot may come up in any column.
    for (int column = 0; column < BubbleGrid::columnCount; ++column) {
        open.insert({bottom, column});
        stack.push_back({bottom, column});
    }
    while (!stack.empty()) {
        const Cell cell = stack.back();
        stack.pop_back();
        // The row limit keeps the search from spreading below the row it started from.
        GridHelper::forEachNeighbor(cell, false, bottom + 1, [&](Cell near) {
            // The kind is tested first, so grey fish never enter the set and stop the spread. The
            // insert succeeds once per cell, which puts each on the stack a single time and makes
            // the loop end.
            if (BubbleGrid::typeAtIndices(near) != BubbleGrid::GreyFish && open.insert(near).second) {
                stack.push_back(near);
            }
        });
    }
    return open;
}

std::map<BubbleGrid::BubbleType, int> kindCounts(const std::vector<BubbleEntry>& entries)
{
    std::map<BubbleGrid::BubbleType, int> counts;
    for (const BubbleEntry& entry : entries) {
        // Counts entries, not cells, so a large bubble adds one to its colour however many cells
        // it covers.
        ++counts[BubbleGrid::typeForName(entry.typeName)];
    }
    return counts;
}

using LevelFiles = ShippedLevels;

} // namespace

TEST_F(LevelFiles, EveryLevelLoadsIntoTheGridWithoutALogLine)
{
    for (int number = 1; number <= levelCount; ++number) {
        const std::string name = Level::levelName(number);
        SCOPED_TRACE("level " + std::to_string(number) + " " + name);
        const ShippedLevel level = load(number);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the lines that were logged.
        EXPECT_EQ(level.log, std::vector<std::string>{});
        EXPECT_TRUE(level.data.isPlayable());
        EXPECT_EQ(level.data.levelName, name);
        EXPECT_GT(level.data.initialShotCount, 0);
        std::vector<std::string> gridLog;
        loadIntoGrid(level, gridLog);
        EXPECT_EQ(gridLog, std::vector<std::string>{});
    }
}

TEST_F(LevelFiles, EveryEntryIsOneCellOfAKnownKindAndSaysWhetherItIsLarge)
{
    for (int number = 1; number <= levelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const ShippedLevel level = load(number);
        // A set of positions exposes duplicates: inserting a cell a second time reports false.
        std::set<Cell> listed;
        for (const BubbleEntry& entry : entriesOf(level)) {
            EXPECT_TRUE(kindNames.count(entry.typeName)) << '"' << entry.typeName << '"';
            EXPECT_TRUE(listed.insert({entry.row, entry.column}).second)
                << "(" << entry.row << ", " << entry.column << ") listed twice";
        }
    }
}

TEST_F(LevelFiles, GoalsAreWholeLargeBubblesOfANormalColourThatNeverOverlap)
{
    for (int number = 1; number <= levelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const std::vector<BubbleEntry> entries = entriesOf(load(number));
        // The positions of all entries are collected before the goals are examined, so a ring cell
        // listed later in the file than its goal is found as well.
        std::set<Cell> listed;
        // Maps each covered cell to the centre of the goal that claimed it first.
        std::map<Cell, Cell> coveredBy;
        int goals = 0;
        for (const BubbleEntry& entry : entries) {
            listed.insert({entry.row, entry.column});
        }
        for (const BubbleEntry& entry : entries) {
            if (!entry.isLarge) {
                continue;
            }
            ++goals;
            const Cell centre{entry.row, entry.column};
            EXPECT_TRUE(isNormal(BubbleGrid::typeForName(entry.typeName))) << entry.typeName;
            // A whole ring: the goal is drawn in full, not cut by the ceiling or a wall.
            EXPECT_TRUE(entry.row >= 1 && entry.column >= 1 && entry.column <= BubbleGrid::columnCount - 2)
                << "goal at (" << entry.row << ", " << entry.column << ")";
            for (const Cell& cell : largeCellsOf(centre)) {
                // emplace leaves an existing owner in place, so on an overlap the message can name
                // the earlier goal beside the current one.
                const auto [at, fresh] = coveredBy.emplace(cell, centre);
                EXPECT_TRUE(fresh) << "goals at (" << at->second.first << ", " << at->second.second << ") and ("
                                   << centre.first << ", " << centre.second << ") overlap";
                // The centre is the goal's own entry. The cells around it are filled by the goal
                // and must not have entries of their own.
                EXPECT_TRUE(cell == centre || !listed.count(cell))
                    << "ring cell (" << cell.first << ", " << cell.second << ") is listed";
            }
        }
        EXPECT_GE(goals, 1);
    }
}

TEST_F(LevelFiles, EveryLayoutHangsFromRowZero)
{
    for (int number = 1; number <= levelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const ShippedLevel level = load(number);
        std::vector<std::string> log;
        loadIntoGrid(level, log);
        // The grid counts rows down to the first empty one: a bubble below it would never come into play.
        const int countedRows = BubbleGrid::currentRowCount() - 2;
        for (const BubbleEntry& entry : entriesOf(level)) {
            // A large bubble reaches one row below its centre, so a goal at row 5 needs row 6 to
            // be counted too.
            EXPECT_LT(entry.row + (entry.isLarge ? 1 : 0), countedRows)
                << "(" << entry.row << ", " << entry.column << ") lies below an empty row";
        }
        // Collects the cells with no connection that holds them up. A sound layout leaves the set
        // empty before the first shot.
        BubbleGrid::CellSet loose;
        GridHelper::disconnectedGridSlots(BubbleGrid::kinds(), loose);
        EXPECT_TRUE(loose.empty()) << loose.size() << " cells hang from nothing";
        BubbleGrid::KindSet goalColours;
        BubbleGrid::getAvailableLargeBubbleTypes(goalColours);
        EXPECT_FALSE(goalColours.empty());
    }
}

TEST_F(LevelFiles, EveryGoalCanBeReachedAndEveryTrappedFishMatched)
{
    for (int number = 1; number <= levelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        std::vector<std::string> log;
        // The grid must hold this level before openFromBelow and the queries after it, which all
        // read the shared grid.
        loadIntoGrid(load(number), log);
        const BubbleGrid::CellSet open = openFromBelow();
        BubbleGrid::KindSet handedOut;
        BubbleGrid::getAvailableBubbleTypes(handedOut);
        // Covers the rows in use by a running index, which cellAt turns back into a row and a
        // column.
        for (int flat = 0; flat < BubbleGrid::currentRowCount() * BubbleGrid::columnCount; ++flat) {
            const Cell cell = BubbleGrid::cellAt(flat);
            const BubbleGrid::BubbleType kind = BubbleGrid::typeAtIndices(cell);
            if (BubbleGrid::largeBubbleCenterAt(cell)) {
                const std::vector<Cell> goal = largeCellsOf(cell);
                // One open cell beside any part of the goal is enough. The visitor cannot end the
                // walk over the neighbours early, so touched keeps an earlier hit.
                const bool reached = std::any_of(goal.begin(), goal.end(), [&](Cell part) {
                    bool touched = false;
                    GridHelper::forEachNeighbor(part, false, BubbleGrid::rowCapacity,
                                                [&](Cell near) { touched = touched || open.count(near); });
                    return touched;
                });
                EXPECT_TRUE(reached) << "goal at (" << cell.first << ", " << cell.second << ") is walled in";
            }
            if (isColouredTrapped(kind)) {
                // The queue hands out only colours in the grid; a fish nobody can match must at least fall.
                EXPECT_TRUE(handedOut.count(kind - BubbleGrid::RedTrapped))
                    << "trapped fish at (" << cell.first << ", " << cell.second << ") has no colour to match";
            }
        }
    }
}

TEST_F(LevelFiles, TheEarlyLevelsCarryWhatTheirTutorialsTeach)
{
    // Ties a kind of bubble to the level that first shows it. The test is a plain function
    // pointer, which both isColouredTrapped and lambdas without captures convert to.
    struct Introduction {
        const char* what;
        int level;
        bool (*isKind)(BubbleGrid::BubbleType);
    };
    const Introduction introductions[] = {
        {"No Pop Piñata", 13, [](BubbleGrid::BubbleType kind) { return kind == BubbleGrid::GreyFish; }},
        {"Candied Piñatas", 25, isColouredTrapped},
        {"Double Piñata", 31, [](BubbleGrid::BubbleType kind) { return kind == BubbleGrid::DoubleFish; }},
    };
    // Counted once for all levels up front, so the loops below need not read the files again for
    // each introduction.
    std::map<int, std::map<BubbleGrid::BubbleType, int>> counts;
    for (int number = 1; number <= levelCount; ++number) {
        counts[number] = kindCounts(entriesOf(load(number)));
    }
    for (const Introduction& introduction : introductions) {
        for (int number = 1; number <= introduction.level; ++number) {
            int present = 0;
            for (const auto& [kind, count] : counts[number]) {
                // Summed over the kinds because one introduction may cover several, as the trapped
                // colours do.
                present += introduction.isKind(kind) ? count : 0;
            }
            // Both directions are checked: the kind must be absent from each earlier level and
            // present in its own. For level 13 that means none in 1 to 12 and at least one in 13.
            if (number < introduction.level) {
                EXPECT_EQ(present, 0) << introduction.what << " in level " << number;
            } else {
                EXPECT_GT(present, 0) << introduction.what << " missing from level " << number;
            }
        }
    }
    for (int number = 1; number <= 31; ++number) {
        // Indexing the map adds a zero for a kind the level does not have, so an absent kind
        // compares as 0.
        EXPECT_EQ(counts[number][BubbleGrid::WhiteTrapped], 0)
            << "white fish before the tutorials end, level " << number;
    }

    // Level 1: a tiny field, one goal, two colours.
    const std::vector<BubbleEntry> first = entriesOf(load(1));
    // Distinct kind names are gathered here, the goal's own colour included, so a trapped kind
    // would count as a further name.
    std::set<std::string> colours;
    int goals = 0;
    for (const BubbleEntry& entry : first) {
        colours.insert(entry.typeName);
        goals += entry.isLarge;
        // Five rows at most, 0 to 4, may hold entries.
        EXPECT_LT(entry.row, 5);
    }
    EXPECT_EQ(goals, 1);
    EXPECT_EQ(colours.size(), 2u);
}
