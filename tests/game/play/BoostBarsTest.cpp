/*
 * Checks the two boost bars beside the cannon: the in-level boosts that are loaded as shots, and
 * the miscellaneous ones such as aim lines, triple swap and undo. Counts come from the shared
 * BoostInventory. Taps go in as touches on the stage, and a test then looks at the loaded shot,
 * the calls recorded by the controller, or the number of touches no button claimed. Both bars
 * refuse taps while a shot flies or the level is not active, and loading or returning a boost
 * takes animation time that the tests step through.
 */
#include "game/play/BoostLayer.h"
#include "game/play/MiscBoostsHUD.h"

#include <gtest/gtest.h>

#include "ShotsStage.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using BubbleGrid::AimLine;
using BubbleGrid::Conie;
using BubbleGrid::KarlBoom;
using BubbleGrid::Rainbow;
using BubbleGrid::TripleSwap;
using BubbleGrid::UndoLastMove;
using playtest::ShotsStage;

class BoostBarsTest : public ShotsStage {
protected:
    // The label is found by its tag and shows either the count or a plus sign when none is owned.
    std::string miscLabel(BubbleGrid::BubbleType type) const
    {
        return misc->buttonFor(type)->getChildByTag<zen::BitmapLabel>(MiscBoostsHUD::kCountLabelTag)->getString();
    }
};

} // namespace

TEST_F(BoostBarsTest, AButtonShowsItsCountOrAPlusThatAsksToBuy)
{
    BoostInventory::boostShotReloaded(Conie);
    InLevelBoostButton* conie = boosts->buttonFor(Conie);
    EXPECT_EQ(conie->getCount(), 1); // told by the inventory's notice
    EXPECT_TRUE(conie->getCountLabel()->isVisible());
    EXPECT_FALSE(conie->getPlusLabel()->isVisible());
    EXPECT_FALSE(conie->getOverlay()->isVisible());
    EXPECT_EQ(conie->getCountLabel()->getString(), "1");

    // This uses the only one owned, so the button changes over to the plus sign and its overlay
    // without being told directly.
    BoostInventory::userUsedBoost(Conie);
    EXPECT_EQ(conie->getCount(), 0);
    EXPECT_FALSE(conie->getCountLabel()->isVisible());
    EXPECT_TRUE(conie->getPlusLabel()->isVisible());
    EXPECT_TRUE(conie->getOverlay()->isVisible());

    tap(boostButtonCentre(Conie));
    // With none left the tap leads to a question to the player and loads nothing. The button still
    // claims the touch, so it does not fall through to whatever lies behind.
    EXPECT_EQ(controller->count("confirm 20"), 1);
    EXPECT_NE(ShotQueue::getLoadedType(), Conie);
    EXPECT_EQ(unclaimed, 0);
}

TEST_F(BoostBarsTest, TappingAnotherBoostReplacesTheLoadedOneAndTheSameOneDoesNothing)
{
    BoostInventory::addBoosts(Conie, 3);
    BoostInventory::addBoosts(Rainbow, 3);
    tap(boostButtonCentre(Conie));
    // The loading animation has to finish first; otherwise isAnimating() further down could still
    // be true from this tap and not from the second one.
    seconds(1);
    const int shotsWithConie = ShotLayer::getShotCount();
    tap(boostButtonCentre(Conie));
    EXPECT_FALSE(shots->isAnimating());
    tap(boostButtonCentre(Rainbow));
    EXPECT_EQ(ShotQueue::getLoadedType(), Rainbow);
    // The new boost takes the place of the loaded one and is not added to it, so the number of
    // shots stays the same.
    EXPECT_EQ(ShotLayer::getShotCount(), shotsWithConie);
    // The replaced boost needs time to fly back before its picture shows on the button again.
    seconds(1);
    EXPECT_TRUE(boosts->buttonFor(Conie)->getDivize()->isVisible()); // flew back
    EXPECT_FALSE(boosts->buttonFor(Rainbow)->getDivize()->isVisible());
}

TEST_F(BoostBarsTest, HiddenButtonsTakeNoRoomAddNothingAndClaimNoTouch)
{
    BoostInventory::giftPowerUps(Rainbow);
    BoostInventory::giftPowerUps(Conie);
    BoostInventory::boostShotReloaded(KarlBoom);
    const float oneWidth = boosts->buttonFor(Rainbow)->getContentSize().width;
    // The gap is given for a screen 320 points wide and grows with the real width.
    const float spacing = zen::Director::shared().getVisibleSize().width * BoostLayer::kSpacingPer320 / 320;
    // Three buttons in a row have two gaps between them. The seven boosts are three from each of
    // the two gifts and one from the reload; hiding the last type leaves six.
    EXPECT_NEAR(boosts->getContentSize().width, 3 * oneWidth + 2 * spacing, 1e-3);
    EXPECT_EQ(boosts->getBoostsCount(), 7);

    // The place is noted while the button still shows, so the later tap hits the spot it used to
    // fill.
    const zen::Vec2 karlBoomPlace = boostButtonCentre(KarlBoom);
    boosts->hideBoostButton(KarlBoom);
    boosts->updateDisplay();
    EXPECT_NEAR(boosts->getContentSize().width, 2 * oneWidth + spacing, 1e-3);
    EXPECT_EQ(boosts->getBoostsCount(), 6);
    EXPECT_EQ(boosts->getVisibleTypes(), (std::vector<BubbleGrid::BubbleType>{Rainbow, Conie}));
    // The hidden button leaves no hole: the second visible one starts one width and one gap from
    // the left.
    EXPECT_FLOAT_EQ(boosts->buttonFor(Conie)->getPositionX(), oneWidth + spacing);

    tap(karlBoomPlace);
    EXPECT_NE(ShotQueue::getLoadedType(), KarlBoom);
    // Exactly one unclaimed touch shows that the tap went through the bar and was not swallowed by
    // the hidden button.
    EXPECT_EQ(unclaimed, 1);
}

