/*
 * Drives a level's controller with synthetic touches and boost calls, then reads the shot queue,
 * the grid and the points to see what a shot, swap, Undo or restart left behind. A shot goes from
 * a Began touch, through the frames in which the aim forms, to an Ended touch that starts the
 * flight, and waitForLanding() lets it finish. Grid, queue and points are reached through static
 * calls, so a test that needs another field or shot count calls start() again. The seeded tests
 * mix these actions at random and check limits more than exact results.
 */
#include "game/play/ContainerLayer.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "ContainerLayerFixture.h"

namespace {

using namespace containertest;

// A dialog with nothing on it: all that matters is that it is up.
class BareDialog : public BubbleDialog {
public:
    BareDialog() : BubbleDialog(Small, "BareDialog") {}
    void layoutDialog(int) override {}
};

TEST_F(ContainerLayerTest, AReleaseFiresWhatWasLoadedAndItLandsWhereThePathEnded)
{
    // Read before anything is fired, so that the flying type is compared with what the cannon held
    // while aiming.
    const Type loaded = controller->getShotLayer()->getLoadedType();
    touch(zen::TouchPhase::Began, aimAt(10));
    frames(20);
    ASSERT_TRUE(controller->isAiming());
    ASSERT_TRUE(controller->getPath().willStick());
    EXPECT_GT(controller->getAimLayer()->visibleLineCount(), 0);
    // Copied while the aim is still up, so the landing is checked against the cell the path
    // promised before the release.
    const BubbleGrid::Cell target = controller->getPath().targetCell();
    touch(zen::TouchPhase::Ended, aimAt(10));
    ASSERT_TRUE(controller->isShotInFlight());
    EXPECT_EQ(controller->getFlyingType(), loaded);
    EXPECT_EQ(controller->getAimLayer()->visibleLineCount(), 0);
    waitForLanding();
    // It stuck there, or stuck and popped its group.
    EXPECT_TRUE(BubbleGrid::typeAtIndices(target) == loaded || PointsTracker::currentCount() > 0);
    // The level begins with 20 shots; one landed shot leaves 19. The landing must also report the
    // first shot once and make the move available to Undo.
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 19);
    EXPECT_EQ(game.firstShot, 1);
    EXPECT_TRUE(controller->hasMoveToUndo());
}

