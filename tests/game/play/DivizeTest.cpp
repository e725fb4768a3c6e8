/*
 * Checks which face a pinata shows in each state, and how blinking, bumping, swelling and popping
 * change that face over time. Setting a state picks the frame for the kind and starts or stops the
 * blink loop, which runs as a tagged action on the pinata itself. Waits come from random draws, so
 * the timing tests script those draws before the call that uses them and then step to just before
 * and just after each change. Pinatas whose actions must run are added to the scene first.
 */
#include "game/play/Divize.h"

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/TextureHelper.h"
#include "game/play/DivizeBlink.h"
#include "game/play/DivizePop.h"
#include "game/play/GoalDivize.h"

namespace {

using namespace playtest;

class DivizeTest : public PlayStage {
protected:
    static bool shows(const zen::Sprite* face, const std::string& frame)
    {
        return face->isFrameDisplayed(zen::SpriteFrameCache::shared().getSpriteFrameByName(frame));
    }
    // Finds the loop by its tag; null means that the pinata is not blinking at the moment.
    static DivizeBlink* blinkOf(Divize& divize)
    {
        return dynamic_cast<DivizeBlink*>(divize.getActionByTag(Divize::kBlinkActionTag));
    }
};

} // namespace

TEST_F(DivizeTest, EachStateShowsItsFaceAndKindsWithoutOneKeepTheIdleFace)
{
    struct Case {
        Divize::DivizeState state;
        BubbleGrid::BubbleType type;
        const char* frame;
    };
    // Where a kind has no face of its own for a state, the expected frame is its idle one: an
    // aiming YellowTrapped still looks trapped, and a bumped DoubleFish looks idle. The state 9,
    // which is none of the named ones, falls back to idle too.
    const Case cases[] = {
        {Divize::Idle, BubbleGrid::Red, "divize-red-idle.png"},
        {Divize::Aiming, BubbleGrid::Red, "divize-red-aim.png"},
        {Divize::Flying, BubbleGrid::Green, "divize-green-hit.png"},
        {Divize::Bump, BubbleGrid::Blue, "divize-blue-bump.png"},
        {Divize::Happy, BubbleGrid::Purple, "divize-purple-happy.png"},
        {Divize::DoubleLeft, BubbleGrid::DoubleFish, "divize-double-left.png"},
        {Divize::DoubleRight, BubbleGrid::DoubleFish, "divize-double-right.png"},
        {Divize::Idle, BubbleGrid::YellowTrapped, "divize-yellow-trapped.png"},
        {Divize::Aiming, BubbleGrid::YellowTrapped, "divize-yellow-trapped.png"},
        {Divize::Happy, BubbleGrid::YellowTrapped, "divize-yellow-happy.png"},
        {Divize::Flying, BubbleGrid::GreyFish, "divize-nopop-hit.png"},
        {Divize::Bump, BubbleGrid::DoubleFish, "divize-double-idle.png"},
        {Divize::Aiming, BubbleGrid::Conie, "divize-conie-aim.png"},
        {static_cast<Divize::DivizeState>(9), BubbleGrid::Orange, "divize-orange-idle.png"},
    };
    for (const Case& c : cases) {
        zen::Ref<Divize> divize = Divize::create();
        divize->setDivizeState(c.state, c.type);
        EXPECT_TRUE(shows(divize->getFace(), c.frame)) << c.frame;
        // The pinata takes over the size of its face, so code that places it by content size fits
        // the frame shown.
        EXPECT_EQ(divize->getContentSize(), divize->getFace()->getContentSize());
    }
    zen::Ref<Divize> divize = Divize::create();
    divize->setDivizeState(Divize::Aiming, BubbleGrid::Red);
    // Asks for Idle from a pinata that is aiming, so the unchanged aim face shows that the whole
    // call was ignored, the state as well as the kind.
    divize->setDivizeState(Divize::Idle, BubbleGrid::AnyOccupied);
    EXPECT_TRUE(shows(divize->getFace(), "divize-red-aim.png")) << "kind 23 changes nothing";
}

