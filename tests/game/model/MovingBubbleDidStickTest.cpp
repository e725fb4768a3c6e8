/*
 * Checks when a flying bubble touches the grid, where it would come to rest and which kind a
 * rainbow takes on. Each test installs a RecordingGridView, loads a picture, places the shot
 * relative to a cell's centre and calls movingBubbleDidStick. The view has to exist before the
 * picture is loaded, because its constructor resets the grid. The call only answers a question: it
 * fills landing and adopted, and the tests check that no move is reported.
 */
#include "game/model/BubbleGrid.h"

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "RecordingGridView.h"
#include "game/model/GridGeometry.h"

using namespace gridtest;

namespace {

// A point below a cell's centre, in the grid node's coordinates.
zen::Vec2 below(Cell cell, float distance, float sideways = 0.0f)
{
    // Uses the row count of the grid as it is now, so the picture must be loaded before a point is
    // computed.
    const GridGeometry geometry(RecordingGridView::bubbleSize);
    const zen::Vec2 centre = geometry.nodePosition(cell, BubbleGrid::currentRowCount());
    return {centre.x + sideways, centre.y - distance};
}

// Finds the cell under a point with the same bubble size and row count that below uses, so the
// cell and the position passed to the grid agree.
Cell cellAt(zen::Vec2 position)
{
    return GridGeometry(RecordingGridView::bubbleSize).cellForNodePosition(position, BubbleGrid::currentRowCount());
}

} // namespace

TEST(MovingBubbleDidStick, AShotIsCaughtFromFurtherByItsOwnKind)
{
    // R = 20: a bubble of the shot's kind catches it within 38.4, any other within 28.
    struct Case {
        const char* what;
        const char* picture;
        BubbleGrid::BubbleType shot;
        // A function and not a ready point, because the position depends on the loaded grid and
        // the table is built before any picture is loaded.
        zen::Vec2 (*position)();
        bool sticks;
        Cell landing;
        BubbleGrid::BubbleType adopted;
    };
    const Case cases[] = {
        {"own kind at 30",
         ". R . . . . . . . . .",
         BubbleGrid::Red,
         [] {
             // A shot straight below (0, 1) is equally far from (1, 0) and (1, 1), as row 1 is
             // shifted by half a cell. The expected landing is (1, 1), which fixes how the tie
             // falls.
             return below({0, 1}, 30.0f);
         },
         true,
         {1, 1},
         BubbleGrid::Empty},
        {"other kind at 30",
         ". R . . . . . . . . .",
         BubbleGrid::Blue,
         [] {
             return below({0, 1}, 30.0f);
         },
         false,
         {},
         BubbleGrid::Empty},
        {"other kind at 27",
         ". R . . . . . . . . .",
         BubbleGrid::Blue,
         [] {
             return below({0, 1}, 27.0f);
         },
         true,
         {1, 1},
         BubbleGrid::Empty},
        {"trapped fish is not the same kind",
         ". r . . . . . . . . .",
         BubbleGrid::Red,
         [] {
             // 30 lies between 28 and 38.4, so only a bubble counted as the shot's own kind could
             // catch it here. The red trapped fish does not, although it shares the colour.
             return below({0, 1}, 30.0f);
         },
         false,
         {},
         BubbleGrid::Empty},
        {"rainbow adopts the kind it touches",
         ". R . . . . . . . . .",
         BubbleGrid::Rainbow,
         [] {
             return below({0, 1}, 25.0f);
         },
         true,
         {1, 1},
         BubbleGrid::Red},
        {"rainbow reaches no further than 28",
         ". R . . . . . . . . .",
         BubbleGrid::Rainbow,
         [] {
             return below({0, 1}, 30.0f);
         },
         false,
         {},
         BubbleGrid::Empty},
        {"own kind wins over a nearer other",
         ". R B . . . . . . . .",
         BubbleGrid::Red,
         [] {
             // The shot is about 24.2 from the blue bubble and 31.4 from the red one. Both are in
             // reach, blue within 28 and red within 38.4, and the red one decides the landing
             // although it is further away.
             return below({0, 2}, 19.0f, -15.0f);
         },
         true,
         {1, 1},
         BubbleGrid::Empty},
        {"rainbow takes the nearer of two",
         ". R B . . . . . . . .",
         BubbleGrid::Rainbow,
         [] {
             // The same point as in the case above, but a rainbow has no kind of its own to
             // prefer, so the blue bubble at 24.2 wins. The red one at 31.4 is beyond 28 anyway.
             return below({0, 2}, 19.0f, -15.0f);
         },
         true,
         {1, 1},
         BubbleGrid::Blue},
        {"landing is the empty neighbour nearest the shot",
         ". R . . . . . . . . .",
         BubbleGrid::Red,
         [] {
             // The shot is about 22.4 from the centre of (0, 2) and 24.6 from that of (1, 1), so
             // it lands beside the red bubble and not below it.
             return below({0, 1}, 10.0f, 20.0f);
         },
         true,
         {0, 2},
         BubbleGrid::Empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingGridView view;
        BubbleGrid::resetGrid(levelFromPicture(c.picture));
        const zen::Vec2 position = c.position();
        // A cell outside the grid, so any write to landing shows even when no contact is reported.
        Cell landing{-7, -7};
        BubbleGrid::BubbleType adopted = BubbleGrid::Empty;
        EXPECT_EQ(BubbleGrid::movingBubbleDidStick(c.shot, cellAt(position), position, landing, adopted), c.sticks);
        if (c.sticks) {
            EXPECT_EQ(landing, c.landing);
        } else {
            EXPECT_EQ(landing, (Cell{-7, -7})) << "landing untouched without contact";
        }
        // Only a rainbow that sticks adopts a kind; in the other cases adopted keeps its starting
        // value Empty.
        EXPECT_EQ(adopted, c.adopted);
        EXPECT_TRUE(view.moves.empty()) << "the grid does not change";
    }
}

TEST(MovingBubbleDidStick, NothingNearMeansNoContact)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(". R . . . . . . . . ."));
    // Seven cells of 40 to the right of the only bubble, 280 in all, far beyond the widest reach
    // of 38.4.
    const zen::Vec2 far = below({0, 8}, 0.0f);
    Cell landing;
    BubbleGrid::BubbleType adopted = BubbleGrid::Empty;
    EXPECT_FALSE(BubbleGrid::movingBubbleDidStick(BubbleGrid::Red, cellAt(far), far, landing, adopted));
}