TEST_F(BoostBarsTest, BoostTapsAreRefusedWhileAShotFliesOrTheLevelIsOver)
{
    BoostInventory::addBoosts(KarlBoom, 3);
    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    // Each entry can switch its condition on and off again, so a case tests one reason for refusal
    // at a time.
    const Case cases[] = {
        {"a shot in flight", [this](bool on) { boosts->setShotInFlight(on); }},
        {"the level over", [this](bool on) { boosts->setLevelActive(!on); }},
        {"the bar hidden", [this](bool on) { boosts->setVisible(!on); }},
    };
    for (const Case& c : cases) {
        c.set(true);
        unclaimed = 0;
        tap(boostButtonCentre(KarlBoom));
        EXPECT_EQ(unclaimed, 1) << c.what;
        // Calling the handler directly skips the touch check. The first two conditions and the
        // hidden bar must therefore be refused here as well, not just when a touch is claimed.
        boosts->buttonTapped(KarlBoom);
        EXPECT_NE(ShotQueue::getLoadedType(), KarlBoom) << c.what;
        c.set(false);
    }
    // With the conditions lifted the same tap works, so the refusals were not caused by a wrong
    // position or an empty stock.
    tap(boostButtonCentre(KarlBoom));
    EXPECT_EQ(ShotQueue::getLoadedType(), KarlBoom);
}

TEST_F(BoostBarsTest, ALandedBoostFliesBackOntoItsButton)
{
    InLevelBoostButton* rainbow = boosts->buttonFor(Rainbow);
    // The picture is hidden first, as it is while the boost is away from its button; otherwise its
    // return could not be seen.
    rainbow->hideSprite();
    boosts->loadBoost(Rainbow);
    EXPECT_NE(rainbow->getChildByTag(InLevelBoostButton::kFlyingTag), nullptr);
    // The two waits end 0.1 second before and 0.1 second after the flight does. The picture
    // appears only on arrival, and the flying copy is gone by then.
    seconds(InLevelBoostButton::kFlySeconds - 0.1f);
    EXPECT_FALSE(rainbow->getDivize()->isVisible());
    seconds(0.2f);
    EXPECT_TRUE(rainbow->getDivize()->isVisible());
    EXPECT_EQ(rainbow->getChildByTag(InLevelBoostButton::kFlyingTag), nullptr);
}

TEST_F(BoostBarsTest, MiscButtonsShowCountsOrPlusAndGiveWayToTheirInUseIcons)
{
    EXPECT_EQ(miscLabel(AimLine), "+");
    // A purchase adds one and a gift adds three, which is where the labels "1" and "3" come from.
    BoostInventory::userPurchasedBoostChooseBoosts(AimLine);
    BoostInventory::giftPowerUps(TripleSwap);
    EXPECT_EQ(miscLabel(AimLine), "1");
    EXPECT_EQ(miscLabel(TripleSwap), "3");
    EXPECT_FLOAT_EQ(misc->buttonFor(TripleSwap)->getChildByTag(MiscBoostsHUD::kCountLabelTag)->getScale(),
                    MiscBoostsHUD::kCountScale);
    BoostInventory::userUsedBoost(AimLine);
    EXPECT_EQ(miscLabel(AimLine), "+");

    misc->usingBoost(AimLine);
    EXPECT_FALSE(misc->buttonFor(AimLine)->isVisible());
    EXPECT_TRUE(misc->inUseIconFor(AimLine)->isVisible());
    // The icon takes over the exact place of the button it replaces, so the bar does not shift
    // while the boost is in use.
    EXPECT_EQ(misc->inUseIconFor(AimLine)->getPosition(), misc->getPositionFor(AimLine));

    // Boosts not yet available at the level stay hidden; the next level takes the icon away again.
    misc->reset({TripleSwap});
    EXPECT_FALSE(misc->inUseIconFor(AimLine)->isVisible());
    EXPECT_FALSE(misc->buttonFor(AimLine)->isVisible());
    EXPECT_TRUE(misc->buttonFor(TripleSwap)->isVisible());
    // A type without a button in this bar gets the zero position, not an error.
    EXPECT_EQ(misc->getPositionFor(BubbleGrid::Red), zen::Vec2());
}

