/*
 * Checks what a shot does to the grid when it lands, and that moves tried on the grid can be taken
 * back. The landing tests load a one-row field, land a shot at (1, 0) and look at the result, the
 * grid and the calls the view recorded. The saved state tests play moves between saveState and
 * restoreState and compare pictures of the field. The grid is static, so each test loads its own
 * field before it plays.
 */
#include "game/model/ShotLanding.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "GridPicture.h"
#include "RecordingGridView.h"

using namespace gridtest;

TEST(ShotLanding, ARainbowTakesWhatItTouchedOrItsFirstColouredNeighbour)
{
    RecordingGridView view;
    struct Case {
        const char* what;
        const char* picture;
        BubbleGrid::BubbleType hit;
        // Empty when neither the touched kind nor a neighbour offers a colour.
        std::optional<BubbleGrid::BubbleType> colour;
    };
    // The target is (1, 0); its neighbours in order: (1, 1), (0, 0), (0, 1), (2, 0), (2, 1).
    const Case cases[] = {
        {"a touched colour", "R R R R R R R R R R R", BubbleGrid::Blue, BubbleGrid::Blue},
        {"a touched trapped fish gives its colour", "R R R R R R R R R R R", BubbleGrid::GreenTrapped,
         BubbleGrid::Green},
        {"a grey fish makes it look round: the first neighbour", "P R R R R R R R R R R", BubbleGrid::GreyFish,
         BubbleGrid::Purple},
        {"a white fish counts", "X W R R R R R R R R R", BubbleGrid::AnyOccupied, BubbleGrid::WhiteTrapped},
        {"grey and double fish do not", "X D . . . . . . . . .", BubbleGrid::AnyOccupied, std::nullopt},
    };
    for (const Case& c : cases) {
        // Each picture fills row 0 only, so of the five neighbours just (0, 0) and (0, 1) can give
        // a colour.
        BubbleGrid::resetGrid(levelFromPicture(c.picture));
        // In the first case the field is red and the touched kind blue, so blue shows that the
        // touch comes before the neighbours. With "X W" the grey at (0, 0) is passed over and the
        // white at (0, 1) is taken.
        EXPECT_EQ(ShotLanding::rainbowColour({1, 0}, c.hit), c.colour) << c.what;
    }
}

TEST(ShotLanding, EachKindLandsAsTheLevelControllerLandsIt)
{
    RecordingGridView view;
    struct Case {
        const char* what;
        BubbleGrid::BubbleType shot;
        BubbleGrid::BubbleType hit;
        bool changed;
        // The kind that was set into the grid: a rainbow reports the colour it took, and the
        // boosts report AnyOccupied.
        BubbleGrid::BubbleType stuck;
        const char* call;
    };
    const Case cases[] = {
        {"a colour sticks", BubbleGrid::Blue, BubbleGrid::AnyOccupied, true, BubbleGrid::Blue, "bubbleAdded"},
        {"a rainbow sticks as red", BubbleGrid::Rainbow, BubbleGrid::Red, true, BubbleGrid::Red, "bubbleAdded"},
        {"a conie hits", BubbleGrid::Conie, BubbleGrid::AnyOccupied, true, BubbleGrid::AnyOccupied, "boostHitGrid"},
        {"a karl boom hits", BubbleGrid::KarlBoom, BubbleGrid::AnyOccupied, true, BubbleGrid::AnyOccupied,
         "boostHitGrid"},
    };
    for (const Case& c : cases) {
        BubbleGrid::resetGrid(levelFromPicture("R R R R R R R R R R R"));
        // Cleared after loading, so that the first recorded call belongs to the landing and not to
        // the reset.
        view.calls.clear();
        const ShotLanding::Result result = ShotLanding::resolve({1, 0}, c.shot, c.hit, {0.0f, 1.0f});
        EXPECT_EQ(result.changedGrid, c.changed) << c.what;
        EXPECT_EQ(result.stuck, c.stuck) << c.what;
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_FALSE(view.calls.empty()) << c.what;
        EXPECT_EQ(view.calls.front(), c.call) << c.what;
    }
    // A rainbow with no colour about it vanishes and changes nothing.
    BubbleGrid::resetGrid(levelFromPicture("X X X X X X X X X X X"));
    view.calls.clear();
    // The touched fish is grey and so is all of row 0, which leaves the rainbow no colour to take.
    // The view hears nothing and the target stays empty.
    const ShotLanding::Result vanished = ShotLanding::resolve({1, 0}, BubbleGrid::Rainbow, BubbleGrid::GreyFish, {});
    EXPECT_FALSE(vanished.changedGrid);
    EXPECT_FALSE(vanished.won);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(BubbleGrid::typeAtIndices({1, 0}), BubbleGrid::Empty);
}

