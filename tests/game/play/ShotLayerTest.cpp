/*
 * Drives the cannon's layer through taps, launches, landings, undos and resets. The queue changes
 * its types at once, while the pinatas on screen catch up when the animation ends, so the tests
 * look at the queue right after an action and at the sprites after stepping time. A launch is
 * followed by either a landing, which spends the shot, or a return, which doesn't. The
 * controller's recorded calls show what the layer reported, and the unclaimed count shows whether
 * a tap was taken.
 */
#include "game/play/ShotLayer.h"

#include <gtest/gtest.h>

#include "ShotsStage.h"
#include "game/base/TextureHelper.h"
#include "game/play/BubbleAudioPlayer.h"
#include "tests/game/meta/NotificationRecorder.h"

namespace {

using BubbleGrid::AnyOccupied;
using playtest::ShotsStage;

class ShotLayerTest : public ShotsStage {};

// Stepping the first span and then the second passes the end of an animation by 0.05 s, so both
// sides of the end can be checked.
constexpr float kJustBeforeEnd = ShotLayer::kAnimationSeconds - 0.05f;
constexpr float kPastEnd = 0.1f;

} // namespace

TEST_F(ShotLayerTest, ASwapMovesBothPinatasAndKeepsTheCannonBusyForItsHalfSecond)
{
    const BubbleGrid::BubbleType loaded = ShotQueue::getLoadedType();
    const BubbleGrid::BubbleType reserveType = ShotQueue::getReserveType();
    tap(reservePlace());

    EXPECT_EQ(unclaimed, 0);
    EXPECT_EQ(ShotQueue::getLoadedType(), reserveType);
    EXPECT_EQ(ShotQueue::getReserveType(), loaded);
    EXPECT_EQ(controller->count("swapped " + std::to_string(loaded) + " " + std::to_string(reserveType)), 1);
    EXPECT_EQ(played(BubbleAudioPlayer::DivizeSwap), 1);
    EXPECT_TRUE(shots->isAnimating());
    EXPECT_EQ(movingPinatas(), 2);
    // The pinatas at rest are hidden while moving ones travel between the places; otherwise each
    // would be seen twice.
    EXPECT_FALSE(shots->getLoadedDivize()->isVisible());
    EXPECT_FALSE(shots->getReserve()->isVisible());

    // A second tap while the pinatas move swaps nothing.
    tap(reservePlace());
    EXPECT_EQ(ShotQueue::getLoadedType(), reserveType);

    // Two frames less than the constant keeps this clear of the end: for half a second it is 25
    // frames, and the 6 stepped later make 31, one past the 30.
    seconds(kJustBeforeEnd - 2 * playtest::kFrame);
    EXPECT_TRUE(shots->isAnimating());
    EXPECT_EQ(controller->count("done"), 0);
    EXPECT_EQ(movingPinatas(), 2);

    seconds(kPastEnd);
    EXPECT_FALSE(shots->isAnimating());
    EXPECT_EQ(controller->count("done"), 1);
    EXPECT_EQ(movingPinatas(), 0);
    EXPECT_TRUE(shots->getLoadedDivize()->isVisible());
    EXPECT_TRUE(shots->getReserve()->isVisible());
    EXPECT_EQ(shots->getLoadedDivize()->getType(), reserveType);
    EXPECT_EQ(shots->getReserve()->getType(), loaded);
    // Swapping back proves that taps are taken again, not just that the flag was cleared.
    tap(reservePlace());
    EXPECT_EQ(ShotQueue::getLoadedType(), loaded);
}