TEST_F(ContainerLayerTest, ASwapWhileTheShotFliesChangesNeitherTheLandingNorTheQueue)
{
    const Type loaded = controller->getShotLayer()->getLoadedType();
    const Type reserve = controller->getShotLayer()->getReserveType();
    shoot(10);
    ASSERT_TRUE(controller->isShotInFlight());
    const BubbleGrid::Cell target = controller->getPath().targetCell();
    // A tap on the swap area and an Undo while the shot flies are refused.
    const zen::Rect area = controller->getShotLayer()->getTapSwapArea();
    // The swap area is in the shot layer's own coordinates while touches arrive in world
    // coordinates, so its centre has to be converted before it can be tapped.
    const zen::Vec2 swapAt = controller->getShotLayer()->convertToWorldSpace(
        {area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
    touch(zen::TouchPhase::Began, swapAt);
    touch(zen::TouchPhase::Ended, swapAt);
    // Undo is tried by both ways in, the button and the boost call. An empty miscTaps shows that
    // the button press was not passed on to the game either.
    controller->undoMoveButtonTapped();
    controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
    EXPECT_TRUE(game.miscTaps.empty());
    waitForLanding();
    EXPECT_TRUE(BubbleGrid::typeAtIndices(target) == loaded || PointsTracker::currentCount() > 0);
    // With two equal kinds in the cannon the cell would rightly hold the reserve's kind as well,
    // so this check has a meaning only when they differ.
    if (reserve != loaded) {
        EXPECT_NE(BubbleGrid::typeAtIndices(target), reserve);
    }
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 19);
}

TEST_F(ContainerLayerTest, UndoTakesBackTheLandedShotOnceAndDuplicatesNothing)
{
    shoot(10);
    // Has to be read while the shot flies: after the landing the test needs the cell to look at,
    // whatever the path holds by then.
    const BubbleGrid::Cell target = controller->getPath().targetCell();
    waitForLanding();
    ASSERT_TRUE(controller->hasMoveToUndo());
    controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
    frames(60);
    // The landing took the count from 20 to 19, and the Undo brings it back to 20 and empties the
    // cell again.
    EXPECT_EQ(BubbleGrid::typeAtIndices(target), BubbleGrid::Empty);
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
    // The move is used up, so a second Undo must leave 20. A count of 21 would mean that one
    // landed shot had been given back twice.
    controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
    frames(60);
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
}

TEST_F(ContainerLayerTest, ALandingWhoseCellFilledOrAShotThatFliesBackLeavesNothingToUndo)
{
    // The cell fills while the shot flies.
    shoot(10);
    ASSERT_TRUE(controller->isShotInFlight());
    // Puts a fish straight into the grid at the cell the shot is heading for, so the landing finds
    // its place taken. The shot must then not be counted as spent, which is why 20 remain.
    BubbleGrid::stickBubble(controller->getPath().targetCell(), BubbleGrid::GreyFish, {0, 1});
    waitForLanding();
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
    EXPECT_FALSE(controller->hasMoveToUndo());
    EXPECT_EQ(ShotQueue::getLastShotType(), BubbleGrid::AnyOccupied);

    // Nothing to stick to: the shot comes back into the cannon.
    start(10, ". . . . . . . . . . .\n . . . . . . . . . . .", 20);
    // The cannon's type is noted again because start() has set up a new level; the returning shot
    // must restore this one.
    const Type loaded = controller->getShotLayer()->getLoadedType();
    shoot(10);
    ASSERT_TRUE(controller->isShotInFlight());
    // Makes sure the empty field really gives a path with no cell at its end. If the path could
    // stick, the checks below would be testing an ordinary landing.
    ASSERT_FALSE(controller->getPath().willStick());
    waitForLanding();
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
    EXPECT_EQ(controller->getShotLayer()->getLoadedType(), loaded);
    EXPECT_FALSE(controller->hasMoveToUndo());
    EXPECT_EQ(ShotQueue::getLastShotType(), BubbleGrid::AnyOccupied);
}

TEST_F(ContainerLayerTest, ResetMidFlightStopsTheShotAndItsLandingNeverReachesTheNewLevel)
{
    shoot(10);
    ASSERT_TRUE(controller->isShotInFlight());
    // The new level gets its own shot count, 15, so a landing carried over from the old flight
    // would show up as a count other than 15.
    start(11, kField, 15);
    EXPECT_FALSE(controller->isShotInFlight());
    EXPECT_FALSE(controller->getMovingDivize()->isVisible());
    // Leaves ample time for a landing that was still scheduled to arrive; checking straight after
    // the restart would miss a late one.
    seconds(3);
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 15);
    EXPECT_EQ(game.firstShot, 0);
    EXPECT_FALSE(controller->firstShotTaken());
}

TEST_F(ContainerLayerTest, QuickTapsOnTheFirstLevelsTeachAndLaterOnesFire)
{
    struct Case {
        int level;
        int holdFrames;
        bool fires;
    };
    // 30 ms of play is under two frames at 60 Hz; the release comes one frame after the last held frame, so a
    // release in the next frame is a tap and one a frame later a flick that fires.
    const Case cases[] = {{3, 0, false}, {1, 0, false}, {3, 1, true}, {3, 7, true}, {4, 0, true}, {1, 30, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " held " << c.holdFrames);
        start(c.level, kField, 20);
        // A panel or tutorial left from the level's start must be gone first, so that a panel
        // found after the touch can only come from that touch.
        controller->removeChildByTag(ContainerLayer::kAimPanelTag);
        controller->stopTutorials();
        shoot(10, c.holdFrames);
        EXPECT_EQ(controller->isShotInFlight(), c.fires);
        EXPECT_EQ(controller->getChildByTag(ContainerLayer::kAimPanelTag) != nullptr, !c.fires);
        // Lets a shot that did fire come down before the next case restarts the level, so the
        // cases stay apart.
        waitForLanding();
    }
}