TEST_F(DivizeTest, OnlyIdlePinatasThatAreNeitherTrappedNorGreyBlink)
{
    // WhiteTrapped blinks in spite of its name, unlike the coloured trapped kinds.
    const std::pair<BubbleGrid::BubbleType, bool> kinds[] = {
        {BubbleGrid::Red, true},       {BubbleGrid::WhiteTrapped, true}, {BubbleGrid::DoubleFish, true},
        {BubbleGrid::Rainbow, true},   {BubbleGrid::RedTrapped, false},  {BubbleGrid::PurpleTrapped, false},
        {BubbleGrid::GreyFish, false},
    };
    for (const auto& [kind, blinks] : kinds) {
        zen::Ref<Divize> divize = Divize::create();
        divize->setDivizeState(Divize::Idle, kind);
        EXPECT_EQ(blinkOf(*divize) != nullptr, blinks) << kind;
        // Leaving Idle must remove the loop at once; otherwise its next change would put an idle
        // or blink face over the flying one.
        divize->setDivizeState(Divize::Flying, kind);
        EXPECT_EQ(blinkOf(*divize), nullptr) << kind;
    }
}

TEST_F(DivizeTest, TheFirstBlinkComesWithinEightySecondsAndLaterOnesEverySixtyToEighty)
{
    // First wait 60 x 0.5 + 20 x 0.25 = 35 s, closed 0.05 + 0.1 x 0.5, open 60 + 20 x 0.75 = 75 s, closed 0.14.
    scriptJitter({0.5, 0.25, 0.5, 0.75, 0.9});
    zen::Ref<Divize> divize = Divize::create();
    scene->addChild(divize);
    divize->setDivizeState(Divize::Idle, BubbleGrid::Red);
    // The eyes close at 35 s and open 0.1 s later, so the checks at 34.9, 35.05 and 35.15 s lie
    // around both changes.
    seconds(34.9f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-red-idle.png"));
    seconds(0.15f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-red-blink.png"));
    seconds(0.1f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-red-idle.png"));
    // Now at 109.85 s. The eyes opened at 35.1 s and stay open for 75 s, so the next blink begins
    // at 110.1 s; the last check, at 110.15 s, lies inside its 0.14 s.
    seconds(74.7f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-red-idle.png"));
    seconds(0.3f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-red-blink.png"));
}

TEST_F(DivizeTest, BackToIdleTheBlinkRestartsWithAFreshFirstWait)
{
    zen::Ref<Divize> divize = Divize::create();
    scene->addChild(divize);
    scriptJitter({0.9, 0.9});
    divize->setDivizeState(Divize::Idle, BubbleGrid::Blue);
    ASSERT_NE(blinkOf(*divize), nullptr);
    // 54 + 18 = 72 seconds.
    EXPECT_NEAR(blinkOf(*divize)->getTimeToNextChange(), 60 * 0.9 + 20 * 0.9, 1e-3);
    divize->setDivizeState(Divize::Flying, BubbleGrid::Blue);
    // New draws are set before the return to Idle. A loop that had merely been paused would still
    // show about 72 s, while a fresh one shows 6 + 4 = 10 s.
    scriptJitter({0.1, 0.2});
    divize->setDivizeState(Divize::Idle, BubbleGrid::Blue);
    ASSERT_NE(blinkOf(*divize), nullptr);
    EXPECT_NEAR(blinkOf(*divize)->getTimeToNextChange(), 60 * 0.1 + 20 * 0.2, 1e-3);
}

TEST_F(DivizeTest, APinataThatChangesKindWhileBlinkingBlinksInItsNewColour)
{
    // Two zeros make the first wait 60 x 0 + 20 x 0 = 0 s, so the eyes close in the first frames
    // and the test need not wait for a minute.
    scriptJitter({0, 0});
    zen::Ref<Divize> divize = Divize::create();
    scene->addChild(divize);
    divize->setDivizeState(Divize::Idle, BubbleGrid::Red);
    const DivizeBlink* loop = blinkOf(*divize);
    divize->setDivizeState(Divize::Idle, BubbleGrid::Green);
    // The same action object means that the change of kind did not restart the wait. The loop then
    // has to look up the frames of the new kind, which the green faces below confirm.
    EXPECT_EQ(blinkOf(*divize), loop) << "the running loop goes on";
    frames(2);
    EXPECT_TRUE(shows(divize->getFace(), "divize-green-blink.png"));
    // A blink lasts 0.05 s plus up to 0.1 s, so after 0.2 s the eyes are open again whatever was
    // drawn for it.
    seconds(0.2f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-green-idle.png"));
}

TEST_F(DivizeTest, ABumpShowsTheBumpFaceAndReturnsToIdleWithinHalfASecond)
{
    // The same value five times, so the result does not depend on which draw serves the first
    // wait, the bump or the wait after it.
    scriptJitter({0.5, 0.5, 0.5, 0.5, 0.5});
    zen::Ref<Divize> divize = Divize::create();
    scene->addChild(divize);
    divize->setDivizeState(Divize::Idle, BubbleGrid::Orange);
    divize->showBumpAnimation(BubbleGrid::Orange); // back after 0.2 + 0.3 x 0.5 = 0.35 s
    EXPECT_TRUE(shows(divize->getFace(), "divize-orange-bump.png"));
    // The loop is stopped for the length of the bump, so no blink can replace the bump face; the
    // return to idle starts it again.
    EXPECT_EQ(blinkOf(*divize), nullptr);
    // 0.3 s is still short of the 0.35 s, and the next 0.1 s goes past it.
    seconds(0.3f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-orange-bump.png"));
    seconds(0.1f);
    EXPECT_TRUE(shows(divize->getFace(), "divize-orange-idle.png"));
    EXPECT_NE(blinkOf(*divize), nullptr);
}

TEST_F(DivizeTest, TheShadowIsMadeOnceHiddenUnderTheFace)
{
    zen::Ref<Divize> divize = Divize::create();
    EXPECT_EQ(divize->getShadow(), nullptr);
    divize->addShadow();
    zen::Sprite* shadow = divize->getShadow();
    ASSERT_NE(shadow, nullptr);
    // A second call must keep the first shadow; the pointer comparison would show a replacement.
    divize->addShadow();
    EXPECT_EQ(divize->getShadow(), shadow);
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_LT(shadow->getLocalZOrder(), divize->getFace()->getLocalZOrder());
    // Lower than the face by 0.4 of the face's height: for a face 50 high that would be 20 below.
    EXPECT_FLOAT_EQ(shadow->getPositionY(),
                    divize->getFace()->getPositionY() - 0.4f * divize->getFace()->getContentSize().height);
    divize->showShadow();
    EXPECT_TRUE(shadow->isVisible());
}

TEST_F(DivizeTest, AGoalSwellsOnItsHitFace)
{
    zen::Ref<GoalDivize> goal = GoalDivize::create();
    scene->addChild(goal);
    goal->setDivizeState(GoalDivize::Idle, BubbleGrid::Yellow);
    EXPECT_TRUE(shows(goal->getFace(), "divize-goal-yellow-idle.png"));
    // The call returns how long the swelling takes, in seconds, and the wait below uses the same
    // length before reading the final scale.
    EXPECT_FLOAT_EQ(goal->showHitAnimation(BubbleGrid::Yellow), 0.3f);
    EXPECT_TRUE(shows(goal->getFace(), "divize-goal-yellow-hit.png"));
    seconds(0.3f);
    EXPECT_FLOAT_EQ(goal->getScale(), 1.36f);
}

TEST_F(DivizeTest, APopWaitsThenAimsSwellsHitsAndGoes)
{
    struct Case {
        BubbleGrid::BubbleType type;
        const char* aim;
        const char* hit;
    };
    // WhiteTrapped pops with the rainbow faces. The last three kinds show one face for both steps,
    // so for them the swelling and the removal are all that marks the pop.
    const Case cases[] = {
        {BubbleGrid::Red, "divize-red-aim.png", "divize-red-hit.png"},
        {BubbleGrid::WhiteTrapped, "divize-rainbow-aim.png", "divize-rainbow-hit.png"},
        {BubbleGrid::BlueTrapped, "divize-blue-trapped.png", "divize-blue-trapped.png"},
        {BubbleGrid::DoubleFish, "divize-double-idle.png", "divize-double-idle.png"},
        {BubbleGrid::GreyFish, "divize-nopop-hit.png", "divize-nopop-hit.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        zen::Ref<DivizePop> pop = DivizePop::create();
        scene->addChild(pop);
        pop->startAnimation(c.type, 0.5f);
        // During the delay the pop looks like the idle pinata it stands in for.
        EXPECT_TRUE(shows(pop->getFace(), TextureHelper::idleFrameNameFor(c.type)));
        seconds(0.5f);
        EXPECT_TRUE(shows(pop->getFace(), c.aim));
        // After 0.26 s the swelling is complete and the hit face is up, but the pop is still in
        // the scene; it leaves within the next 0.15 s.
        seconds(0.26f);
        EXPECT_FLOAT_EQ(pop->getScale(), 1.5f);
        EXPECT_TRUE(shows(pop->getFace(), c.hit));
        EXPECT_NE(pop->getParent(), nullptr);
        seconds(0.15f);
        EXPECT_EQ(pop->getParent(), nullptr);
    }
    // 0.26 + 0.15 = 0.41, counted from the end of the delay. With the delay of 0.5 s used above,
    // the pop is gone 0.91 s after startAnimation().
    EXPECT_FLOAT_EQ(DivizePop::getDelayUntilRemove(), 0.41f);
}