TEST_F(ShotLayerTest, TripleSwapShowsAThirdPinataAndRotatesAllThree)
{
    shots->useTripleSwap();
    const std::vector<BubbleGrid::BubbleType> before = shots->getVisibleTypes();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_TRUE(shots->getAdditionalReserve()->isVisible());
    EXPECT_EQ(shots->getAdditionalReserve()->getType(), before[2]);
    // The pinata in the additional place is mirrored by a negative scale across, which the moving
    // one bound for that place has to match.
    EXPECT_LT(shots->getAdditionalReserve()->getScaleX(), 0);

    // The swap area spans both reserve places.
    tap(shots->positionFor(ShotLayer::AdditionalReservePosition));
    EXPECT_EQ(unclaimed, 0);
    // The types move up one place and the loaded one goes to the end: a, b, c becomes b, c, a.
    EXPECT_EQ(shots->getVisibleTypes(), (std::vector{before[1], before[2], before[0]}));
    EXPECT_EQ(movingPinatas(), 3);
    int mirrored = 0;
    for (const zen::Ref<zen::Node>& child : shots->getChildren()) {
        // Only tagged children that are pinatas count; the cast leaves out a tagged node of
        // another type, and resting pinatas lack the tag.
        mirrored +=
            child->getTag() == ShotLayer::kMovingTag && dynamic_cast<Divize*>(child.get()) && child->getScaleX() < 0
                ? 1
                : 0;
    }
    EXPECT_EQ(mirrored, 1); // the one bound for the additional place
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    EXPECT_EQ(shots->getAdditionalReserve()->getType(), before[0]);
    EXPECT_TRUE(shots->getAdditionalReserve()->isVisible());
    EXPECT_EQ(controller->count("done"), 1);

    // A landing pulls all three down, the new third one from off stage.
    shots->shotLaunched();
    // The landing spends the loaded shot, so the queue moves up and a new type fills the third
    // place.
    shots->shotStuck();
    EXPECT_EQ(movingPinatas(), 3);
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    // The new third type isn't predicted here, so the resting pinatas are compared with the list
    // the layer itself gives.
    const std::vector<BubbleGrid::BubbleType> after = shots->getVisibleTypes();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(shots->getLoadedDivize()->getType(), after[0]);
    EXPECT_EQ(shots->getReserve()->getType(), after[1]);
    EXPECT_EQ(shots->getAdditionalReserve()->getType(), after[2]);
    EXPECT_TRUE(shots->getAdditionalReserve()->isVisible());
}

TEST_F(ShotLayerTest, OverlappingAnimationsKeepTheCannonBusyUntilTheLastEnds)
{
    BoostInventory::addBoosts(BubbleGrid::Conie, 1);
    tap(reservePlace());
    // The swap runs from 0 to 0.5 s and the boost from 0.3 to 0.8 s. The checks at 0.6 and 0.9 s
    // fall between the two ends and after both.
    seconds(0.3f);
    boosts->buttonTapped(BubbleGrid::Conie);
    EXPECT_EQ(ShotQueue::getLoadedType(), BubbleGrid::Conie);

    seconds(0.3f); // the swap's half second is over, the boost's is not
    EXPECT_TRUE(shots->isAnimating());
    EXPECT_EQ(controller->count("done"), 0);
    seconds(0.3f);
    EXPECT_FALSE(shots->isAnimating());
    // One report for two animations: the swap's own end must not announce that the cannon is free.
    EXPECT_EQ(controller->count("done"), 1);
    EXPECT_EQ(shots->getLoadedDivize()->getType(), BubbleGrid::Conie);
    EXPECT_TRUE(shots->getLoadedDivize()->isVisible());
}

TEST_F(ShotLayerTest, TheCountTurnsRedAtTenAndSoundsItsAlarmEveryTimeALandingBringsItThere)
{
    // Starting at 11 makes the very next landing bring the count to ten.
    shots->reset(colours, {}, 11);
    EXPECT_EQ(shots->getCountLabel()->getString(), "11");
    EXPECT_EQ(shots->getCountLabel()->getFntFile(), ShotLayer::kTealFont);
    EXPECT_FLOAT_EQ(shots->getCountLabel()->getScale(), ShotLayer::kTealScale);

    const auto fireAndLand = [this] {
        shots->shotLaunched();
        shots->shotStuck();
        // Waiting out the pull down lets the next launch begin with the cannon at rest.
        seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    };
    fireAndLand();
    EXPECT_EQ(shots->getCountLabel()->getString(), "10");
    EXPECT_EQ(shots->getCountLabel()->getFntFile(), ShotLayer::kRedFont);
    EXPECT_FLOAT_EQ(shots->getCountLabel()->getScale(), ShotLayer::kRedScale);
    EXPECT_EQ(played(BubbleAudioPlayer::AlarmFiveLeft), 1);
    // The alarm sound and the controller's warning belong together, so both are counted.
    EXPECT_EQ(controller->count("warning"), 1);

    // Undo back to 11 (silent) and a landing down to 10 again: it warns again, as after freed fish or Extra Ammo
    // lifted the count.
    shots->reloadLastShot();
    EXPECT_EQ(shots->getCountLabel()->getString(), "11");
    EXPECT_EQ(controller->count("warning"), 1);
    // The undo has its own animation, which has to be over before the next shot is fired.
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    fireAndLand();
    EXPECT_EQ(played(BubbleAudioPlayer::AlarmFiveLeft), 2);
    EXPECT_EQ(controller->count("warning"), 2);

    // Shots added bring the count to 10 from below: red, silent; a landing from there to 9 is silent too.
    shots->reset(colours, {}, 9);
    // The font follows the count, but the alarm needs a landing that arrives at exactly ten: 9 + 1
    // gives red without a warning, and so does the landing from 10 to 9.
    shots->addShots(1, colours, {});
    EXPECT_EQ(shots->getCountLabel()->getString(), "10");
    EXPECT_EQ(shots->getCountLabel()->getFntFile(), ShotLayer::kRedFont);
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    fireAndLand();
    EXPECT_EQ(controller->count("warning"), 2);

    // A new level warns again.
    shots->reset(colours, {}, 11);
    // Landing from 11 to 10 raises the total from 2 to 3, so a reset doesn't keep the alarm quiet.
    fireAndLand();
    EXPECT_EQ(controller->count("warning"), 3);
}