TEST_F(ContainerLayerTest, ACancelledTouchNeverFires)
{
    touch(zen::TouchPhase::Began, aimAt(10));
    frames(20);
    ASSERT_TRUE(controller->isAiming());
    // Same place and same aim as a release that would fire; the phase alone makes the difference.
    // The aim lines must go too, and no shot may be spent.
    touch(zen::TouchPhase::Cancelled, aimAt(10));
    EXPECT_FALSE(controller->isShotInFlight());
    EXPECT_FALSE(controller->isAiming());
    EXPECT_EQ(controller->getAimLayer()->visibleLineCount(), 0);
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
}

TEST_F(ContainerLayerTest, AnEndedLevelTakesNoAimAndFiresNothing)
{
    controller->setLevelActive(false);
    // A whole touch, begun after the level ended, so both the aiming and the firing have to be
    // refused.
    shoot(10);
    EXPECT_FALSE(controller->isShotInFlight());
    EXPECT_FALSE(controller->isAiming());
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);
}

TEST_F(ContainerLayerTest, WhileADialogIsUpATouchNeitherAimsNorFires)
{
    // Under the level, so that the level's own check refuses the touch and not the dialog's modal swallow.
    zen::Ref<BareDialog> dialog = zen::makeRef<BareDialog>();
    scene->addChild(dialog, -1);
    dialog->presentDialog();
    frames(30);
    shoot(10);
    EXPECT_FALSE(controller->isAiming());
    EXPECT_FALSE(controller->isShotInFlight());
    EXPECT_EQ(ShotQueue::getRemainingShotCount(), 20);

    dialog->dismissDialog();
    frames(30);
    // Repeats the refused touch as a cross-check: if it did not fire now, the refusals above could
    // have had some cause other than the dialog.
    shoot(10);
    EXPECT_TRUE(controller->isShotInFlight()) << "the same touch fires once the dialog is gone";
}

