// A level taller than the screen, in the real game scene: it opens on its top and pans down to the cannon (a
// touch skips the look), nothing aims meanwhile, and the pan button answers a tap with a look up and back.
#include <cmath>

#include "engine/scene/Director.h"
#include "game/scene/GameScene.h"
#include "game/ui/BubbleDialog.h"
#include "tests/app/zambora/GameRun.h"

using namespace zen;

namespace {

// A tall level and one that fits the phone.
constexpr int kTallLevel = 120;
constexpr int kShortLevel = 1;

class LevelOpeningPanTest : public zen::testing::GameRun {
protected:
    static GameScene& scene() { return *GameScene::instance(); }
    static ContainerLayer& level() { return *scene().getContainerLayer(); }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            stepFrame();
        }
    }
    // Where the level rests, as the scene centres it.
    static float restingY()
    {
        return (Director::shared().getVisibleSize().height - level().getBoundingBox().size.height) / 2;
    }
    static bool resting() { return std::fabs(level().getPositionY() - restingY()) < 0.01f; }
    void touch(TouchPhase phase, Vec2 at)
    {
        Director::shared().getInputQueue().pushTouch(phase, 0, at);
        stepFrame();
    }
    static Vec2 middle()
    {
        const Size size = Director::shared().getVisibleSize();
        return {size.width / 2, size.height / 2};
    }
};

TEST_F(LevelOpeningPanTest, ATallLevelOpensOnItsTopAndPansDownToTheCannonWithoutAiming)
{
    launch(kTallLevel);
    frames(2);
    ASSERT_TRUE(scene().getOpeningPan()->isRunning());
    const float top = level().getPositionY();
    EXPECT_LT(top, restingY() - 100) << "the level's top is in view";
    EXPECT_NEAR(level().panHeight(), Director::shared().getVisibleSize().height, 1) << "its top edge on the screen's";
    EXPECT_TRUE(scene().panningUnderway()) << "the controller takes no aim meanwhile";
    frames(static_cast<int>((LevelOpeningPan::kHoldSeconds + LevelOpeningPan::kLongestSeconds) * 60) + 2);
    EXPECT_FALSE(scene().getOpeningPan()->isRunning());
    EXPECT_TRUE(resting());
    EXPECT_FALSE(scene().panningUnderway());
}

TEST_F(LevelOpeningPanTest, ATouchSkipsTheLookAndIsTakenByNothingElse)
{
    launch(kTallLevel);
    frames(30);
    ASSERT_TRUE(scene().getOpeningPan()->isRunning());
    const int shots = level().getRemainingShotCount();
    touch(TouchPhase::Began, middle());
    EXPECT_TRUE(resting());
    EXPECT_FALSE(scene().getOpeningPan()->isRunning());
    EXPECT_FALSE(scene().panningUnderway());
    EXPECT_FALSE(level().isAiming());
    touch(TouchPhase::Ended, middle());
    EXPECT_FALSE(level().isShotInFlight());
    frames(60);
    EXPECT_EQ(level().getRemainingShotCount(), shots);
}

TEST_F(LevelOpeningPanTest, ALevelThatFitsOpensWhereThePlayerShoots)
{
    launch(kShortLevel);
    frames(2);
    EXPECT_FALSE(scene().getOpeningPan()->isRunning());
    EXPECT_TRUE(resting());
    EXPECT_FALSE(scene().panningUnderway());
}

TEST_F(LevelOpeningPanTest, ATapOnThePanButtonLooksUpAndComesBack)
{
    launch(kTallLevel);
    frames(5);
    touch(TouchPhase::Began, middle()); // past the opening look
    touch(TouchPhase::Ended, middle());
    ASSERT_TRUE(resting());
    const PanButton* button = scene().getPanButton();
    ASSERT_TRUE(button->isVisible());
    const Vec2 at =
        button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Ended, at);
    // The look goes on after the finger has left: up to where the top shows, a moment there, and back.
    float lowest = level().getPositionY();
    int frame = 0;
    for (; frame < 60 * 60 && scene().panningUnderway(); ++frame) {
        stepFrame();
        lowest = std::min(lowest, level().getPositionY());
    }
    EXPECT_NEAR(lowest + (level().panHeight() - level().getPositionY()), Director::shared().getVisibleSize().height, 1)
        << "the top came into view";
    EXPECT_GT(frame, 60) << "the look lasted";
    EXPECT_TRUE(resting());
}

TEST_F(LevelOpeningPanTest, LeavingTheLevelDuringTheLookStopsItAndShowsNothingLater)
{
    launch(kTallLevel);
    frames(10);
    ASSERT_TRUE(scene().getOpeningPan()->isRunning());
    scene().hide();
    EXPECT_FALSE(scene().getOpeningPan()->isRunning());
    const float stoppedAt = level().getPositionY();
    frames(60 * 5);
    EXPECT_FLOAT_EQ(level().getPositionY(), stoppedAt);
    EXPECT_FALSE(scene().panningUnderway());
    EXPECT_FALSE(Tutorials::tutorialIsUp());
    EXPECT_EQ(level().getChildByTag(ContainerLayer::kLevelTutorialTag), nullptr);
}

} // namespace