TEST_F(ShotLayerTest, SwapTapsAreRefusedAndLeftUnclaimedWhenTheyCannotAct)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"a shot in flight", [this] { shots->shotLaunched(); }, [this] { shots->shotReloaded(); }},
        {"the level over", [this] { controller->complete = true; }, [this] { controller->complete = false; }},
        {"the cannon hidden", [this] { shots->setVisible(false); }, [this] { shots->setVisible(true); }},
        {"the level hidden", [this] { level->setVisible(false); }, [this] { level->setVisible(true); }},
    };
    // Each state is made, tried and undone in turn, so that a refusal comes from that one state
    // and not from one left over.
    for (const Case& c : cases) {
        c.make();
        // The type is read after the state is made, so the comparison shows only what the tap did.
        const BubbleGrid::BubbleType loaded = ShotQueue::getLoadedType();
        unclaimed = 0;
        tap(reservePlace());
        EXPECT_EQ(unclaimed, 1) << c.what;
        EXPECT_EQ(ShotQueue::getLoadedType(), loaded) << c.what;
        EXPECT_FALSE(shots->isAnimating()) << c.what;
        c.undo();
    }
    for (const std::string& call : controller->calls) {
        // Searching backwards from position 0 can match only at the start of the text, so 0 means
        // that the call is a swap report. The loop covers the calls of all four cases together.
        EXPECT_NE(call.rfind("swapped", 0), 0u) << call;
    }

    // With one shot left the queue refuses the swap and nothing moves.
    shots->reset(colours, {}, 1);
    tap(reservePlace());
    EXPECT_EQ(movingPinatas(), 0);
    EXPECT_FALSE(shots->isAnimating());
}

TEST_F(ShotLayerTest, AShotInFlightEndsWhereItLandsOrComesBack)
{
    const BubbleGrid::BubbleType loaded = ShotQueue::getLoadedType();
    shots->shotLaunched();
    EXPECT_TRUE(shots->isShotInFlight());
    EXPECT_FALSE(shots->getLoadedDivize()->isVisible());
    // The type is remembered at launch, before it is known whether the shot will land.
    EXPECT_EQ(ShotQueue::getLastShotType(), loaded);

    // It flew back: loaded again, nothing to undo.
    shots->shotReloaded();
    EXPECT_FALSE(shots->isShotInFlight());
    // Here AnyOccupied stands for no last shot; a returned shot must not be left for an undo.
    EXPECT_EQ(ShotQueue::getLastShotType(), AnyOccupied);
    EXPECT_TRUE(shots->getLoadedDivize()->isVisible());
    EXPECT_EQ(shots->getLoadedDivize()->getType(), loaded);
    EXPECT_FLOAT_EQ(shots->getCannonFront()->getRotation(), 0);
    // Launching alone spends nothing: the count is still 20 after the return and drops to 19 only
    // with the landing below.
    EXPECT_EQ(ShotLayer::getShotCount(), 20);

    shots->shotLaunched();
    shots->shotStuck();
    EXPECT_FALSE(shots->isShotInFlight());
    EXPECT_EQ(ShotLayer::getShotCount(), 19);
    EXPECT_EQ(movingPinatas(), 2); // the pull down
}

