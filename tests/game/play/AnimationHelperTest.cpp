/*
 * Checks the helper that turns an animation kind into frame names, timings and ready actions, and
 * that also names the boost icons and scales particles to the screen. An animation is built from a
 * prefix and a frame count, each frame is looked up in the shared sprite frame cache, and the
 * result is kept for later calls until the cached frames change. The tests run actions on nodes in
 * the stage's scene and step its clock, so what is checked is the frame or scale at a given
 * moment.
 */
#include "game/play/AnimationHelper.h"

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/base/LogCapture.h"

namespace {

using namespace playtest;
using AH = AnimationHelper;

// The stage supplies the scene, the sprite frames and the clock; nothing more is needed here.
class AnimationHelperTest : public PlayStage {};

} // namespace

TEST_F(AnimationHelperTest, EveryKindHasItsPrefixFramesAndOneFifteenthOfASecondPerFrame)
{
    struct Case {
        AH::AnimationType type;
        const char* prefix;
        int frames;
    };
    // Durations follow from the counts: 20 frames at 1/15 second last about 1.33 seconds, and 30
    // last 2. Breathing scales its node and shows no frames, so its prefix is empty, its count is
    // 0 and its one-time animation lasts no time.
    const Case cases[] = {
        {AH::Pulse, "fxPulseEffect_", 20},
        {AH::Breathe, "", 0},
        {AH::RainbowSparkle, "fxRainbowSparkle_", 16},
        {AH::StarShines, "fxStarShines_", 30},
        {AH::DoubleFishSwimLeft, "doublefish-swimming-left_", 12},
        {AH::DoubleFishSwimRight, "doublefish-swimming-right_", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Two quite different bubble types must give the same answers, since the animation kind
        // alone decides them.
        for (BubbleGrid::BubbleType type : {BubbleGrid::Red, BubbleGrid::AnyOccupied}) {
            EXPECT_EQ(AH::getPrefix(c.type, type), c.prefix);
            EXPECT_EQ(AH::getFrameCount(c.type, type), c.frames);
            EXPECT_FLOAT_EQ(AH::getDelay(c.type, type), 1.0f / 15);
        }
        EXPECT_EQ(AH::zerothFrameName(c.type), std::string(c.prefix) + "00000.png");
        EXPECT_FLOAT_EQ(AH::oneTimeAnimation(c.type)->getDuration(), static_cast<float>(c.frames) / 15);
    }
    zen::testing::LogCapture log;
    // Values on either side of the listed kinds give no frames and an empty prefix, so a bad value
    // leads to an empty animation and not to a read outside a table.
    EXPECT_EQ(AH::getFrameCount(static_cast<AH::AnimationType>(6), BubbleGrid::Red), 0);
    EXPECT_EQ(AH::getPrefix(static_cast<AH::AnimationType>(-1), BubbleGrid::Red), "");
}

TEST_F(AnimationHelperTest, FrameNamesHaveFiveDigits)
{
    EXPECT_EQ(AH::frameName("fxStarShines_", 0), "fxStarShines_00000.png");
    EXPECT_EQ(AH::frameName("fxStarShines_", 9), "fxStarShines_00009.png");
    // From 9 to 10 the number gains a digit and must lose a zero, so the name keeps its length.
    EXPECT_EQ(AH::frameName("fxStarShines_", 10), "fxStarShines_00010.png");
    EXPECT_EQ(AH::frameName("fxStarShines_", 29), "fxStarShines_00029.png");
}

TEST_F(AnimationHelperTest, AnAnimationShowsItsFramesInOrderAndRepeats)
{
    zen::Ref<zen::Sprite> sprite = zen::Sprite::createWithSpriteFrameName(AH::zerothFrameName(AH::Pulse));
    ASSERT_TRUE(sprite);
    scene->addChild(sprite);
    // Two rounds of 20 frames take about 2.67 seconds in all. The checks below fall in the first
    // round, at the start of the second, and after the end.
    sprite->runAction(AH::nTimesAnimation(AH::Pulse, 2));
    // The displayed frame is compared with the one the cache holds under the expected name, so the
    // order is checked by picture and not by a counter.
    const auto shows = [&](int index) {
        return sprite->isFrameDisplayed(
            zen::SpriteFrameCache::shared().getSpriteFrameByName(AH::frameName("fxPulseEffect_", index)));
    };
    frames(1); // the first step: frame 0
    EXPECT_TRUE(shows(0));
    // Ten frame times lead from frame 0 to frame 10. Ten more reach position 20, which is frame 0
    // of the second round.
    seconds(10.0f / 15);
    EXPECT_TRUE(shows(10));
    seconds(10.0f / 15);
    EXPECT_TRUE(shows(0)) << "the second round";
    // By now about 3.33 seconds have passed, more than the two rounds last, so the action is over
    // and has removed itself.
    seconds(2);
    EXPECT_TRUE(shows(19)) << "the last frame stays";
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimationHelperTest, BuiltAnimationsAreSharedUntilTheFramesChange)
{
    const zen::Animation* first = AH::oneTimeAnimation(AH::StarShines)->getAnimation();
    // The plain animation repeats without end, so its duration is infinite; the one-time version
    // of the same kind ends.
    EXPECT_EQ(AH::animation(AH::StarShines, BubbleGrid::Red)->getDuration(), std::numeric_limits<float>::infinity());
    // Another bubble type gets the very same object, not an equal copy, so repeated calls do not
    // build the 30 frames again.
    EXPECT_EQ(AH::oneTimeAnimation(AH::StarShines, BubbleGrid::Blue)->getAnimation(), first);
    EXPECT_EQ(first->getFrames().size(), 30u);
    // Removing a frame makes the kept animation out of date. The next request has to build a new
    // one, which has 29 frames and logs the name it could not find.
    zen::SpriteFrameCache::shared().removeSpriteFrameByName("fxStarShines_00003.png");
    zen::testing::LogCapture log;
    const zen::Animation* rebuilt = AH::oneTimeAnimation(AH::StarShines)->getAnimation();
    EXPECT_NE(rebuilt, first);
    EXPECT_EQ(rebuilt->getFrames().size(), 29u) << "a missing frame is skipped";
    EXPECT_TRUE(log.contains("fxStarShines_00003.png"));
}

TEST_F(AnimationHelperTest, BreathingScalesTo97PercentAndBackEverySecond)
{
    auto node = zen::Node::create();
    scene->addChild(node);
    node->runAction(AH::animation(AH::Breathe, BubbleGrid::AnyOccupied));
    // One breath lasts a second: half a second down to 0.97 and half a second back to 1.
    seconds(0.5f);
    EXPECT_NEAR(node->getScaleX(), 0.97f, 1e-3);
    EXPECT_NEAR(node->getScaleY(), 0.97f, 1e-3);
    // A quarter of a second into the way back, the scale is midway between 0.97 and 1, which is
    // 0.985.
    seconds(0.25f);
    EXPECT_NEAR(node->getScaleX(), 0.985f, 1e-3) << "eased in and out: halfway at half time";
    seconds(0.25f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3);
    seconds(0.5f);
    EXPECT_NEAR(node->getScaleX(), 0.97f, 1e-3) << "and again";
}

TEST_F(AnimationHelperTest, LargeBoostIconsByKind)
{
    // Boosts have a large picture, with undo borrowing its button's. A colour, an empty cell and
    // AnyOccupied have none and give an empty name, which callers must not look up as a frame.
    const std::pair<BubbleGrid::BubbleType, const char*> cases[] = {
        {BubbleGrid::AimLine, "iconBoostAimLineLarge.png"},
        {BubbleGrid::TripleSwap, "iconBoostSwapThreeLarge.png"},
        {BubbleGrid::UndoLastMove, "buttonUndo_up.png"},
        {BubbleGrid::ExtraAmmo, "iconBoostExtrasLarge.png"},
        {BubbleGrid::Rainbow, "iconBoostRainbowLarge.png"},
        {BubbleGrid::Conie, "iconBoostConieLarge.png"},
        {BubbleGrid::KarlBoom, "iconBoostKarlBoomLarge.png"},
        {BubbleGrid::Red, ""},
        {BubbleGrid::Empty, ""},
        {BubbleGrid::AnyOccupied, ""},
    };
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(AH::frameNameForBubbleType(type), name) << type;
    }
}