TEST(BubbleGridSavedState, ATriedMoveIsTakenBackUndoSnapshotAndAll)
{
    RecordingGridView view;
    loadFixture("seeded_play");
    // The real move. It leaves an undo snapshot of the fixture as loaded, which the saved state
    // has to carry along with the cells.
    BubbleGrid::stickBubble({7, 0}, BubbleGrid::Green, {0.0f, 1.0f});
    const std::string afterRealMove = pictureOfGrid();
    auto saved = std::make_unique<BubbleGrid::SavedState>();
    BubbleGrid::saveState(*saved);
    // Two tried moves, so the snapshot is by now that of a tried move as well; bringing back only
    // the cells would leave the undo pointing at the wrong field.
    BubbleGrid::stickBubble({7, 3}, BubbleGrid::Red, {0.0f, 1.0f});
    BubbleGrid::stickBubble({7, 6}, BubbleGrid::Green, {0.0f, 1.0f});
    BubbleGrid::restoreState(*saved);
    EXPECT_EQ(pictureOfGrid(), afterRealMove);
    // The undo still takes back the real move, not a tried one.
    BubbleGrid::undoMove();
    BubbleGrid::resetGrid(levelFromFixture("seeded_play"));
    const std::string fresh = pictureOfGrid();
    // Reloading the fixture replaced the grid, so the position after the real move is restored a
    // second time. Its undo must then give the freshly loaded field.
    BubbleGrid::restoreState(*saved);
    BubbleGrid::undoMove();
    EXPECT_EQ(pictureOfGrid(), fresh);
}

TEST(BubbleGridSavedState, AShallowFieldRestoredOverADeepOneLeavesNoCellOfTheDeepOneBehind)
{
    RecordingGridView view;
    // Each field holds a goal, so that no move here wins and clears the grid.
    BubbleGrid::resetGrid(levelFromPicture("R R G G B P* Y Y P P O"));
    const std::string shallow = pictureOfGrid();
    auto saved = std::make_unique<BubbleGrid::SavedState>();
    BubbleGrid::saveState(*saved);

    // Thirty rows, 0 to 29: blue in the even ones and grey fish in the odd ones, whose lines start
    // with a space for the half-cell indent.
    std::string deepPicture = "B B B B B P* B B B B B\n";
    for (int row = 1; row < 30; ++row) {
        deepPicture += row % 2 == 0 ? "B B B B B B B B B B B\n" : " X X X X X X X X X X X\n";
    }
    BubbleGrid::resetGrid(levelFromPicture(deepPicture));
    // A shot far below the field, in a row no level wrote: the grid keeps it and its undo empties it.
    BubbleGrid::stickBubble({30, 4}, BubbleGrid::Red, {0.0f, 1.0f});
    // The red at (30, 4) has only grey fish above it in row 29, so it forms no group and stays.
    EXPECT_EQ(BubbleGrid::typeAtIndices({30, 4}), BubbleGrid::Red);
    BubbleGrid::restoreState(*saved);
    EXPECT_EQ(pictureOfGrid(), shallow);
    // The snapshot is not part of the picture, so it is checked on its own: (20, 4) was blue in
    // the deep field, and row 30 lies below every row that field wrote.
    EXPECT_EQ(BubbleGrid::previousTypeAtIndices({20, 4}), BubbleGrid::Empty);
    EXPECT_EQ(BubbleGrid::previousTypeAtIndices({30, 4}), BubbleGrid::Empty);

    // The snapshot past the shallow rows is empty too: a move and its undo bring back the shallow field.
    BubbleGrid::stickBubble({1, 0}, BubbleGrid::Red, {0.0f, 1.0f});
    // The red shot pops together with the reds at (0, 0) and (0, 1), so the undo has to bring
    // cells back as well as take one away.
    BubbleGrid::undoMove();
    EXPECT_EQ(pictureOfGrid(), shallow);
    BubbleGrid::stickBubble({1, 5}, BubbleGrid::Blue, {0.0f, 1.0f});
    // The same saved state serves again after a move and an undo; restoring does not use it up.
    BubbleGrid::restoreState(*saved);
    EXPECT_EQ(pictureOfGrid(), shallow);
}