TEST_F(ShotLayerTest, UndoBringsTheLastShotBackIntoTheBarrel)
{
    const BubbleGrid::BubbleType first = ShotQueue::getLoadedType();
    shots->shotLaunched();
    shots->shotStuck();
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    // This is the type that moved up into the barrel after the landing; the undo has to push it
    // back to the reserve.
    const BubbleGrid::BubbleType second = ShotQueue::getLoadedType();

    shots->reloadLastShot();
    EXPECT_EQ(ShotLayer::getShotCount(), 20);
    EXPECT_EQ(ShotQueue::getLoadedType(), first);
    EXPECT_EQ(ShotQueue::getReserveType(), second);
    EXPECT_TRUE(shots->isAnimating()); // pushed up
    // The loaded pinata is shown again only after this delay, so its visibility can't be checked
    // right after the undo.
    seconds(ShotLayer::kReshowDelay + kPastEnd);
    EXPECT_TRUE(shots->getLoadedDivize()->isVisible());
    EXPECT_EQ(shots->getLoadedDivize()->getType(), first);
    EXPECT_EQ(shots->getReserve()->getType(), second);

    // A second undo has nothing to bring back.
    shots->reloadLastShot();
    // The first undo used up the remembered shot; bringing it back twice would make 21.
    EXPECT_EQ(ShotLayer::getShotCount(), 20);
}

TEST_F(ShotLayerTest, AnUndoneBoostShotGoesBackToTheInventoryOnceAndIntoTheBarrel)
{
    // The recorder has to exist before the undo, or the post would go by unheard.
    NotificationRecorder recorder({"boostReloadedNotification"});
    BoostInventory::addBoosts(BubbleGrid::KarlBoom, 1);
    tap(boostButtonCentre(BubbleGrid::KarlBoom));
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    shots->shotLaunched();
    // Called by hand between launch and landing, this takes the count from 1 to 0, which is what
    // the undo has to reverse.
    BoostInventory::userUsedBoost(BubbleGrid::KarlBoom); // paid on landing
    shots->shotStuck();
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    ASSERT_EQ(BoostInventory::getCount(BubbleGrid::KarlBoom), 0);

    shots->reloadLastShot();
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::KarlBoom), 1);
    // The boost is announced once, with its type as a whole number, so a listener can tell which
    // one came back.
    ASSERT_EQ(recorder.posts.size(), 1u);
    EXPECT_EQ(recorder.posts[0].payload, zen::Value(static_cast<int>(BubbleGrid::KarlBoom)));
    EXPECT_EQ(ShotQueue::getLoadedType(), BubbleGrid::KarlBoom);

    // Nothing more comes back from a second undo.
    shots->reloadLastShot();
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::KarlBoom), 1);
    // Still one post and one boost: a repeated undo must not hand out boosts for free.
    EXPECT_EQ(recorder.posts.size(), 1u);
}

TEST_F(ShotLayerTest, ABoostFliesFromItsButtonAndBackWhenSwappedOut)
{
    BoostInventory::addBoosts(BubbleGrid::KarlBoom, 2);
    const BubbleGrid::BubbleType colour = ShotQueue::getLoadedType();
    tap(boostButtonCentre(BubbleGrid::KarlBoom));
    EXPECT_EQ(ShotQueue::getLoadedType(), BubbleGrid::KarlBoom);
    // The boost takes the barrel and pushes the colour to the reserve, so the colour isn't lost.
    EXPECT_EQ(ShotQueue::getReserveType(), colour);
    EXPECT_EQ(controller->count("hideBoost 21"), 1);
    // The button's own pinata is hidden while its boost is at the cannon, and shown again below
    // once the boost has flown back.
    EXPECT_FALSE(boosts->buttonFor(BubbleGrid::KarlBoom)->getDivize()->isVisible());
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    EXPECT_EQ(shots->getLoadedDivize()->getType(), BubbleGrid::KarlBoom);
    // A loaded boost comes on top of the level's shots: 20 + 1 = 21.
    EXPECT_EQ(ShotLayer::getShotCount(), 21);

    tap(reservePlace());
    EXPECT_EQ(ShotQueue::getLoadedType(), colour);
    seconds(ShotLayer::kAnimationSeconds + kPastEnd);
    EXPECT_EQ(controller->count("showBoostsExcept " + std::to_string(colour)), 1);
    EXPECT_TRUE(boosts->buttonFor(BubbleGrid::KarlBoom)->getDivize()->isVisible());
    EXPECT_EQ(shots->getLoadedDivize()->getType(), colour);
}