TEST_F(AnimationHelperTest, ParticlesScaleWithTheScreenWidthButNotTheEndSizeVarianceOrRate)
{
    openScreen(kTablet); // 768 points wide: 2.4 times the design width
    zen::Ref<zen::ParticleSystem> particles = zen::ParticleSystem::create("Particles/divizePop.plist");
    ASSERT_TRUE(particles);
    // The values from the particle file are overwritten, so the expected numbers depend on these
    // settings and the factor alone.
    particles->setStartSize(8);
    particles->setStartSizeVar(2);
    particles->setEndSize(4);
    particles->setEndSizeVar(1);
    particles->setSpeed(100);
    particles->setSpeedVar(10);
    particles->setGravity({0, -50});
    particles->setPosVar({3, 5});
    particles->setEmissionRate(200);
    // The factor is 768 / 320 = 2.4, so a start size of 8 becomes 19.2 and a speed of 100 becomes
    // 240. Gravity and the position spread are distances too and grow with it: -50 becomes -120.
    // The end size variance stays 1 and the rate stays 200.
    AH::adjustParticlesForDevice(particles.get());
    EXPECT_FLOAT_EQ(particles->getStartSize(), 19.2f);
    EXPECT_FLOAT_EQ(particles->getStartSizeVar(), 4.8f);
    EXPECT_FLOAT_EQ(particles->getEndSize(), 9.6f);
    EXPECT_FLOAT_EQ(particles->getEndSizeVar(), 1);
    EXPECT_FLOAT_EQ(particles->getSpeed(), 240);
    EXPECT_FLOAT_EQ(particles->getSpeedVar(), 24);
    EXPECT_FLOAT_EQ(particles->getGravity().y, -120);
    EXPECT_FLOAT_EQ(particles->getPosVar().x, 7.2f);
    EXPECT_FLOAT_EQ(particles->getPosVar().y, 12);
    EXPECT_FLOAT_EQ(particles->getEmissionRate(), 200);

    // This special value tells the particle system to keep the start size to the end. Multiplied
    // by 2.4 it would no longer be recognised.
    particles->setEndSize(zen::ParticleSystem::kStartSizeEqualToEndSize);
    AH::adjustParticlesForDevice(particles.get());
    EXPECT_EQ(particles->getEndSize(), zen::ParticleSystem::kStartSizeEqualToEndSize) << "a marker, not a size";
    // A null system is accepted and ignored, so a caller may pass on the result of a failed load.
    AH::adjustParticlesForDevice(nullptr);
}
