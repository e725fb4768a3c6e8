/*
 * Runs the boost hint panel and the bobbing arrows on a simulated clock and checks what the player
 * sees and touches. The panel is hung in the fixture's layer with a counting delegate, then a test
 * shows it, advances time or sends touches, and reads back scale, parent and count. The panel
 * leaves by timeout or by tap, and both ways must report to the delegate once. Its report comes
 * while it is still shrinking, before it leaves the scene.
 */
#include "game/play/BoostTutorial.h"

#include <gtest/gtest.h>

#include "game/play/TutorialArrows.h"
#include "tests/game/play/TutorialFixture.h"

namespace {

using tutorial_testing::TutorialTest;
using zen::Vec2;

struct Owner : IBoostTutorial {
    int hidden = 0;
    void tutorialWasHidden() override { ++hidden; }
};

class BoostTutorialTest : public TutorialTest {
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        boost = BoostTutorial::create();
        // The delegate is a bare address into the fixture, so the owner has to outlive the panel.
        boost->setDelegate(&owner);
        boost->setPosition(kCentre);
        layer->addChild(boost, 9);
    }
    void TearDown() override
    {
        boost = nullptr;
        TutorialTest::TearDown();
    }

    // The test panel is 200 x 80.
    static constexpr Vec2 kCentre{160, 360};
    Owner owner;
    zen::Ref<BoostTutorial> boost;
};

TEST_F(BoostTutorialTest, TextsByNumber)
{
    struct Case {
        int number;
        const char* text;
    };
    const Case cases[] = {
        {7, "Aim Line Boost\nlengthens aim line"},
        {9, "Extra Ammo to help you out"},
        {21, "Triple Swap gives\nan extra option"},
        {8, ""},
        {0, ""},
        {-1, ""},
    };
    for (const Case& c : cases) {
        // The label is filled first, so the numbers without a text must clear it; otherwise
        // "something" would still be there.
        boost->setLabel("something");
        boost->setLabel(c.number);
        EXPECT_EQ(boost->getLabel()->getString(), c.text) << c.number;
    }
    // The default size follows the panel width: 0.06 x 200 = 12 points, until setFontSize replaces
    // it.
    EXPECT_FLOAT_EQ(boost->getLabel()->getFontSize(), 0.06f * 200);
    boost->setFontSize(16);
    EXPECT_FLOAT_EQ(boost->getLabel()->getFontSize(), 16);

    // A line too long for the panel is scaled down to fit inside its frame.
    boost->setLabel("Purchase Boosts if needed, many of them, right now");
    boost->setFontSize(30);
    EXPECT_LE(boost->getLabel()->getBoundingBox().size.width, 200 * 0.9f + 1e-3f);
}

TEST_F(BoostTutorialTest, LeftAloneItStaysSevenSecondsThenGoes)
{
    boost->show();
    struct Moment {
        float at; // seconds since shown
        float scale;
        int hidden;
        bool inScene;
    };
    const Moment moments[] = {
        {0, 0.5f, 0, true},     {0.2f, 1.09f, 0, true},  {0.4f, 1, 0, true},
        {7.33f, 1, 0, true},    {7.39f, 0.9f, 1, true}, // told at once, still shrinking
        {7.45f, 0.7f, 1, true}, {7.55f, 0.5f, 1, false},
    };
    float elapsed = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // The moments count from show(), so each step advances only the difference, for example
        // 7.39 - 7.33 = 0.06 s.
        seconds(moment.at - elapsed);
        elapsed = moment.at;
        // Once the panel is gone its scale no longer matters, so the 0.5 in the last row is not
        // compared.
        if (moment.inScene) {
            EXPECT_NEAR(boost->getScale(), moment.scale, 0.1f);
        }
        EXPECT_EQ(owner.hidden, moment.hidden);
        EXPECT_EQ(boost->getParent() != nullptr, moment.inScene);
    }
    EXPECT_TRUE(sounds.empty());
}

TEST_F(BoostTutorialTest, ATapOnItHidesItOnceAndATapBesideItPassesThrough)
{
    int levelTouches = 0;
    countTouchesBehind(levelTouches);
    boost->show();
    seconds(0.5f);

    // The panel reaches from y 320 to 400, so this tap lands below it.
    tap({160, 100});
    EXPECT_EQ(levelTouches, 1);
    // While invisible the panel must not swallow touches, even at its centre.
    boost->setVisible(false);
    tap(kCentre);
    EXPECT_EQ(levelTouches, 2);
    EXPECT_EQ(owner.hidden, 0);
    boost->setVisible(true);

    touch(zen::TouchPhase::Began, kCentre);
    EXPECT_EQ(owner.hidden, 0);
    touch(zen::TouchPhase::Ended, kCentre);
    EXPECT_EQ(owner.hidden, 1);
    tap(kCentre); // during the shrink
    // With the 0.5 s before, this passes the seven-second timeout, which must not report a second
    // time after the tap.
    seconds(7.5f);
    EXPECT_EQ(owner.hidden, 1);
    EXPECT_EQ(levelTouches, 2);
    EXPECT_EQ(boost->getParent(), nullptr);
}

TEST_F(BoostTutorialTest, WithoutAnOwnerItStillHides)
{
    boost->setDelegate(nullptr);
    boost->show();
    seconds(8);
    EXPECT_EQ(boost->getParent(), nullptr);
    EXPECT_EQ(owner.hidden, 0);
}

TEST_F(TutorialTest, ArrowsStandBothSidesOfTheButtonAndBobTowardsIt)
{
    auto arrows = TutorialArrows::create();
    layer->addChild(arrows);
    zen::Sprite* first = arrows->getFirstArrow();
    zen::Sprite* second = arrows->getSecondArrow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Arrows 30 wide round a gap of 50: centres 40 either side of the middle.
    EXPECT_FLOAT_EQ(second->getScaleX(), -1);
    // One bob takes a second: 40 - 7 = 33 at the half second, then back to 40. The later moments
    // show that it repeats without drifting.
    struct Moment {
        float at;
        float firstX, secondX;
    };
    // A swing is 7 points on a 320-point-wide screen.
    const Moment moments[] = {{0, -40, 40},    {0.25f, -36.5f, 36.5f}, {0.5f, -33, 33},
                              {1.0f, -40, 40}, {1.5f, -33, 33},        {3.0f, -40, 40}};
    float elapsed = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        seconds(moment.at - elapsed);
        elapsed = moment.at;
        EXPECT_NEAR(first->getPositionX(), moment.firstX, 0.05f);
        EXPECT_NEAR(second->getPositionX(), moment.secondX, 0.05f);
        EXPECT_FLOAT_EQ(first->getPositionY(), 0);
    }
}

} // namespace