TEST_F(ShotLayerTest, TheLevelEndedStateShowsHappyFacesOnlyAfterAWin)
{
    // The triple swap brings the third pinata into play, so that its face is checked too.
    shots->useTripleSwap();
    struct Case {
        bool won;
        Divize::DivizeState face;
    };
    // The win goes first, so the lost case also proves that happy faces and the ended state are
    // taken back.
    for (const Case c : {Case{true, Divize::Happy}, Case{false, Divize::Idle}}) {
        controller->complete = true;
        shots->showLevelEndedState(c.won);
        EXPECT_EQ(shots->isLevelEnded(), c.won);
        for (Divize* divize : {shots->getLoadedDivize(), shots->getReserve(), shots->getAdditionalReserve()}) {
            EXPECT_EQ(divize->getState(), c.face) << c.won;
        }
    }
    shots->reset(colours, {}, 5);
    EXPECT_FALSE(shots->isLevelEnded());
    // The reset ends the triple swap as well: two places are left, and AnyOccupied marks the
    // additional one as empty.
    EXPECT_EQ(shots->getVisibleCount(), 2);
    EXPECT_EQ(shots->getAdditionalReserveType(), AnyOccupied);
}

TEST_F(ShotLayerTest, ASecondCannonTurnWithinItsFifthOfASecondIsIgnored)
{
    shots->animateRotateCannonToAngle(40);
    seconds(0.1f);
    // This turn comes 0.1 s into the first one and is dropped, not queued: at 0.25 s the cannon
    // still stands at 40. The same call made then is taken, and has finished 0.25 s later.
    shots->animateRotateCannonToAngle(-40);
    seconds(0.15f);
    EXPECT_FLOAT_EQ(shots->getCannonFront()->getRotation(), 40);
    shots->animateRotateCannonToAngle(-40);
    seconds(0.25f);
    EXPECT_FLOAT_EQ(shots->getCannonFront()->getRotation(), -40);
}

TEST_F(ShotLayerTest, AResetInTheMiddleOfAnAnimationLeavesNothingRunning)
{
    tap(reservePlace());
    ASSERT_TRUE(shots->isAnimating());
    shots->reset(colours, {}, 7);
    EXPECT_FALSE(shots->isAnimating());
    EXPECT_EQ(movingPinatas(), 0);
    // A second is longer than the swap would have taken, so a call-back that had survived the
    // reset would have reported by now.
    seconds(1);
    EXPECT_EQ(controller->count("done"), 0);
    // After a reset the pinata shows the queue's type directly, with no animation to wait for.
    EXPECT_EQ(shots->getLoadedDivize()->getType(), ShotQueue::getLoadedType());
    EXPECT_EQ(shots->getCountLabel()->getString(), "7");
}

TEST_F(ShotLayerTest, EachLevelsPlatformSpansTheScreenUnderThePivot)
{
    const float width = zen::Director::shared().getVisibleSize().width;
    // The scaled width and the place under the pivot are checked anew after each change of picture
    // on the same layer.
    for (int levelNumber : {1, 60, 150}) {
        shots->updateCannonPlatform(TextureHelper::cannonPlatformFileNameFor(levelNumber));
        const zen::Rect box = shots->getPlatform()->getBoundingBox();
        EXPECT_NEAR(box.size.width, width, 0.01f) << levelNumber;
        EXPECT_LT(box.midY(), shots->shotStartPosition().y) << levelNumber;
        EXPECT_FLOAT_EQ(box.midX(), shots->shotStartPosition().x) << levelNumber;
    }
    const zen::Texture* before = shots->getPlatform()->getTexture();
    shots->updateCannonPlatform("noSuchPlatform.pvr.ccz");
    // A file that can't be loaded leaves the last platform, level 150's, in place instead of an
    // empty sprite.
    EXPECT_EQ(shots->getPlatform()->getTexture(), before);
}
