// Aiming through the real level controller: the barrel, the aim line's first frame, touches on the loaded
// pinata, the idle hint, the boost tutorials and the pan a high shot asks for.
#include <string>

#include <gtest/gtest.h>

#include "ContainerLayerFixture.h"
#include "game/meta/Economy.h"
#include "game/play/AnimationHelper.h"

namespace {

using namespace containertest;

// Builds a field of the given height, at least three rows since the first three are written out.
// The top row holds the ceiling reds and the goal, whose + cells reach into the next two rows.
// Every row also has one red at its left end, so the chain hangs unbroken from the ceiling.
std::string tallField(int rows)
{
    std::string picture;
    // The goal keeps the level going whatever a shot pops.
    picture += "R R R R R R R R B* + R\n";
    picture += " R . . . . . . + + . .\n";
    picture += "R . . . . . . . + . .\n";
    for (int row = 3; row < rows; ++row) {
        // Odd rows are shifted by a leading space, which keeps the stagger begun above: row 3 gets
        // the space, row 4 does not.
        picture += row % 2 == 0 ? "R . . . . . . . . . .\n" : " R . . . . . . . . . .\n";
    }
    return picture;
}

TEST_F(ContainerLayerTest, AShotAboveTheScreenAsksForAPanAndOneBelowItDoesNot)
{
    // A row under the ceiling far above the screen and a chain down the left wall: straight up flies to the
    // top; a steep aim sticks to the chain on screen.
    const std::string field = tallField(40);
    start(20, field.c_str(), 20);
    // Green matches neither the reds nor the blue goal, so a landing sticks without popping and
    // the field keeps its shape.
    loadOnly(BubbleGrid::Green, 20);
    struct Case {
        float degrees;
        bool pans;
    };
    const Case cases[] = {{-45, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees");
        // The game scene collects pan requests across shots, so the list is emptied to count this
        // shot's alone.
        game.panUps.clear();
        shoot(c.degrees);
        ASSERT_TRUE(controller->isShotInFlight());
        // Checked while the shot is still flying: the pan has to be asked for at release, not at
        // landing.
        EXPECT_EQ(game.panUps.size(), c.pans ? 1u : 0u);
        if (c.pans) {
            // Rows count from zero at the ceiling, so row 1 is the first free one under the top
            // reds.
            EXPECT_EQ(controller->getPath().targetCell().first, 1);
            EXPECT_GT(game.panUps[0], 0);
        }
        waitForLanding();
        // Undo takes the stuck green off again, so the next angle meets the same field.
        controller->useBoosts({BubbleGrid::UndoLastMove}, false, false);
        frames(60);
    }
}

TEST_F(ContainerLayerTest, TheBarrelPointsAlongTheAimOnEveryFrame)
{
    // Out of the cone and back within the turn back to upright: the new aim must win over the turn.
    const ShotLayer* cannon = controller->getShotLayer();
    // Runs frame by frame and compares the barrel with the angle worked out afresh from the touch
    // at (0.1, 0.6), so it holds only while the finger rests there. Frames without a path have no
    // aim to compare and are skipped. ASSERT_NEAR returns from the lambda, not from the test.
    const auto check = [&](int frameCount) {
        for (int i = 0; i < frameCount; ++i) {
            frames(1);
            if (controller->getPath().empty()) {
                continue;
            }
            const zen::Vec2 local = controller->convertToNodeSpace(screenAt(0.1f, 0.6f));
            const float aim = ShotPath::aimForTouch(local, controller->shotGeometry()).angle;
            ASSERT_NEAR(cannon->getCannonFront()->getRotation(), aim, 0.01f) << "frame " << i;
        }
    };
    touch(zen::TouchPhase::Began, screenAt(0.1f, 0.6f));
    check(10);
    // Fractions run from the top, so 0.75 is lower on the screen than 0.6: the finger drops
    // towards the level of the cannon and out of the cone.
    touch(zen::TouchPhase::Moved, screenAt(0.1f, 0.75f));
    // Few frames on purpose, so the barrel is still turning upright when the aim comes back.
    frames(2);
    ASSERT_TRUE(controller->getPath().empty()) << "the finger left the cone";
    touch(zen::TouchPhase::Moved, screenAt(0.1f, 0.6f));
    // With an empty path the check below would skip its frames and pass without comparing
    // anything.
    ASSERT_FALSE(controller->getPath().empty());
    check(30);
}

TEST_F(ContainerLayerTest, TheFirstFrameOfAnAimShowsOnlyTheArrowsOfItsLines)
{
    // The helper runs exactly one frame after the touch, and no more are run here, so what follows
    // is the aim's first frame.
    touch(zen::TouchPhase::Began, aimAt(30));
    const AimLayer* aim = controller->getAimLayer();
    ASSERT_GT(aim->visibleLineCount(), 0);
    for (int i = 0; i < aim->visibleLineCount(); ++i) {
        const AimLine* line = aim->lineAt(i);
        // Arrow positions are in their line's own space, so a visible one must lie between 0 and
        // the line's height.
        const float height = line->getContentSize().height;
        for (const zen::Ref<zen::Sprite>& arrow : line->getArrows()) {
            if (arrow->isVisible()) {
                EXPECT_LE(arrow->getPositionY(), height + 0.01f) << "line " << i;
                EXPECT_GE(arrow->getPositionY(), 0);
            }
        }
    }
}

TEST_F(ContainerLayerTest, ATouchOnTheLoadedPinataAsDrawnShowsItsTeachingPanel)
{
    struct Case {
        int level;
        int panelTag; // 0: none, the touch aims
    };
    const Case cases[] = {{2, ContainerLayer::kAimPanelTag}, {5, ContainerLayer::kSwapPanelTag}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        start(c.level, kField, 20);
        controller->stopTutorials();
        const Divize* loaded = controller->getShotLayer()->getLoadedDivize();
        const zen::Size size = loaded->getContentSize();
        const zen::Vec2 centre = loaded->convertToWorldSpace({size.width / 2, size.height / 2});
        // Six points over the top edge in the pinata's own space, then converted, so the point
        // follows wherever the pinata is drawn.
        const zen::Vec2 above = loaded->convertToWorldSpace({size.width / 2, size.height + 6});

        touch(zen::TouchPhase::Began, above);
        // Cancelled, not Ended, because a release is what fires; the pinata must stay loaded for
        // the touch on its centre.
        touch(zen::TouchPhase::Cancelled, above);
        EXPECT_EQ(controller->getChildByTag(ContainerLayer::kAimPanelTag), nullptr) << "above the pinata";
        EXPECT_EQ(controller->getChildByTag(ContainerLayer::kSwapPanelTag), nullptr) << "above the pinata";

        touch(zen::TouchPhase::Began, centre);
        if (c.panelTag != 0) {
            EXPECT_NE(controller->getChildByTag(c.panelTag), nullptr);
            // A touch that opens a panel must not start an aim as well.
            EXPECT_FALSE(controller->isAiming());
        } else {
            EXPECT_EQ(controller->getChildByTag(ContainerLayer::kAimPanelTag), nullptr);
            EXPECT_EQ(controller->getChildByTag(ContainerLayer::kSwapPanelTag), nullptr);
        }
        touch(zen::TouchPhase::Cancelled, centre);
        // Both tags are cleared, whichever was shown, so the next level's checks for no panel
        // start from none.
        controller->removeChildByTag(ContainerLayer::kAimPanelTag);
        controller->removeChildByTag(ContainerLayer::kSwapPanelTag);
    }
}

TEST_F(ContainerLayerTest, TheTeachingPanelsLeaveWhenTheLevelEnds)
{
    start(2, kField, 20);
    controller->showAimTutorialPanel();
    controller->showSwapTutorialPanel();
    // No frame runs between this call and the checks, so the panels must go at once and not fade
    // out over later frames.
    controller->setLevelActive(false);
    EXPECT_EQ(controller->getChildByTag(ContainerLayer::kAimPanelTag), nullptr);
    EXPECT_EQ(controller->getChildByTag(ContainerLayer::kSwapPanelTag), nullptr);
}

TEST_F(ContainerLayerTest, TheIdleHintPulsesThreeTimesThenLeaves)
{
    start(3, kField, 20);
    controller->stopTutorials();
    // Waits for the hint to appear, for 600 frames at most, and stops on the first frame that has
    // pulse sprites, so the timing below starts with the first pulse.
    for (int i = 0; i < 60 * 10 && controller->getPulseSprites().empty(); ++i) {
        frames(1);
    }
    ASSERT_FALSE(controller->getPulseSprites().empty());
    const float pulse = AnimationHelper::getDuration(AnimationHelper::Pulse);
    // The two waits bracket the end: the sprites must still be there after 2.9 pulses and be gone
    // after 3.1, which leaves a tenth of a pulse either way for frame rounding.
    seconds(2.9f * pulse);
    EXPECT_FALSE(controller->getPulseSprites().empty()) << "gone before its third pulse ended";
    seconds(0.2f * pulse);
    EXPECT_TRUE(controller->getPulseSprites().empty());
}

TEST_F(ContainerLayerTest, TheBoostTutorialsShowWhenTheyShouldAndThePurchaseOneOnlyOnce)
{
    struct Case {
        const char* name;
        int level;
        Type owned; // AnyOccupied: none
        bool aimSwitch, rainbowSwitch;
        int shownTag; // 0: none
    };
    const int rainbowLevel = Economy::minLevelForBoost(BubbleGrid::Rainbow);
    // Order matters: the last two rows have the same input and differ only because the first of
    // them stores that the rainbow tutorial was shown. The store is fresh for each test, so that
    // row starts unmarked.
    const Case cases[] = {
        {"aim line owned on 8", 8, BubbleGrid::AimLine, true, false, ContainerLayer::kAimBoostTutorialTag},
        {"aim line switched off", 8, BubbleGrid::AimLine, false, false, 0},
        {"no aim line on 8", 8, BubbleGrid::AnyOccupied, true, false, 0},
        {"rainbow owned", rainbowLevel, BubbleGrid::Rainbow, false, true, 0},
        {"no rainbow", rainbowLevel, BubbleGrid::AnyOccupied, false, true, ContainerLayer::kRainbowTutorialTag},
        {"no rainbow, shown before", rainbowLevel, BubbleGrid::AnyOccupied, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoostInventory::reset();
        // Whatever count the reset leaves is taken down to zero, so a row that owns none really
        // has none.
        for (Type boost : {BubbleGrid::AimLine, BubbleGrid::Rainbow}) {
            BoostInventory::removeBoosts(boost, BoostInventory::getCount(boost));
        }
        if (c.owned != BubbleGrid::AnyOccupied) {
            BoostInventory::giftPowerUps(c.owned);
        }
        start(c.level, kField, 20);
        controller->showTutorial(c.level, c.aimSwitch, c.rainbowSwitch);
        // Both tags are checked in every row, so the wrong tutorial showing up fails as surely as
        // the right one missing.
        for (int tag : {ContainerLayer::kAimBoostTutorialTag, ContainerLayer::kRainbowTutorialTag}) {
            EXPECT_EQ(controller->getChildByTag(tag) != nullptr, tag == c.shownTag) << tag;
        }
        if (c.shownTag == ContainerLayer::kAimBoostTutorialTag) {
            // Using the boost takes the invitation and its arrows away.
            controller->useBoosts({BubbleGrid::AimLine}, true, false);
            EXPECT_EQ(controller->getChildByTag(ContainerLayer::kAimBoostTutorialTag), nullptr);
            EXPECT_EQ(controller->getChildByTag(ContainerLayer::kAimBoostArrowsTag), nullptr);
        }
        if (c.shownTag == ContainerLayer::kRainbowTutorialTag) {
            // The stored mark is what the following row depends on to see no tutorial.
            EXPECT_EQ(PersistHelper::getData(ContainerLayer::kRainbowTutorialKey),
                      ContainerLayer::kRainbowTutorialShown);
        }
        // The last row expects no rainbow tutorial, so the one put up here must not linger into
        // it.
        controller->removeChildByTag(ContainerLayer::kRainbowTutorialTag);
        controller->removeChildByTag(ContainerLayer::kRainbowArrowsTag);
    }
}

TEST_F(ContainerLayerTest, ThePanelTakenAwayWhileUpLeavesTheVoiceFreeForTheNextOne)
{
    start(1, kField, 20);
    controller->showTutorial(1, false, false);
    frames(30);
    ASSERT_TRUE(TutorialVoice::isOn());
    const int line = TutorialVoice::getNextLine();

    // A restart with the panel up, then the level's first panel again: it speaks.
    controller->stopTutorials();
    EXPECT_FALSE(TutorialVoice::isOn());
    start(1, kField, 20);
    controller->showTutorial(1, false, false);
    frames(30);
    EXPECT_TRUE(TutorialVoice::isOn());
    // Exactly one line further on, wrapping to 0 after the last, so the second panel spoke once
    // and the voice was not left blocked by the first.
    EXPECT_EQ(TutorialVoice::getNextLine(), (line + 1) % TutorialVoice::kLineCount);
}

TEST_F(ContainerLayerTest, TheTeachingPanelsStayWholeOnTheScreenAtEverySize)
{
    for (const Screen& size : {kSmall, kPhone, kTallPhone, kTablet, kLargeTablet}) {
        SCOPED_TRACE(size.name);
        // The controller from the setup or the previous size is let go before the screen is opened
        // anew; each size gets a newly created one.
        controller = nullptr;
        openScreen(size);
        controller = ContainerLayer::create();
        controller->setDelegate(&game);
        // Centred, as the game scene places it.
        const zen::Size screen = zen::Director::shared().getVisibleSize();
        controller->setAnchorPoint({0, 0});
        const zen::Size level = controller->getBoundingBox().size;
        // With the anchor at the lower left corner this halves the spare room: a level 300 wide on
        // a screen 400 wide sits at x = 50. A level larger than the screen gets a negative
        // position and hangs over both edges, which is where a panel could be cut off.
        controller->setPosition((screen.width - level.width) / 2, (screen.height - level.height) / 2);
        scene->addChild(controller);
        start(5, kField, 20);
        controller->showAimTutorialPanel();
        controller->showSwapTutorialPanel();
        for (int tag : {ContainerLayer::kAimPanelTag, ContainerLayer::kSwapPanelTag}) {
            const zen::Node* panel = controller->getChildByTag(tag);
            ASSERT_NE(panel, nullptr) << tag;
            // The box is in the controller's space, the panel's parent, so its two opposite
            // corners are converted through the controller before they are held against the
            // screen, with 0.01 allowed for rounding.
            const zen::Rect box = panel->getBoundingBox();
            const zen::Vec2 low = controller->convertToWorldSpace(box.origin);
            const zen::Vec2 high = controller->convertToWorldSpace({box.maxX(), box.maxY()});
            EXPECT_GE(low.x, -0.01f) << tag;
            EXPECT_GE(low.y, -0.01f) << tag;
            EXPECT_LE(high.x, screen.width + 0.01f) << tag;
            EXPECT_LE(high.y, screen.height + 0.01f) << tag;
        }
    }
}

} // namespace
