/*
 * Tests how the shared Director sizes its view, advances time, switches scenes and resets. A step
 * drains the main-thread queue, then runs callbacks and actions with the frame's time, and leaves
 * a draw list that can be inspected. Tests based on SceneTest start with a running scene and
 * advance it with frames(), at a sixtieth of a second per frame; the others set up the director
 * themselves. Because the director, queue and texture cache are shared by the process, tests that
 * change them directly reset what they touched.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

TEST(DirectorResolution, FixedWidthKeepsTheWidthAndFollowsTheAspectRatio)
{
    struct Case {
        Size frame;
        Size design;
        Size visible;
    };
    // The design width is kept and the height follows the frame: 1136 * 320 / 640 = 568, and 2400
    // * 320 / 1080 = 711.111. The design height of 480 does not limit it.
    const Case cases[] = {
        {{640, 1136}, {320, 480}, {320, 568}},
        {{640, 960}, {320, 480}, {320, 480}},
        {{1536, 2048}, {768, 1024}, {768, 1024}},
        {{1080, 2400}, {320, 480}, {320, 711.111f}},
    };
    for (const Case& c : cases) {
        Director& director = Director::shared();
        // Clears the view and settings of the previous case, as the director is shared.
        director.reset();
        auto view = View::create("My Game", c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::FixedWidth);
        director.setView(view);
        EXPECT_FLOAT_EQ(director.getVisibleSize().width, c.visible.width);
        EXPECT_NEAR(director.getVisibleSize().height, c.visible.height, 1e-3);
        EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
        EXPECT_EQ(view->getFrameSize(), c.frame);
    }
    Director::shared().reset();
}

TEST(DirectorResolution, FramePixelsBecomeDesignPointsWithYUp)
{
    auto view = View::create("My Game", Size(640, 1136));
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    // The scale is 320 / 640 = 0.5. Frame y counts down from the top and design y counts up from
    // the bottom, so the frame's top left becomes y = 568 and its bottom right y = 0.
    EXPECT_EQ(view->convertFrameToDesign({0, 0}), Vec2(0, 568));
    EXPECT_EQ(view->convertFrameToDesign({640, 1136}), Vec2(320, 0));
    EXPECT_EQ(view->getTitle(), "My Game");
}

TEST(DirectorSettings, RefusesNonsenseAndKeepsThePreviousValue)
{
    Director& director = Director::shared();
    director.reset();
    director.setContentScaleFactor(2);
    director.setContentScaleFactor(0);
    director.setContentScaleFactor(-1);
    EXPECT_EQ(director.getContentScaleFactor(), 2);
    director.setAnimationInterval(1.0 / 60);
    director.setAnimationInterval(0);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    director.setDisplayStats(false);
    EXPECT_FALSE(director.isDisplayStats());
    auto view = View::create("My Game", Size(640, 960));
    // A single zero dimension is enough for the whole size to be refused.
    view->setFrameSize(Size(0, 100));
    EXPECT_EQ(view->getFrameSize(), Size(640, 960));
    director.reset();
}

TEST_F(SceneTest, ReplacedSceneIsCleanedUp)
{
    auto node = addNode();
    int calls = 0;
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}));
    Director::shared().replaceScene(Scene::create());
    // Half a second, well past the 0.1 s delay, so the callback would have run if the replaced
    // scene's actions were still alive.
    frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, PauseStopsActionsTimersAndCallbacksAndTheFirstFrameAfterResumeHasNoTime)
{
    auto node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    int perFrame = 0;
    float intervalElapsed = 0;
    node->schedule([&](float) { ++perFrame; }, "frame");
    node->schedule([&](float dt) { intervalElapsed += dt; }, "idle", 0.5f);
    // A quarter of a second: the move covers 15 of its 60 points, and the 0.5 s timer has not
    // fired yet.
    frames(15);

    Director& director = Director::shared();
    director.pause();
    frames(120);
    EXPECT_EQ(perFrame, 15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);

    director.resume();
    director.step(30.0f); // the desktop clock saw half a minute in the background
    EXPECT_EQ(director.getDeltaTime(), 0);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    // The timer holds 0.25 s from before the pause. Had the 30 s counted, it would have fired
    // here.
    EXPECT_EQ(intervalElapsed, 0);
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    // The 15 frames before the pause and the 15 after make 0.5 s, so the timer fires once and
    // receives that whole time.
    EXPECT_NEAR(intervalElapsed, 0.5f, 1e-4);
    // 15 before the pause, 1 for the resumed frame with no time, and 15 after. A frame of zero
    // length still runs per-frame callbacks.
    EXPECT_EQ(perFrame, 31);
}

TEST_F(SceneTest, BadFrameTimesCountAsZero)
{
    auto node = addNode();
    node->runAction(MoveBy::create(1, {60, 0}));
    Director& director = Director::shared();
    // A negative step would move the node backwards, and NaN or infinity would spoil its position
    // for good.
    director.step(-1);
    director.step(std::numeric_limits<float>::quiet_NaN());
    director.step(std::numeric_limits<float>::infinity());
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(SceneTest, MainThreadQueueIsDrainedBeforeTheFrameRuns)
{
    std::vector<std::string> order;
    auto node = addNode();
    node->schedule([&](float) { order.push_back("callback"); }, "frame");
    // Posted after the callback was scheduled, yet expected to run first, so the order comes from
    // the frame and not from registration.
    MainThreadQueue::shared().post([&] { order.push_back("task"); });
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "callback"}));
}

TEST_F(SceneTest, ResetForgetsEverything)
{
    auto node = addNode();
    // An endless action cannot finish by itself, so a count of zero must come from the reset.
    node->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    Director::shared().reset();
    EXPECT_EQ(Director::shared().getRunningScene(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isRunning());
}

TEST_F(SceneTest, ResetDoesNotStrandAnAsynchronousTextureLoad)
{
    FileUtils::shared().setSearchPaths({ZEN_FIXTURES_DIR "/render"});
    TextureCache& cache = TextureCache::shared();
    int dropped = 0;
    cache.addImageAsync("sheet/sheet.png", [&](Texture*) { ++dropped; });
    cache.waitForDecodes(); // its completion now waits in the main-thread queue, which reset drops
    Director::shared().reset();

    Texture* loaded = nullptr;
    int calls = 0;
    // Asks for the same path again. If the cache still counted the dropped load as pending, this
    // request would join it and its callback would never run.
    cache.addImageAsync("sheet/sheet.png", [&](Texture* texture) {
        loaded = texture;
        ++calls;
    });
    cache.waitForDecodes();
    MainThreadQueue::shared().drain();
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(loaded, nullptr);
    // The cache is shared, so the texture is removed to keep later tests from finding it already
    // loaded.
    cache.removeTextureForKey("sheet/sheet.png");
    FileUtils::shared().reset();
}

TEST(DirectorLoading, TheSceneAskedForAfterTheLastSheetShowsOnTheNextFrame)
{
    // A splash that loads one of 13 sheets per frame and, on the frame after the last, replaces its scene.
    Director& director = Director::shared();
    director.reset();
    director.setView(View::create("test", Size(640, 960)));
    director.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    constexpr int kSheets = 13;
    auto splash = Scene::create();
    auto layer = ColorLayer::create({255, 0, 0, 255});
    splash->addChild(layer);
    auto game = Scene::create();
    game->addChild(ColorLayer::create({0, 0, 255, 255}));
    int loaded = 0;
    int frame = 0;
    int lastLoadFrame = 0;
    layer->schedule(
        [&](float) {
            // Tested before counting, so the call that loads sheet 13 does nothing else and the
            // replacement is asked for on the following call.
            if (loaded == kSheets) {
                layer->unschedule("load");
                director.replaceScene(game);
            } else {
                ++loaded;
                lastLoadFrame = frame;
            }
        },
        "load");
    director.runWithScene(splash);

    int splashFrames = 0;
    int gameFrame = 0;
    // Stops at the first frame showing the game. The limit of 20 ends the loop if the switch never
    // happens, leaving gameFrame at 0.
    for (frame = 1; frame <= 20 && gameFrame == 0; ++frame) {
        director.step(1.0f / 60);
        // Each scene holds one colour layer, so a frame has exactly one command, and its blue
        // channel tells which scene was drawn.
        ASSERT_EQ(director.getDrawList().commands().size(), 1u);
        if (director.getDrawList().commands()[0].quad.color.b == 255) {
            gameFrame = frame;
        } else {
            ++splashFrames;
        }
    }
    // The request made during a frame takes effect in that same frame, with no extra splash frame
    // in between.
    EXPECT_EQ(gameFrame, lastLoadFrame + 1);
    // At most one sheet loads per frame, so 14 or more splash frames mean the splash was also
    // drawn at least once without a load.
    EXPECT_GE(splashFrames, kSheets + 1);
    EXPECT_EQ(director.getRunningScene(), game.get());
    EXPECT_TRUE(game->isRunning());
    EXPECT_FALSE(splash->isRunning());
    director.reset();
}

TEST(DirectorExit, ExitingWithATextureLoadInFlightIsClean)
{
    // In this style the child process starts the test binary afresh instead of continuing from a
    // fork, which matters because the block starts worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child. std::exit runs the destructors of static objects, so exit code
    // 0 shows that they finished with a completion still queued; a crash would end the child by a
    // signal instead.
    EXPECT_EXIT(
        {
            Director::shared();
            FileUtils::shared().setSearchPaths({ZEN_FIXTURES_DIR "/render"});
            TextureCache::shared().addImageAsync("sheet/sheet.png", [](Texture*) {});
            TextureCache::shared().waitForDecodes(); // the completion waits in the queue when the process ends
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace zen
