/*
 * Drives single candies through their states and checks speed, place, sound, dance and shadow
 * after a known number of frames. The fixture puts a green candy straight into the scene; tests
 * that need a certain speed set it before the state, because entering a state reads the speeds and
 * may change them. Vertical speed is positive in both directions of travel, and the state tells
 * whether it lowers or raises the candy.
 */
#include "game/play/Candy.h"

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using namespace playtest;

class CandyTest : public PlayStage {
protected:
    // The floor is 15 design points up on the 320-point phone.
    static constexpr float kFloor = 15;

    zen::Ref<Candy> candyAt(zen::Vec2 position)
    {
        zen::Ref<Candy> candy = Candy::create();
        candy->setType(BubbleGrid::Green);
        candy->setPosition(position);
        scene->addChild(candy);
        return candy;
    }
};

} // namespace

TEST_F(CandyTest, ShowsTheCandyOfItsColour)
{
    zen::Ref<Candy> candy = candyAt({100, 100});
    EXPECT_TRUE(candy->getFace()->isFrameDisplayed(
        zen::SpriteFrameCache::shared().getSpriteFrameByName("candy-green-idle.png")));
    EXPECT_LT(candy->getShadow()->getLocalZOrder(), candy->getFace()->getLocalZOrder());
}

TEST_F(CandyTest, AFallStartsSlowAndKeepsASideSpeedAlreadyGiven)
{
    // The candy with a side speed must take no number from the script: if it took the 0.5, the
    // next one would get 0.4 + 0.8 * 0.25 = 0.6 and not 0.8.
    scriptJitter({0.5, 0.25});
    zen::Ref<Candy> given = candyAt({100, 200});
    given->setVx(1.5f);
    given->setState(Candy::Falling);
    EXPECT_FLOAT_EQ(given->getVx(), 1.5f);
    EXPECT_FLOAT_EQ(given->getVy(), 0.5f);
    // Without one: 0.4 + 0.8 r, to alternate sides.
    zen::Ref<Candy> first = candyAt({100, 200});
    first->setState(Candy::Falling);
    zen::Ref<Candy> second = candyAt({100, 200});
    second->setState(Candy::Falling);
    EXPECT_FLOAT_EQ(first->getVx(), 0.8f);
    EXPECT_FLOAT_EQ(second->getVx(), -0.6f);
}

TEST_F(CandyTest, FallingSpeedsUpEachFrameToItsLimitAndBouncesOnTheFloorWithASound)
{
    zen::Ref<Candy> candy = candyAt({100, 300});
    // A tiny side speed counts as given, so the fall keeps it and the candy stays clear of the
    // screen's sides.
    candy->setVx(0.001f);
    candy->setState(Candy::Falling);
    audio->clearCalls();
    frames(1);
    EXPECT_FLOAT_EQ(candy->getVy(), 0.5f * 1.11f);
    EXPECT_FLOAT_EQ(candy->getPositionY(), 300 - 0.5f * 1.11f);
    // Growing by 1.11 a frame from 0.5, the speed would pass 11.5 at about the 31st frame, some
    // 110 points down, so the limit matters well before the 285 points to the floor are used up.
    // The count of 200 ends the loop if the candy never lands.
    for (int i = 0; i < 200 && candy->getState() == Candy::Falling; ++i) {
        EXPECT_LE(candy->getVy(), 11.5f);
        frames(1);
    }
    EXPECT_NE(candy->getState(), Candy::Falling);
    EXPECT_FLOAT_EQ(candy->getPositionY(), kFloor);
    EXPECT_EQ(playedEffects(), std::vector<std::string>{"SoundEffects/candyBounce1.mp3"});
}

TEST_F(CandyTest, ASlowBounceComesToRestAndWobblesAFasterOneRisesAgain)
{
    struct Case {
        float fallSpeed;
        Candy::CandyState after;
    };
    for (const Case c : {Case{1.2f, Candy::Resting}, Case{1.3f, Candy::Rising}}) {
        zen::Ref<Candy> candy = candyAt({100, kFloor});
        candy->setVx(1);
        candy->setVy(c.fallSpeed);
        // Entering Rising is the floor contact itself: it damps both speeds and may settle on
        // Resting instead. 1.2 becomes 0.72 and rests, 1.3 becomes 0.78 and rises; resting cuts
        // the side speed once more, from 0.77 to about 0.373.
        candy->setState(Candy::Rising);
        EXPECT_EQ(candy->getState(), c.after) << c.fallSpeed;
        EXPECT_FLOAT_EQ(candy->getVy(), c.fallSpeed * 0.6f);
        const float side = c.after == Candy::Resting ? 0.77f * 0.485f : 0.77f;
        EXPECT_FLOAT_EQ(candy->getVx(), side);
        EXPECT_EQ(candy->getFace()->getActionByTag(Candy::kWobbleActionTag) != nullptr, c.after == Candy::Resting);
    }
}

TEST_F(CandyTest, RisingSlowsUntilTheCandyFallsAgain)
{
    zen::Ref<Candy> candy = candyAt({100, kFloor});
    candy->setVx(0.001f);
    candy->setVy(10);
    // The bounce leaves 6 of the 10. Entering Falling later sets the speed back to 0.5, whatever
    // was left of the rise.
    candy->setState(Candy::Rising);
    int rising = 0;
    while (candy->getState() == Candy::Rising && rising < 200) {
        frames(1);
        ++rising;
    }
    EXPECT_EQ(candy->getState(), Candy::Falling);
    EXPECT_FLOAT_EQ(candy->getVy(), 0.5f);
    EXPECT_GT(candy->getPositionY(), kFloor + 20);
}