TEST_F(ContainerLayerTest, IdleHintStartsAfterItsTimeAndASwapOfTwoKindsRemovesIt)
{
    struct Case {
        int level;
        float earliest, latest;
    };
    // Since the reset, checked every half second: 3.5 s on levels 1 to 3, 14 s later on.
    const Case cases[] = {{3, 3.5f, 4.5f}, {10, 14.0f, 15.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        start(c.level, kField, 20);
        controller->stopTutorials();
        int frame = 40; // start() ran these
        // Steps one frame at a time to find when the hint appears. The limit of 1200 frames, 20
        // seconds, ends the loop when no hint comes, and the check against latest then fails.
        while (controller->getPulseSprites().empty() && frame < 60 * 20) {
            frames(1);
            ++frame;
        }
        // The 40 frames that start() ran count as well, about 0.67 s, because the hint's time runs
        // from the reset and not from the first pass of the loop.
        const float shownAt = static_cast<float>(frame) * kFrame;
        EXPECT_GE(shownAt, c.earliest);
        EXPECT_LE(shownAt, c.latest);
    }
    // The hint of the last case, level 10, is still pulsing. Swapping Red for Red leaves the same
    // kind to shoot, so the hint stays; Red for Green must take it away.
    controller->shotsSwapped(BubbleGrid::Red, BubbleGrid::Red);
    EXPECT_FALSE(controller->getPulseSprites().empty());
    controller->shotsSwapped(BubbleGrid::Red, BubbleGrid::Green);
    EXPECT_TRUE(controller->getPulseSprites().empty());
}

TEST_F(ContainerLayerTest, SeededInterferenceKeepsShotsConservedAndResetsClean)
{
    // Random aims, releases, swaps, Undos and restarts, often mid-flight and mid-pop. Nothing here frees
    // trapped fish, so shots only leave by landing and come back by Undo, one per landed move.
    std::mt19937 random(20261224);
    // initial and fired describe the current level and are set anew at a restart. totalFired and
    // restarts run through the whole test and show at the end that enough happened.
    int initial = 20;
    int fired = 0;
    int totalFired = 0;
    int restarts = 0;
    const zen::Rect area = controller->getShotLayer()->getTapSwapArea();
    const zen::Vec2 swapAt = controller->getShotLayer()->convertToWorldSpace(
        {area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // State from before the action: the checks below need to know whether a shot was already
        // flying and whether there was a move to take back.
        const int before = ShotQueue::getRemainingShotCount();
        const bool flying = controller->isShotInFlight();
        const bool undoable = controller->hasMoveToUndo();
        switch (random() % 6) {
        case 0:
        case 1: {
            // Whole degrees from -60 to 59.
            const float degrees = static_cast<float>(random() % 120) - 60.0f;
            touch(zen::TouchPhase::Began, aimAt(degrees));
            frames(static_cast<int>(random() % 15));
            touch(zen::TouchPhase::Ended, aimAt(degrees));
            // A shot already in flight before the touch must not be counted again, so the count
            // rises only when the touch turned no flight into a flight.
            fired += controller->isShotInFlight() && !flying ? 1 : 0;
            totalFired += controller->isShotInFlight() && !flying ? 1 : 0;
            break;
        }
        case 2:
            touch(zen::TouchPhase::Began, swapAt);
            touch(zen::TouchPhase::Ended, swapAt);
            break;
        case 3:
            controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
            frames(1);
            if (flying || !undoable) {
                EXPECT_EQ(ShotQueue::getRemainingShotCount(), before) << "an Undo with nothing to undo";
            }
            break;
        case 4:
            // Restarts on one pass in four; the other passes do nothing here and go straight to
            // the frames below the switch.
            if (random() % 4 == 0) {
                initial = 10 + static_cast<int>(random() % 10);
                restarts += controller->isShotInFlight() ? 1 : 0;
                start(10, kField, initial);
                fired = 0;
                EXPECT_FALSE(controller->isShotInFlight());
                EXPECT_EQ(ShotQueue::getRemainingShotCount(), initial);
            }
            break;
        default: {
            // Fire and restart within the flight.
            const float degrees = static_cast<float>(random() % 120) - 60.0f;
            // This shot is not added to fired, since the restart a few lines on sets that count to
            // 0 anyway.
            shoot(degrees, 12);
            frames(1 + static_cast<int>(random() % 15));
            restarts += controller->isShotInFlight() ? 1 : 0;
            initial = 10 + static_cast<int>(random() % 10);
            start(10, kField, initial);
            fired = 0;
            EXPECT_FALSE(controller->isShotInFlight());
            EXPECT_EQ(ShotQueue::getRemainingShotCount(), initial);
            break;
        }
        }
        frames(static_cast<int>(random() % 40));
        const int left = ShotQueue::getRemainingShotCount();
        // A level started with 15 and three shots fired must have between 12 and 15 left: 12 if
        // each landed, more if some are flying, came back or were undone. Above 15 a shot was
        // duplicated, below 12 one was lost.
        EXPECT_LE(left, initial);
        EXPECT_GE(left, initial - fired);
        // A level can end during these steps, and an ended one takes no aim, so the remaining
        // steps would do nothing without a new start.
        if (!controller->isLevelActive()) {
            initial = 20;
            start(10, kField, initial);
            fired = 0;
        }
    }
    // Guards against a run that passes because hardly anything was fired or no restart met a
    // flying shot.
    EXPECT_GT(totalFired, 30);
    EXPECT_GT(restarts, 0) << "no restart came mid-flight";
}

} // namespace

namespace {

// Copies the kind of each cell in the current rows into a vector, so that a later call can be
// compared with it although the grid itself has changed since.
std::vector<Type> gridKinds()
{
    const int cells = BubbleGrid::currentRowCount() * BubbleGrid::columnCount;
    return {BubbleGrid::kinds(), BubbleGrid::kinds() + cells};
}

} // namespace

TEST_F(ContainerLayerTest, SeededInterferenceWithBoostTapsLeavesNothingOfALevelBeforeARestart)
{
    // Touches only: aims, swap taps, shot-boost taps, Undos, and restarts that come mid-flight or while what a
    // landing popped is still falling. After a restart the new level must stay exactly as it was laid out
    // until it is played: no landing, fall, label or candy of the level before reaches it.
    for (const Type boost : {BubbleGrid::Rainbow, BubbleGrid::Conie, BubbleGrid::KarlBoom}) {
        // Stocks the three shot boosts before the first step, so that the boost taps have
        // something to use.
        for (int i = 0; i < 4; ++i) {
            BoostInventory::giftPowerUps(boost);
        }
    }
    std::mt19937 random(20261225);
    const zen::Rect area = controller->getShotLayer()->getTapSwapArea();
    const zen::Vec2 swapAt = controller->getShotLayer()->convertToWorldSpace({area.midX(), area.midY()});
    // No frame runs between the two phases, which makes this the shortest touch there is.
    const auto tapAt = [](zen::Vec2 at) {
        touch(zen::TouchPhase::Began, at);
        touch(zen::TouchPhase::Ended, at);
    };
    int restartsInFlight = 0;
    int restartsAfterLanding = 0;
    int boostTaps = 0;
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        switch (random() % 7) {
        case 0:
        case 1: {
            const float degrees = static_cast<float>(random() % 120) - 60.0f;
            shoot(degrees, 4 + static_cast<int>(random() % 10));
            break;
        }
        case 2: tapAt(swapAt); break;
        case 3: {
            const auto& buttons = controller->getBoostLayer()->getButtons();
            const InLevelBoostButton* button = buttons[random() % buttons.size()].get();
            const zen::Rect box = button->getBoundingBox();
            // A bounding box is given in the parent's coordinates, so the parent and not the
            // button converts its centre to the world.
            tapAt(button->getParent()->convertToWorldSpace({box.midX(), box.midY()}));
            // Counts taps, whether or not the tap made a boost act.
            ++boostTaps;
            break;
        }
        case 4: {
            const int before = ShotQueue::getRemainingShotCount();
            // An Undo may give one shot back only if a move has landed and nothing is flying;
            // otherwise the count may not rise at all.
            const bool undoable = controller->hasMoveToUndo() && !controller->isShotInFlight();
            controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
            frames(1);
            EXPECT_LE(ShotQueue::getRemainingShotCount(), before + (undoable ? 1 : 0)) << "Undo gave back too much";
            EXPECT_FALSE(controller->hasMoveToUndo()) << "a second Undo would act";
            break;
        }
        default: {
            // Sorts the moment of the restart: a shot still on its way, or one that has landed and
            // may still have bubbles falling. Both must have come up by the end of the run.
            const bool flying = controller->isShotInFlight();
            const bool landed = !flying && controller->hasMoveToUndo();
            restartsInFlight += flying ? 1 : 0;
            restartsAfterLanding += landed ? 1 : 0;
            const int initial = 10 + static_cast<int>(random() % 10);
            const int wonBefore = game.won;
            const int failedBefore = game.failed;
            start(10, kField, initial);
            // Taken before a single frame of the new level has run, so whatever an old landing or
            // fall does in the next 90 frames, 1.5 seconds, shows as a difference.
            const std::vector<Type> laidOut = gridKinds();
            const int score = PointsTracker::currentCount();
            frames(90);
            EXPECT_EQ(gridKinds(), laidOut) << "the level before changed the new grid";
            EXPECT_EQ(PointsTracker::currentCount(), score) << "the level before scored in the new one";
            EXPECT_EQ(ShotQueue::getRemainingShotCount(), initial);
            EXPECT_EQ(game.won, wonBefore);
            EXPECT_EQ(game.failed, failedBefore);
            EXPECT_TRUE(controller->getCandies().empty());
            break;
        }
        }
        // Sometimes act again at once, inside the flight or the pop the last touch started.
        frames(static_cast<int>(random() % 3 == 0 ? random() % 4 : random() % 40));
        if (!controller->isLevelActive()) {
            start(10, kField, 20);
        }
    }
    EXPECT_GT(restartsInFlight, 0);
    EXPECT_GT(restartsAfterLanding, 0);
    EXPECT_GT(boostTaps, 10);
}
