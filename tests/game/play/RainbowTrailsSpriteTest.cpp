/*
 * Checks the pieces a rainbow trail leaves behind: how often they come, how they grow and fade,
 * and when a sparkle joins them. The fixture is itself the receiver the trail is created with, so
 * each piece arrives in addRainbowPiece, goes into the scene and is animated by the stepped
 * frames.
 */
#include "game/play/RainbowTrailsSprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlayStage.h"

namespace {

using namespace playtest;

class RainbowTrailsSpriteTest : public PlayStage, public IRainbowTrailsSprite {
protected:
    void addRainbowPiece(zen::Sprite* piece, zen::Sprite* secondPiece) override
    {
        scene->addChild(zen::Ref<zen::Node>(piece), 10);
        // The reference kept here lets a test look at a piece after it has left the scene, when
        // its parent is null.
        pieces.emplace_back(piece);
        if (secondPiece) {
            scene->addChild(zen::Ref<zen::Node>(secondPiece), 11);
            sparkles.emplace_back(secondPiece);
        }
        ++handed;
    }

    int handed = 0;
    std::vector<zen::Ref<zen::Sprite>> pieces;
    std::vector<zen::Ref<zen::Sprite>> sparkles;
};

} // namespace

// At 60 frames a second the first frame past each 0.025 s is every second frame.
TEST_F(RainbowTrailsSpriteTest, LeavesAPieceEveryFortiethOfASecondAtItsPlaceAndTurn)
{
    zen::Ref<RainbowTrailsSprite> trail = RainbowTrailsSprite::create(this);
    trail->setPosition(100, 200);
    trail->setRotation(30);
    scene->addChild(trail);
    EXPECT_FALSE(trail->isVisible());
    seconds(1);
    EXPECT_EQ(handed, 30);
    const zen::Sprite& piece = *pieces.front();
    EXPECT_EQ(piece.getRotation(), 30);
    EXPECT_EQ(piece.getPosition(), zen::Vec2(100, 200));
}

TEST_F(RainbowTrailsSpriteTest, APieceGrowsThenFadesAndGoesAfterASecond)
{
    zen::Ref<RainbowTrailsSprite> trail = RainbowTrailsSprite::create(this);
    trail->addPiece();
    ASSERT_EQ(pieces.size(), 1u);
    zen::Sprite& piece = *pieces[0];
    EXPECT_FLOAT_EQ(piece.getScaleX(), 0.2f);
    EXPECT_FLOAT_EQ(piece.getScaleY(), 1);
    EXPECT_EQ(piece.getOpacity(), 120);
    // 45 frames at full opacity. The next 6 are 0.1 s of a 0.25 s fade, leaving 60 percent of 120,
    // which is 72; the last 9 complete the second.
    seconds(0.75f);
    EXPECT_EQ(piece.getOpacity(), 120);
    frames(6);
    EXPECT_NEAR(piece.getOpacity(), 120 * 0.6, 1);
    frames(9);
    EXPECT_FLOAT_EQ(piece.getScaleX(), 1.33f);
    EXPECT_FLOAT_EQ(piece.getScaleY(), 1.33f);
    EXPECT_EQ(piece.getParent(), nullptr);
}

TEST_F(RainbowTrailsSpriteTest, TwoPiecesInThreeBringASparkleNearTheTrail)
{
    // next32 % 3: 1 and 2 bring a sparkle, 0 does not.
    const std::uint32_t draws[] = {1, 0, 2};
    int expected = 0;
    for (std::uint32_t draw : draws) {
        // A new script for each round makes the draw under test the first number taken. As
        // fractions of 2^32, 1u << 31 is a half and 1u << 30 a quarter: half of the 10 points
        // gives the offset of 5, a quarter turn the 90 degrees.
        zen::Random::installJitter(
            std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{draw, 0, 1u << 31, 1u << 31, 0, 1u << 30}));
        zen::Ref<RainbowTrailsSprite> trail = RainbowTrailsSprite::create(this);
        trail->setPosition(100, 200);
        trail->addPiece();
        // The running total goes 1, 1, 2 over the three draws.
        expected += draw % 3 != 0 ? 1 : 0;
        EXPECT_EQ(static_cast<int>(sparkles.size()), expected) << draw;
    }
    ASSERT_EQ(sparkles.size(), 2u);
    // Signs from draws below a half are negative; spread 10 points times the draws.
    const zen::Sprite& sparkle = *sparkles[0];
    EXPECT_FLOAT_EQ(sparkle.getPositionX(), 100 - 5);
    EXPECT_FLOAT_EQ(sparkle.getPositionY(), 200 - 0);
    EXPECT_EQ(sparkle.getOpacity(), 0);
    EXPECT_FLOAT_EQ(sparkle.getRotation(), 90);
    seconds(0.15f);
    EXPECT_EQ(sparkles[0]->getOpacity(), 255);
    seconds(1.15f);
    EXPECT_EQ(sparkles[0]->getParent(), nullptr);
}