TEST_F(BoostBarsTest, MiscTapsReachTheControllerUnlessAShotFlies)
{
    tap(miscButtonCentre(TripleSwap));
    tap(miscButtonCentre(AimLine));
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"tripleSwap", "aimLines"}));

    misc->setShotInFlight(true);
    tap(miscButtonCentre(TripleSwap));
    // The stage counts unclaimed touches and is not reset in this test, so the second refusal
    // brings the count to 2.
    EXPECT_EQ(unclaimed, 1);
    // The flight is ended before the level is switched off, so the next refusal has just one
    // possible cause.
    misc->setShotInFlight(false);
    misc->setLevelActive(false);
    tap(miscButtonCentre(AimLine));
    EXPECT_EQ(unclaimed, 2);
    EXPECT_EQ(controller->calls.size(), 2u);
}

TEST_F(BoostBarsTest, UndoIsOfferedOnlyWhenThereIsAMoveToUndo)
{
    // No shot has been made yet, so the button is hidden and the tap on its place goes unclaimed.
    EXPECT_FALSE(misc->buttonFor(UndoLastMove)->isVisible());
    tap(miscButtonCentre(UndoLastMove));
    EXPECT_EQ(unclaimed, 1);

    // A shot that flew back leaves nothing to undo.
    shots->shotLaunched();
    shots->shotReloaded();
    // Passing true is a request, not an order: the button appears only if there is a move to take
    // back.
    misc->toggleUndoMoveButton(true);
    EXPECT_FALSE(misc->buttonFor(UndoLastMove)->isVisible());

    shots->shotLaunched();
    // A shot that stuck has changed the grid, so now there is a move to undo and the same request
    // shows the button.
    shots->shotStuck();
    misc->toggleUndoMoveButton(true);
    EXPECT_TRUE(misc->buttonFor(UndoLastMove)->isVisible());
    tap(miscButtonCentre(UndoLastMove));
    EXPECT_EQ(controller->count("undo"), 1);

    // Undone: the controller hides it, and even shown again it would have nothing to do.
    shots->reloadLastShot();
    misc->toggleUndoMoveButton(false);
    EXPECT_FALSE(misc->buttonFor(UndoLastMove)->isVisible());
    misc->toggleUndoMoveButton(true);
    EXPECT_FALSE(misc->buttonFor(UndoLastMove)->isVisible());
}

TEST_F(BoostBarsTest, MiscButtonPicturesStayInsideTheirButtonsAndOnScreen)
{
    for (const playtest::Screen& screen : {playtest::kPhone, playtest::kTablet}) {
        SCOPED_TRACE(screen.name);
        // The test framework has already set the stage up once, so it is taken down and set up
        // again by hand for each screen. The calls stay in pairs, since the framework's own
        // TearDown closes the last one.
        TearDown();
        SetUp();
        openScreen(screen);
        // The bars are built after the screen is opened, because their sizes are worked out from
        // it.
        build();
        misc->toggleUndoMoveButton(true);
        for (const BubbleGrid::BubbleType type : {AimLine, TripleSwap, UndoLastMove}) {
            SCOPED_TRACE(type);
            const zen::MenuItemSprite* button = misc->buttonFor(type);
            const float w = button->getContentSize().width;
            for (const zen::Ref<zen::Node>& child : button->getChildren()) {
                // A child's box is measured from the button's own corner, so it is compared with 0
                // and the button's width. Half a point is allowed for rounding.
                const zen::Rect box = child->getBoundingBox();
                EXPECT_GE(box.origin.x, -0.5f);
                EXPECT_LE(box.origin.x + box.size.width, w + 0.5f);
            }
            const zen::Rect onScreen = button->getBoundingBox();
            // The button's box is measured within the bar, so the bar's own position is added to
            // get the place on screen.
            EXPECT_GE(misc->getPosition().x + onScreen.origin.x, 0.0f);
        }
    }
}

TEST_F(BoostBarsTest, EveryPictureTheBarsAndTheCannonNameIsBuiltForPhoneAndTablet)
{
    const char* frames[] = {
        ShotLayer::kBarrelFrame,     ShotLayer::kStandFrame,         InLevelBoostButton::kOverlayFrame,
        MiscBoostsHUD::kAimLineIcon, MiscBoostsHUD::kTripleSwapIcon, MiscBoostsHUD::kUndoIcon,
        "cannonFront-red.png",       "cannonFront-yellow.png"};
    const char* files[] = {ShotLayer::kPlatformFile, ShotLayer::kTealFont, ShotLayer::kRedFont,
                           "Particles/swapParticles.plist"};
    for (const playtest::Screen& screen : {playtest::kPhone, playtest::kTablet}) {
        // Opening a screen brings in the pictures made for it, so each name is looked up once per
        // screen. Frames are sought in the sprite frame cache, fonts and particles as files, and a
        // failure names the screen and the picture.
        openScreen(screen);
        for (const char* frame : frames) {
            EXPECT_NE(zen::SpriteFrameCache::shared().getSpriteFrameByName(frame), nullptr)
                << screen.name << " " << frame;
        }
        for (const char* file : files) {
            EXPECT_TRUE(zen::FileUtils::shared().isFileExist(file)) << screen.name << " " << file;
        }
    }
}