TEST(MovingBubbleDidStick, ATargetWithNoEmptyNeighbourGivesNoContact)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(R"(
        G G G G G G G G G G G
         G G G G G G G G G G G
        G G G G G G G G G G G
    )"));
    // Overlapping (1, 5), whose six neighbours are all taken.
    const zen::Vec2 position = below({1, 5}, 2.0f);
    Cell landing{-7, -7};
    BubbleGrid::BubbleType adopted = BubbleGrid::Empty;
    // At distance 2 from a bubble of its own kind the shot is well within reach, so the lack of a
    // free cell is the only reason for the refusal. landing must then stay as it was.
    EXPECT_FALSE(BubbleGrid::movingBubbleDidStick(BubbleGrid::Green, {1, 5}, position, landing, adopted));
    EXPECT_EQ(landing, (Cell{-7, -7}));
}

TEST(MovingBubbleDidStick, TheBubbleRadiusIsReadOnce)
{
    RecordingGridView view;
    BubbleGrid::resetGrid(levelFromPicture(". R . . . . . . . . ."));
    Cell landing;
    BubbleGrid::BubbleType adopted = BubbleGrid::Empty;
    // Repeated calls, like the steps of one flight, must work with the radius fetched by the
    // first; the view counts how often it is asked.
    for (int step = 0; step < 3; ++step) {
        const zen::Vec2 position = below({0, 1}, 30.0f);
        BubbleGrid::movingBubbleDidStick(BubbleGrid::Red, cellAt(position), position, landing, adopted);
    }
    EXPECT_EQ(view.radiusReads, 1);
}
