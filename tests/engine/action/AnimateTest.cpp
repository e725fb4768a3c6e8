/*
 * Checks frame animations on a sprite: which picture shows at a given time, what stays or returns
 * at the end, and what happens with missing pictures or a node that is not a sprite. `SetUp` loads
 * the sheet, builds a three-picture animation from it and puts one sprite in the scene; the tests
 * run Animate actions, step display frames and ask `showing` for the current picture.
 */
#include "engine/action/Animate.h"

#include <gtest/gtest.h>

#include "../scene/RenderSceneTest.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/scene/Sprite.h"

using namespace zen;

namespace {

constexpr float kFrameDelay = 1.0f / 15; // every animation of the game: four display frames per picture

class AnimateTest : public zen::testing::RenderSceneTest {
protected:
    void SetUp() override
    {
        RenderSceneTest::SetUp();
        // The sheet has to be in the cache first, because the animation and the sprite below look
        // their pictures up there by name.
        ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("sheet/format3.plist"));
        animation = Animation::createWithFrameNames({"red.png", "turned.png", "blue.png"}, kFrameDelay);
        sprite = Sprite::createWithSpriteFrameName("red.png");
        scene->addChild(sprite);
    }

    bool showing(const char* name) const
    {
        return sprite->isFrameDisplayed(SpriteFrameCache::shared().getSpriteFrameByName(name));
    }

    Ref<Animation> animation;
    Ref<Sprite> sprite;
};

} // namespace

// Checks are placed well inside a picture's time slot, not on its edges, so rounding cannot change
// the result. The size check shows that the sprite takes on the size of the current picture.
TEST_F(AnimateTest, ShowsEachFrameForItsDelay)
{
    EXPECT_FLOAT_EQ(animation->getDuration(), 3 * kFrameDelay);
    sprite->runAction(Animate::create(animation));
    frames(2);
    EXPECT_TRUE(showing("red.png"));
    frames(4); // 0.1 s: inside the second picture's [1/15, 2/15)
    EXPECT_TRUE(showing("turned.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 16));
    frames(4); // 0.167 s: inside [2/15, 3/15)
    EXPECT_TRUE(showing("blue.png"));
    frames(10);
    EXPECT_TRUE(showing("blue.png")); // the last frame stays
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RepeatsAndRestoresWhenAsked)
{
    Ref<Repeat> thrice = Repeat::create(Animate::create(animation), 3);
    EXPECT_FLOAT_EQ(thrice->getDuration(), 9 * kFrameDelay);
    sprite->runAction(thrice);
    // One round is 12 display frames, so frame 13 is just past the start of round two. Three
    // rounds take 36, and the 24 frames stepped next reach 37.
    frames(13); // into the second round
    EXPECT_TRUE(showing("red.png") || showing("turned.png"));
    frames(24);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // The setting belongs to the animation, so both Animate actions created from it below restore
    // the picture that was showing when they began.
    animation->setRestoreOriginalFrame(true);
    ASSERT_TRUE(sprite->setSpriteFrame("checker.png"));
    sprite->runAction(Animate::create(animation));
    frames(20);
    EXPECT_TRUE(showing("checker.png"));

    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    frames(600);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

// Unknown names shorten the animation instead of leaving a gap: two pictures of 1/15 s remain. Ten
// frames (0.167 s) outlast those 0.133 s, so the action on the plain node must have finished by
// itself.
TEST_F(AnimateTest, UnknownFrameNamesAreSkipped)
{
    Ref<Animation> partial = Animation::createWithFrameNames({"red.png", "missing.png", "blue.png"}, kFrameDelay);
    EXPECT_EQ(partial->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(partial->getDuration(), 2 * kFrameDelay);
    // An animation on a plain node does nothing and does not crash.
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(Animate::create(partial));
    frames(10);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