TEST_F(CandyTest, ARestingCandyToldToWaitStartsDancingAtOnceAFallingOneAtItsNextBounce)
{
    zen::Ref<Candy> resting = candyAt({100, kFloor});
    resting->setVy(1);
    resting->setState(Candy::Rising);
    ASSERT_EQ(resting->getState(), Candy::Resting);
    resting->setWaitingToDance();
    EXPECT_TRUE(resting->isDancing());
    EXPECT_EQ(resting->getState(), Candy::Rising);
    EXPECT_GE(resting->getDanceJump(), 7);
    EXPECT_LT(resting->getDanceJump(), 12);
    // A dancer leaves the floor with the full jump speed, without the 0.6 of an ordinary bounce.
    EXPECT_FLOAT_EQ(resting->getVy(), resting->getDanceJump());

    zen::Ref<Candy> falling = candyAt({100, 100});
    falling->setState(Candy::Falling);
    falling->setWaitingToDance();
    EXPECT_FALSE(falling->isDancing());
    EXPECT_TRUE(falling->isWaitingToDance());
    for (int i = 0; i < 100 && falling->getState() == Candy::Falling; ++i) {
        frames(1);
    }
    EXPECT_TRUE(falling->isDancing());
    EXPECT_FALSE(falling->isWaitingToDance());
}

TEST_F(CandyTest, ADancerHopsTowardsTheMiddleAndTurnsAtEveryFloorContact)
{
    const std::pair<float, bool> starts[] = {{40, true}, {300, false}};
    for (const auto& [x, rightwards] : starts) {
        zen::Ref<Candy> candy = candyAt({x, kFloor});
        candy->startDancing();
        EXPECT_EQ(candy->getVx() > 0, rightwards) << x;
        EXPECT_GE(std::abs(candy->getVx()), 1);
        EXPECT_LT(std::abs(candy->getVx()), 2);
    }
    zen::Ref<Candy> candy = candyAt({160, kFloor});
    candy->startDancing();
    int contacts = 0;
    for (int i = 0; i < 600; ++i) {
        const Candy::CandyState before = candy->getState();
        const float vx = candy->getVx();
        frames(1);
        // A floor contact shows as Falling before the frame and Rising after it. The side speed
        // must come out exactly negated, without the 0.77 damping.
        if (before == Candy::Falling && candy->getState() == Candy::Rising) {
            ++contacts;
            EXPECT_FLOAT_EQ(candy->getVx(), -vx);
            EXPECT_FLOAT_EQ(candy->getVy(), candy->getDanceJump());
        }
    }
    EXPECT_GT(contacts, 5);
    EXPECT_TRUE(candy->isDancing());
}

TEST_F(CandyTest, TheSidesOfTheScreenTurnACandyBack)
{
    const float d = 24; // the candy picture's width on the phone, in points
    struct Case {
        float x, vx;
        float afterX;
    };
    // Left: 1 - 2 = -1 is past the edge, so the candy is put at 0.24. Right: the edge is 320 -
    // 14.4 = 305.6, the move from 304.6 would end at 306.6, and the candy is put at 305.36.
    const Case cases[] = {{1, -2, d * 0.01f}, {320 - d * 0.6f - 1, 2, 320 - d * 0.6f - d * 0.01f}};
    for (const Case& c : cases) {
        zen::Ref<Candy> candy = candyAt({c.x, 200});
        ASSERT_FLOAT_EQ(candy->getFace()->getContentSize().width, d);
        candy->setVx(c.vx);
        candy->setState(Candy::Falling);
        frames(1);
        EXPECT_FLOAT_EQ(candy->getVx(), -c.vx);
        EXPECT_FLOAT_EQ(candy->getPositionX(), c.afterX);
    }
}

TEST_F(CandyTest, TheShadowShrinksAndFadesWithHeightAndIsGoneHigherThanAFifthOfTheScreen)
{
    zen::Ref<Candy> candy = candyAt({100, kFloor + 48}); // a tenth of the 480-point screen up
    candy->setVx(0.001f);
    candy->setState(Candy::Falling);
    frames(1);
    // Measured after the frame, as the candy has already dropped 0.555: h is 47.445, the scale
    // about 0.506 and the opacity about 129.
    const float h = candy->getPositionY() - kFloor;
    const float scale = (96 - h) / 96;
    EXPECT_TRUE(candy->getShadow()->isVisible());
    EXPECT_NEAR(candy->getShadow()->getScale(), scale, 1e-4);
    EXPECT_NEAR(candy->getShadow()->getOpacity(), 255 * scale, 1);
    EXPECT_NEAR(candy->getShadow()->getPositionY(),
                candy->getFace()->getPositionY() - h - 0.4f * candy->getFace()->getContentSize().height, 1e-3);
    // The next frame lowers it by only about 0.6, which still leaves it above the 96 points where
    // the shadow ends.
    candy->setPosition(100, kFloor + 100);
    frames(1);
    EXPECT_FALSE(candy->getShadow()->isVisible());
}
